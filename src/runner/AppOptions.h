// The options of one run of the game, as the command line gives them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gg {

struct AppOptions {
  bool headless = false;
  bool quiet = false;
  bool stats = false;      // print the run's frame figures at exit
  bool untilMenu = false;  // end the run once the menu takes input
  // The process ends with this run (the command line's run, not one of many in a process):
  // its scene is then left to the process's end (Engine::LeaveObjectsAtExit).
  bool endsProcess = false;

  std::string contentDir, prefsFile, dataDir, scene, script, trace, now, settingsFile;
  std::string levelText;
  bool hasLevelText = false;
  std::string levelLink;  // played in place of the selected level, not stored
  bool hasLevelLink = false;  // given, even empty
  std::vector<std::string> settingOverrides;
  uint64_t seed = 1;
  float dt = 1.0f / 60;
  int screenW = 1080, screenH = 1920;
  int windowW = 540, windowH = 960;
};

}  // namespace gg
