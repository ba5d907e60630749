// Every unit definition of the game, read from content/units/*.json (one unit a file; the
// format is described in the README). A broken file is reported with its name and the field at
// fault and left out; the other files still load. Lookups follow the level cell codes: heroes,
// enemies and citizens by ID, where several definitions may share one.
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
  UnitLibrary() = default;
  UnitLibrary(const UnitLibrary&) = delete;
  UnitLibrary& operator=(const UnitLibrary&) = delete;

  // The engine's units; each broken file is written to the engine's error log.
  static std::unique_ptr<UnitLibrary> Load(Engine& engine);

  // Adds every file under the resource path "Units" (shipped ones and those the game wrote
  // in its data folder). Each broken file appends one message to *errors when given.
  // Returns how many definitions were added.
  int LoadAll(const Resources& resources, std::vector<std::string>* errors);

  // One file's text; `file` names it in messages and its stem is the definition's name. A
  // definition of the same name is replaced. On failure nothing changes, *error (when given)
  // reads "<file>: field '<field>': <what>" (or "<file>: <what>" for the file as a whole).
  bool Add(std::string_view text, const std::string& file, std::string* error);
  static std::optional<UnitDefinition> Parse(std::string_view text, const std::string& file, std::string* error);

  // By name. Pointers stay valid until that name is replaced.
  const std::vector<std::unique_ptr<const UnitDefinition>>& All() const { return defs_; }
  size_t size() const { return defs_.size(); }

  // By file stem ("voruzo"); null when absent.
  const UnitDefinition* Find(std::string_view name) const;
  // Every definition of that faction and ID, in name order; empty when there is none.
  std::vector<const UnitDefinition*> WithId(Faction faction, int id) const;
  std::vector<const UnitDefinition*> HeroesWithId(int id) const { return WithId(Faction::Hero, id); }
  std::vector<const UnitDefinition*> EnemiesWithId(int id) const { return WithId(Faction::Enemy, id); }
  std::vector<const UnitDefinition*> CitizensWithId(int id) const { return WithId(Faction::Citizen, id); }
  bool HasUnitId(Faction faction, int id) const;
  // Every definition of the faction by ascending ID, equal IDs in name order.
  std::vector<const UnitDefinition*> OfFaction(Faction faction) const;
  std::vector<const UnitDefinition*> HeroesById() const { return OfFaction(Faction::Hero); }
  // The definitions a level cell code asks for (UnitKeyForCellCode); empty for cells that
  // name no unit or a unit nobody defines.
  std::vector<const UnitDefinition*> ForCellCode(int code) const;

 private:
  std::vector<std::unique_ptr<const UnitDefinition>> defs_;  // sorted by name
};

}  // namespace gg
