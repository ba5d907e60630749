// Generates levels with exactly one winning deployment. A candidate is planted: heroes are
// placed in a pull order (some striking the cell of the one before, which fixes that
// order), enemies stand where their strikes land with as many hearts as strikes reach
// them; then the solver is asked, and each other winning deployment it finds is cut off by a
// villager in its line of fire or a hole where it stands, until the planted one is the only
// one. Pieces that turn out to be filler are taken away, the board is cut to what the
// level uses, and the level is held to its difficulty's measures; a candidate that fails is
// dropped for the next. Every draw comes from one seeded generator and every search has a
// step bound instead of a time bound, so the same request gives the same levels anywhere.
//
// The work runs in slices (Step), so a frame can carry a bounded part of it.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "rules/GenerateRequest.h"
#include "rules/LevelMeasures.h"
#include "rules/RuleBook.h"
#include "rules/RulesBoard.h"
#include "rules/SolveReport.h"

namespace gg::rules {

struct GeneratedLevel {
  std::string text;
  LevelMeasures measures;
  long long candidates = 0;  // tried for this level, itself included
};

class LevelGenerator {
 public:
  // The most search steps one board may take; a board past it is dropped. Within it, twice
  // the difficulty's largest search size.
  static constexpr long long kSearchCap = 3000000;

  LevelGenerator(std::shared_ptr<const RuleBook> book, const GenerateRequest& request);
  ~LevelGenerator();
  LevelGenerator(const LevelGenerator&) = delete;
  LevelGenerator& operator=(const LevelGenerator&) = delete;

  // About `budget` more solver steps (SolveOptions::stepLimit's, about 50 ns each); true
  // once a level is ready or generation gave up.
  bool Step(long long budget);
  bool ready() const { return ready_; }
  bool gaveUp() const { return gaveUp_; }
  const GeneratedLevel& level() const { return level_; }
  // Goes on to the next level of the same request.
  void Next();

  long long candidates() const { return candidate_; }
  // Candidates dropped, by the measure that dropped them.
  const std::map<std::string, long long>& rejected() const { return rejected_; }

 private:
  enum class Outcome { Pending, Rejected, Accepted };
  struct Pending;
  struct Cache;
  class Candidate;

  // The board of a level text, read once per candidate; null when refused.
  const RulesBoard* Board(const std::string& text);

  // The solver's answer (at most two winning deployments counted) for a level text, or
  // null when it is not known yet: the search for it then becomes the pending one.
  const SolveReport* Answer(const std::string& text);

  std::shared_ptr<const RuleBook> book_;
  GenerateRequest request_;
  long long searchCap_;
  long long candidate_ = 0;
  long long levelStart_ = 0;
  std::map<std::string, SolveReport> answers_;  // the current candidate's
  std::unique_ptr<Pending> pending_;
  std::unique_ptr<Cache> cache_;
  std::map<std::string, long long> rejected_;
  GeneratedLevel level_;
  bool ready_ = false, gaveUp_ = false;
};

}  // namespace gg::rules
