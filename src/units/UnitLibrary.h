// The reader of the unit definitions, content/units/*.json (one unit a file; the format is
// described in the README). A broken file is reported with its name and the field at fault
// and left out; the other files still load. The skill scripts a hero may name come from the
// table it is handed. What the game looks units up in is the unit manager's lists, which
// SetupUnits fills from the definitions read here.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "units/UnitDefinition.h"

namespace gg {

class Engine;
class Resources;

class UnitLibrary {
 public:
  explicit UnitLibrary(const SkillScriptTable& scripts) : scripts_(&scripts) {}
  UnitLibrary(const UnitLibrary&) = delete;
  UnitLibrary& operator=(const UnitLibrary&) = delete;

  // The engine's units; each broken file is written to the engine's error log.
  static std::unique_ptr<UnitLibrary> Load(Engine& engine, const SkillScriptTable& scripts);

  // Adds every file under the resource path "Units" (shipped ones and those the game wrote
  // in its data folder). Each broken file appends one message to *errors when given.
  // Returns how many definitions were added.
  int LoadAll(const Resources& resources, std::vector<std::string>* errors);

  // One file's text; `file` names it in messages and its stem is the definition's name. A
  // definition of the same name is replaced. On failure nothing changes, *error (when given)
  // reads "<file>: field '<field>': <what>" (or "<file>: <what>" for the file as a whole).
  bool Add(std::string_view text, const std::string& file, std::string* error);
  static std::optional<UnitDefinition> Parse(std::string_view text, const std::string& file,
                                              const SkillScriptTable& scripts, std::string* error);

  // By name. Pointers stay valid until that name is replaced.
  const std::vector<std::unique_ptr<const UnitDefinition>>& All() const { return defs_; }
  size_t size() const { return defs_.size(); }

  // Every definition of the faction by ascending ID, equal IDs in name order.
  std::vector<const UnitDefinition*> OfFaction(Faction faction) const;
  const SkillScriptTable& scripts() const { return *scripts_; }

 private:
  const SkillScriptTable* scripts_;
  std::vector<std::unique_ptr<const UnitDefinition>> defs_;  // sorted by name
};

}  // namespace gg
