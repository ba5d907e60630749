// One run: headless through a script, or in a window.
#include "runner/GameApp.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

#include <unistd.h>

#include "frame/TransparencySortGraphicsHelper.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FrameStats.h"
#include "platform/Host.h"
#include "platform/Prefs.h"
#include "platform/ScriptRunner.h"
#include "platform/ui/UISystem.h"
#include "runner/BuildList.h"
#include "runner/GameCommands.h"
#include "runner/SettingKeys.h"
#include "screens/GamePlayScene.h"

namespace gg {

namespace fs = std::filesystem;

static fs::path FindContent(const std::string& given) {
  if (!given.empty()) return given;
  if (const char* env = std::getenv("GRIDGUARD_CONTENT")) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
      if (fs::is_directory(dir / "content" / "levels", ec)) return dir / "content";
  }
  return fs::path(GG_SOURCE_DIR) / "content";
}

int RunApp(const AppOptions& opt) {
  EngineConfig config;
  config.contentDir = FindContent(opt.contentDir);
  if (!fs::is_directory(config.contentDir)) {
    std::fprintf(stderr, "gridguard: content folder %s not found (use --content DIR)\n", config.contentDir.c_str());
    return 1;
  }
  const char* dataEnv = std::getenv("GRIDGUARD_DATA");
  // A headless run without a named data folder gets a fresh one of its own, removed at the
  // end: it neither reads a player's saved levels nor writes next to them, and two runs of
  // one script see the same (empty) folder. Its name is random and it is made exclusively
  // (owner-only), so nothing planted under a guessable name is ever adopted, followed or
  // removed.
  struct ScratchFolder {
    fs::path path;
    ~ScratchFolder() {
      std::error_code ec;
      if (!path.empty()) fs::remove_all(path, ec);
    }
  } scratch;
  if (opt.headless && opt.dataDir.empty() && !dataEnv) {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    std::string pattern = ((ec ? fs::path("/tmp") : temp) / "gridguard-run-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::fprintf(stderr, "gridguard: cannot create a scratch data folder %s: %s (use --data DIR)\n",
                   pattern.c_str(), std::strerror(errno));
      return 1;
    }
    scratch.path = pattern;
    config.dataFolder = scratch.path;
  } else {
    config.dataFolder = !opt.dataDir.empty() ? fs::path(opt.dataDir)
                        : dataEnv            ? fs::path(dataEnv)
                                             : Prefs::DefaultFolder("gridguard");
  }
  // Headless runs keep preferences in memory unless a file is named, so a scripted run
  // neither reads nor changes a player's progress.
  if (!opt.prefsFile.empty()) config.prefsFile = opt.prefsFile;
  else if (!opt.headless) config.prefsFile = config.dataFolder / "prefs.json";
  config.seed = opt.seed;
  config.screenWidth = opt.screenW;
  config.screenHeight = opt.screenH;
  config.echoLog = !opt.quiet;
  config.tracePath = opt.trace;
  config.levelLink = opt.levelLink;
  config.hasLevelLink = opt.hasLevelLink;

  Engine engine(config);
  // An engine that ends with the process does not take its scene apart piece by piece first.
  if (opt.endsProcess) engine.LeaveObjectsAtExit();
  std::string error;
  if (fs::exists(config.contentDir / "settings.json") &&
      !engine.settings().MergeFile(config.contentDir / "settings.json", &error))
    engine.log().Error(error);
  // Starting in the editor is a designer's run: the menu then leads back to the editor too.
  if (opt.scene == "editor" || opt.scene == "LevelEditor") engine.settings().Set(kDesignerSetting, true);
  // A named pipe or a folder given as the settings file is not read (a pipe would hold the
  // start up forever): the run goes on with the build's settings.
  if (bool leftAlone = false;
      !opt.settingsFile.empty() && !engine.settings().MergeFile(opt.settingsFile, &error, &leftAlone)) {
    if (!leftAlone) {
      std::fprintf(stderr, "gridguard: %s\n", error.c_str());
      return 2;
    }
    engine.log().Error(error + "; the game goes on with the build's settings");
  }
  for (const std::string& s : opt.settingOverrides)
    if (!engine.settings().MergeOverride(s, &error)) {
      std::fprintf(stderr, "gridguard: %s\n", error.c_str());
      return 2;
    }
  SettingKeys::Check(engine.settings(), [&engine](const std::string& m) { engine.log().Error(m); });

  if (!opt.now.empty()) {
    int64_t utc;
    int offset;
    if (!Clock::ParseIso8601(opt.now.c_str(), &utc, &offset)) {
      std::fprintf(stderr, "gridguard: --now expects an ISO 8601 time such as 2026-12-23T21:15:30\n");
      return 2;
    }
    engine.clock().Set(utc, offset);
  } else if (!opt.headless) {
    engine.clock().FollowSystemClock(true);
  }
  if (opt.hasLevelText) engine.prefs().SetString("dataMap", opt.levelText);

  std::unique_ptr<Host> host;
  if (opt.headless) {
    host = Host::Headless(engine);
  } else {
    host = Host::Window(engine, opt.windowW, opt.windowH, &error);
    if (!host) {
      std::fprintf(stderr, "gridguard: cannot open a window: %s\n", error.c_str());
      return 1;
    }
  }
  engine.SetAudio(host->audio());
  engine.clipboard().SetSink([h = host.get()](const std::string& text, std::string* err) { return h->CopyText(text, err); });

  // What the runtime does once at start, before the first scene.
  TransparencySortGraphicsHelper::OnLoad(engine);
  UISystem::Install(engine);
  RegisterBuildList(engine);
  int first = 0;
  if (!opt.scene.empty()) {
    // "editor" is the short name players and docs use for the level editor scene.
    first = engine.scenes().BuildIndexOf(opt.scene == "editor" ? "LevelEditor" : opt.scene);
    if (first < 0) {
      std::fprintf(stderr, "gridguard: no scene named '%s'\n", opt.scene.c_str());
      return 2;
    }
  }
  engine.scenes().LoadScene(first);

  // --stats and --until-menu: every frame is marked once it is shown; the menu is ready
  // once its Play button takes input and the loading scene has gone.
  FrameStats stats;
  auto frameDone = [&] {
    if (opt.stats) stats.Mark(host->lastDraw());
    if ((opt.stats || opt.untilMenu) && !stats.ready()) {
      UISystem* ui = UISystem::Find(engine);
      if (ui && ui->FindButton("play") && !engine.scenes().FindLoaded("Loading")) {
        stats.MarkReady();
        if (opt.untilMenu) engine.Quit();
      }
    }
  };
  struct PrintAtExit {
    const AppOptions& opt;
    const FrameStats& stats;
    const Engine& engine;
    ~PrintAtExit() {
      if (opt.stats) stats.Print(stderr, engine.screenWidth(), engine.screenHeight());
    }
  } printAtExit{opt, stats, engine};

  if (!opt.script.empty()) {
    ScriptRunner runner(engine, opt.dt);
    runner.screenshot = [&](const std::string& file, std::string* err) { return host->Screenshot(file, err); };
    runner.afterFrame = [&] {
      if (!opt.headless) {
        host->Present();
        // The window's own events still arrive: the screen follows the window when it is
        // resized. Their pointer input is left out; the script is the only input.
        InputFrame windowEvents;
        host->Poll(windowEvents);
      }
      frameDone();
    };
    // Frames before this line are left out of the --stats figures.
    runner.Register("stats-reset", [&](ScriptRunner&, const ScriptRunner::Args& a, std::string* e) {
      if (!a.empty()) return (*e = "expects no arguments", false);
      stats.Reset();
      return true;
    });
    RegisterGameCommands(runner);
    runner.Step();  // the first scene comes up
    int rc;
    if (opt.script == "-") {
      rc = runner.Run(std::cin, "stdin");
    } else {
      std::ifstream in(opt.script);
      if (!in) {
        std::fprintf(stderr, "gridguard: cannot read script %s\n", opt.script.c_str());
        return 2;
      }
      rc = runner.Run(in, opt.script);
    }
    return rc;
  }

  // The window loop: real time, capped so a stall does not jump the game ahead. The host
  // decides who drives it (a loop here, or the browser's frame callback).
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  InputFrame in;
  host->RunFrames([&] {
    if (engine.quitRequested() || !host->Poll(in) || in.quit) return false;
    auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Frame(in, std::min(dt, 0.1f));
    host->Present();
    frameDone();
    return true;
  });
  return 0;
}

}  // namespace gg
