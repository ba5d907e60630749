// An engine with the shipped content and settings, a data folder of its own, the interface
// running, one loaded scene and the trace kept in memory, for the ads and analytics tests.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/UISystem.h"

namespace gg {

struct AdFixture : ::testing::Test {
  // A fresh data folder per test, removed afterwards.
  static std::filesystem::path DataDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           ("gg-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
  }
  static EngineConfig Config() {
    EngineConfig c;
    c.echoLog = false;
    c.contentDir = GG_SOURCE_DIR "/content";
    c.dataFolder = DataDir();
    std::filesystem::remove_all(c.dataFolder);
    return c;
  }
  Engine engine{Config()};
  float dt = 1.0f / 60;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(engine.settings().MergeFile(engine.config().contentDir / "settings.json", &error)) << error;
    engine.trace().KeepInMemory(true);
    UISystem::Install(engine);
    engine.scenes().AddToBuild("Main", [](Engine&) {});
    engine.scenes().LoadScene(0);
    Step();
  }

  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(engine.config().dataFolder, ec);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame({}, dt);
  }
  void RunFor(double seconds) {
    const double end = engine.time().time + seconds - 1e-6;
    while (engine.time().time < end) Step();
  }
  // Frames until `done` holds, at most `seconds` of game time; false if it never did.
  template <class F>
  bool RunUntil(F done, double seconds) {
    const double end = engine.time().time + seconds;
    while (!done()) {
      if (engine.time().time > end) return false;
      Step();
    }
    return true;
  }

  struct Line {
    std::string level, text;
    double t;
    long frame;
  };
  std::vector<Line> Logs() {
    std::vector<Line> out;
    for (const auto& e : engine.trace().kept())
      if (e["ev"] == "log") out.push_back({e["level"], e["text"], e["t"], e["frame"]});
    return out;
  }
  std::vector<Line> LogsOf(const std::string& text) {
    std::vector<Line> out;
    for (const Line& l : Logs())
      if (l.text == text) out.push_back(l);
    return out;
  }
  // "request", "loaded", ... of one placement, in order.
  std::vector<std::string> AdActions(const std::string& placement) {
    std::vector<std::string> out;
    for (const auto& e : engine.trace().kept())
      if (e["ev"] == "ad" && e["placement"] == placement) out.push_back(e["action"]);
    return out;
  }
};

}  // namespace gg
