// Gridguard's entry point: parses the command line, makes the engine and its host (a window
// or the headless runner), registers the scenes and runs.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/Engine.h"
#include "platform/Host.h"
#include "platform/ScriptRunner.h"
#include "runner/GameApp.h"
#include "runner/GenerateCommand.h"
#include "runner/MeasureCommand.h"
#include "runner/SolveCommand.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: gridguard [--headless] [--content DIR] [--prefs FILE] [--data DIR] [--seed N] [--dt S]\n"
               "                 [--screen WxH] [--window WxH] [--scene NAME] [--now ISO8601]\n"
               "                 [--level-text JSON] [--level-link JSON] [--settings FILE] [--set KEY=VALUE]...\n"
               "                 [--quiet] [--script FILE|-] [--trace FILE|-] [--stats] [--until-menu]\n"
               "With no flags it opens the game window. --headless runs a script without a window.\n");
}

bool ParseSize(const std::string& s, int* w, int* h) {
  return std::sscanf(s.c_str(), "%dx%d", w, h) == 2 && *w > 0 && *h > 0 && *w <= 16384 && *h <= 16384;
}

// The C library's allocator, set before anything allocates: one arena, so what the picture
// worker threads allocate and free does not stay behind in arenas of their own; and a fixed
// threshold above which blocks (picture surfaces, textures) are mapped on their own and go
// back to the system when freed, instead of the threshold rising with each large block
// freed until those stay in the heap. Both keep peak memory near what is in use.
void TuneAllocator() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  TuneAllocator();
  if (argc > 1 && std::string(argv[1]) == "solve") return gg::RunSolveCommand({argv + 2, argv + argc});
  if (argc > 1 && std::string(argv[1]) == "generate") return gg::RunGenerateCommand({argv + 2, argv + argc});
  if (argc > 1 && std::string(argv[1]) == "measure") return gg::RunMeasureCommand({argv + 2, argv + argc});
  gg::AppOptions opt;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "gridguard: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      *out = argv[++i];
    };
    std::string v;
    if (a == "--headless") opt.headless = true;
    else if (a == "--quiet") opt.quiet = true;
    else if (a == "--stats") opt.stats = true;
    else if (a == "--until-menu") opt.untilMenu = true;
    else if (a == "--content") value(&opt.contentDir);
    else if (a == "--prefs") value(&opt.prefsFile);
    else if (a == "--data") value(&opt.dataDir);
    else if (a == "--scene") value(&opt.scene);
    else if (a == "--script") value(&opt.script);
    else if (a == "--trace") value(&opt.trace);
    else if (a == "--now") value(&opt.now);
    else if (a == "--level-text") { value(&v); opt.levelText = v; opt.hasLevelText = true; }
    else if (a == "--level-link") { value(&opt.levelLink); opt.hasLevelLink = true; }
    else if (a == "--settings") value(&opt.settingsFile);
    else if (a == "--set") { value(&v); opt.settingOverrides.push_back(v); }
    else if (a == "--seed") {
      value(&v);
      char* end = nullptr;
      opt.seed = std::strtoull(v.c_str(), &end, 10);
      if (*end) { std::fprintf(stderr, "gridguard: --seed expects a number\n"); return 2; }
    } else if (a == "--dt") {
      value(&v);
      if (!gg::ScriptRunner::ParseFloat(v, &opt.dt) || opt.dt <= 0 || opt.dt > 1) {
        std::fprintf(stderr, "gridguard: --dt expects seconds in (0, 1]\n");
        return 2;
      }
    } else if (a == "--screen") {
      value(&v);
      if (!ParseSize(v, &opt.screenW, &opt.screenH)) { std::fprintf(stderr, "gridguard: --screen expects WxH\n"); return 2; }
    } else if (a == "--window") {
      value(&v);
      if (!ParseSize(v, &opt.windowW, &opt.windowH)) { std::fprintf(stderr, "gridguard: --window expects WxH\n"); return 2; }
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "gridguard: unknown flag %s\n", a.c_str());
      Usage();
      return 2;
    }
  }
  if (opt.headless && opt.script.empty()) {
    std::fprintf(stderr, "gridguard: --headless needs --script FILE|-\n");
    return 2;
  }
  opt.endsProcess = true;
  return gg::RunApp(opt);
}
