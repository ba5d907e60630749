// A runner script (--script): the whole game runs headless on the shipped content with the
// input as its script, every game command registered, as `gridguard --headless --script`.
//
// Two things are kept out of the game's reach, by the harness and not by the game: a script
// that asks for more than a bounded amount of game time (the runner plays every frame it is
// asked for, so `frames 1000000000` is a long run, not a fault), and screenshots, which
// write wherever the script says.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "runner/GameApp.h"

namespace {

constexpr double kMaxFrames = 600;  // 10 s of game time at the default step
constexpr double kFrameSeconds = 1.0 / 60;

double Number(const std::string& word) {
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  return end == word.c_str() ? 0 : v;
}

// False for a script the harness will not run. Every command that plays frames is counted:
// the bounded ones by what they name, the rest as a handful of frames each.
bool Admissible(const std::string& script) {
  std::istringstream lines(script);
  double frames = 0;
  for (std::string line; std::getline(lines, line);) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    if (w[0] == "screenshot") return false;
    double n = 30;
    if ((w[0] == "wait" || w[0] == "listen") && w.size() > 1) n = Number(w[1]) / kFrameSeconds;
    if (w[0] == "frames" && w.size() > 1) n = Number(w[1]);
    if (w[0] == "hold" && w.size() > 3) n = Number(w[3]) / kFrameSeconds;
    if (!(n >= 0)) n = 30;  // refused by the runner as a bad argument
    // A long one is left out even where the runner would refuse it (past its own bound):
    // one that it plays would run for minutes.
    if (n > kMaxFrames) return false;
    frames += n;
    if (frames > kMaxFrames) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const std::string script(gg::fuzz::AsText(data, size));
  if (!Admissible(script)) return -1;  // not added to the corpus
  const fs::path folder = gg::fuzz::ScratchFolder();
  std::error_code ec;
  fs::remove_all(folder / "data", ec);
  gg::fuzz::WriteBytes(folder / "script.txt", script);

  gg::AppOptions options;
  options.headless = true;
  options.quiet = true;
  options.contentDir = std::string(GG_SOURCE_DIR) + "/content";
  options.dataDir = (folder / "data").string();
  options.script = (folder / "script.txt").string();
  options.now = "2026-12-24T10:00:00";
  const int rc = gg::RunApp(options);
  if (rc != 0 && rc != 2) std::abort();  // 0: every line ran; 2: a line was refused
  return 0;
}
