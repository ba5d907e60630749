// Runs the real gridguard binary headless with a script and collects its trace, for the
// end-to-end tests.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace gg::test {

struct RunResult {
  int exitCode = -1;
  std::string traceText;
  std::vector<nlohmann::json> events;
  std::string stderrText;
  // Error log lines other than the ad manager's progress lines, which it logs at error
  // level by design on every run of the game-play scene.
  std::vector<std::string> UnexpectedErrors() const {
    static const char* const kAdLines[] = {"Banner request!!", "Load banner success!", "Load banner faild",
                                           "Inter requested",  "Inter load done!",     "Not avaiable reward!",
                                           "Native requested", "Native ad loaded.",    "NativeAd load Fail!"};
    std::vector<std::string> out;
    for (auto& e : events) {
      if (e.value("ev", "") != "log" || e.value("level", "") != "error") continue;
      std::string text = e.value("text", "");
      bool ad = false;
      for (const char* line : kAdLines) ad = ad || text.rfind(line, 0) == 0;
      if (!ad) out.push_back(text);
    }
    return out;
  }
  std::vector<nlohmann::json> Of(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (auto& e : events)
      if (e.value("ev", "") == ev) out.push_back(e);
    return out;
  }
};

// A small deployment board as --level-text: row 1 holds hero spawns 1 and 2, an enemy and a
// villager, with free grass all round.
inline constexpr const char* kTwoHeroRow =
    "--level-text '[[0,0,0,0,0,0],[0,1,2,-3,1001,0],[0,0,0,0,0,0]]'";

inline std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("gridguard-test-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

// A command-line tool of the binary (`gridguard solve ...`, `gridguard generate ...`): its
// exit status, stdout and stderr.
struct ToolResult {
  int exit = -1;
  std::string out, err;
};
inline ToolResult RunTool(const std::string& commandAndArgs, const std::string& name) {
  const auto dir = TempDir(name);
  const auto out = dir / "out.txt", err = dir / "err.txt";
  const std::string cmd = std::string(GG_BINARY) + " " + commandAndArgs + " >" + out.string() + " 2>" + err.string();
  const int status = std::system(cmd.c_str());
  ToolResult r;
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream o, e;
  o << std::ifstream(out).rdbuf();
  e << std::ifstream(err).rdbuf();
  r.out = o.str();
  r.err = e.str();
  return r;
}

// Puts `text` in place of shipped stage `stage` (file <stage>.json) for the runs named
// `name`: written into the data folder RunScript gives them, as an editor save would be. A
// campaign stage, unlike the "dataMap" override (--level-text), keeps its lessons and
// unlocks the next stage when won.
inline void StageFile(const std::string& name, int stage, const std::string& text) {
  auto levels = TempDir(name) / "data" / "Resources" / "Levels";
  std::filesystem::create_directories(levels);
  std::ofstream(levels / (std::to_string(stage) + ".json")) << text;
}

// Runs the binary as `launch` says (environment and mode), with the script, the shipped
// content and a data folder of the run's own (TempDir(name) / "data").
inline RunResult RunGame(const std::string& launch, const std::string& script, const std::string& extraArgs,
                         const std::string& name) {
  auto dir = TempDir(name);
  auto scriptFile = dir / "script.txt", traceFile = dir / "trace.jsonl", errFile = dir / "stderr.txt";
  std::ofstream(scriptFile) << script;
  std::string cmd = launch + " --quiet --content " + GG_SOURCE_DIR + "/content --data " + (dir / "data").string() +
                    " --script " + scriptFile.string() + " --trace " + traceFile.string() + " " + extraArgs +
                    " 2>" + errFile.string();
  RunResult r;
  int status = std::system(cmd.c_str());
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream t(traceFile);
  std::stringstream ss;
  ss << t.rdbuf();
  r.traceText = ss.str();
  std::istringstream lines(r.traceText);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) r.events.push_back(nlohmann::json::parse(line, nullptr, false));
  std::ifstream e(errFile);
  std::stringstream es;
  es << e.rdbuf();
  r.stderrText = es.str();
  return r;
}

// `extraArgs` are appended to the command line as they stand (quote them yourself).
inline RunResult RunScript(const std::string& script, const std::string& extraArgs = "",
                           const std::string& name = "run") {
  return RunGame(std::string(GG_BINARY) + " --headless", script, extraArgs, name);
}

// The same in a real window, on SDL's dummy video driver (no display needed) and silent.
inline RunResult RunWindowScript(const std::string& script, const std::string& extraArgs = "",
                                 const std::string& name = "window") {
  return RunGame(std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + GG_BINARY, script, extraArgs, name);
}

}  // namespace gg::test
