// Wiring of one run of the game: options from the command line, the engine and its host,
// the scene build list and the runner's game commands.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gg {

class Engine;
class ScriptRunner;

struct AppOptions {
  bool headless = false;
  bool quiet = false;
  bool stats = false;      // print the run's frame figures at exit
  bool untilMenu = false;  // end the run once the menu takes input

  std::string contentDir, prefsFile, dataDir, scene, script, trace, now, settingsFile;
  std::string levelText;
  bool hasLevelText = false;
  std::string levelLink;  // played in place of the selected level, not stored
  std::vector<std::string> settingOverrides;
  uint64_t seed = 1;
  float dt = 1.0f / 60;
  int screenW = 1080, screenH = 1920;
  int windowW = 540, windowH = 960;
};

int RunApp(const AppOptions& options);

// The scenes by build index: 0 the loading scene, 1 "GamePlay", then the editor and the
// test scenes.
void RegisterBuildList(Engine& engine);
// Runner commands that act through the game's own controls.
void RegisterGameCommands(ScriptRunner& runner);

}  // namespace gg
