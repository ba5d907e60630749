// A unit definition file (content/units/*.json, or one in the data folder).
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "skills/SkillScripts.h"
#include "units/UnitLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto def = gg::UnitLibrary::Parse(gg::fuzz::AsText(data, size), "fuzz.json", gg::HeroSkillScripts(), &error);
  if (!def && error.empty()) std::abort();  // a refusal always says why
  if (def) {
    gg::UnitLibrary library(gg::HeroSkillScripts());
    std::string again;
    if (!library.Add(gg::fuzz::AsText(data, size), "fuzz.json", &again) || library.size() != 1) std::abort();
    library.OfFaction(def->info->Faction);
    def->info->skillOfChar.pattern();
    def->RequiredAnimations();
    def->RequiredSkillEvents();
  }
  return 0;
}
