// The unit definitions of a content folder (units/*.json with the skeletons they name), read
// for the battle rules: every hero, enemy and citizen kind by its unit ID.
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/AnimationTiming.h"
#include "rules/UnitRules.h"

namespace gg::rules {

class RuleBook {
 public:
  // The headless frame time the game runs at unless told otherwise.
  static constexpr float kDefaultDt = 1.0f / 60.0f;

  // Reads `contentDir`/units and the skeletons they use. Files that cannot be read are
  // skipped with a message in errors() naming the file and the field, as the game skips them.
  static std::shared_ptr<const RuleBook> Load(const std::string& contentDir, float dt = kDefaultDt);
  // Adds one definition given as text (for tests and generated content); false with *error.
  bool Add(const std::string& unitJson, const std::string& file, const std::map<std::string, std::string>& skeletons,
           std::string* error);

  const UnitRules* Hero(int id) const;
  // Every kind the cell code may create (several kinds may share an ID; one is chosen at random).
  const std::vector<const UnitRules*>& Enemies(int id) const;
  const std::vector<const UnitRules*>& Citizens(int id) const;
  bool Knows(int code) const;  // a hero, enemy or citizen cell code with a definition

  const std::vector<std::string>& errors() const { return errors_; }
  float dt() const { return dt_; }

  explicit RuleBook(float dt) : dt_(dt) {}

 private:
  const AnimationTiming* Timing(const std::string& skeletonJson, const std::string& skeletonName,
                                const std::string& anim, std::string* error);

  float dt_;
  std::deque<UnitRules> units_;
  std::deque<AnimationTiming> timings_;
  std::map<std::string, const AnimationTiming*> timingByKey_;
  std::map<int, const UnitRules*> heroes_;
  std::map<int, std::vector<const UnitRules*>> enemies_;
  std::map<int, std::vector<const UnitRules*>> citizens_;
  std::vector<std::string> errors_;
};

}  // namespace gg::rules
