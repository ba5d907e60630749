// Counts the heap allocations of a steady battle: stage 12's heroes fighting, frame after
// frame, headless (100 frames once the battle is under way). Its own executable, since it replaces the global operator new to count.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>

#include "runner/BuildList.h"
#include "runner/GameCommands.h"
#include "frame/GameManager.h"
#include "frame/TransparencySortGraphicsHelper.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ScriptRunner.h"
#include "platform/ui/UISystem.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace gg {
namespace {

TEST(BattleAllocations, HundredSteadyBattleFrames) {
  std::ifstream in(std::string(GG_SOURCE_DIR) + "/content/solutions/12.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string script = ss.str();
  script = script.substr(0, script.find("fight") + 5);

  EngineConfig config;
  config.contentDir = std::string(GG_SOURCE_DIR) + "/content";
  config.dataFolder = "/nonexistent-gridguard-alloc-test";
  config.echoLog = false;
  Engine engine(std::move(config));
  ScriptRunner runner(engine, 1.0f / 60);
  engine.prefs().SetInt("Level", 11);  // every stage unlocked
  TransparencySortGraphicsHelper::OnLoad(engine);
  UISystem::Install(engine);
  RegisterBuildList(engine);
  engine.scenes().LoadScene(0);
  RegisterGameCommands(runner);
  runner.Step();
  ASSERT_EQ(runner.RunText(script, "solution"), 0);
  for (int i = 0; i < 60; ++i) runner.Step();  // the battle under way: first strikes, pools filled
  ASSERT_EQ(GameManager::Instance()->GameState, GameState::BattleTurn);

  allocations = 0;
  counting = true;
  for (int i = 0; i < 100; ++i) runner.Step();
  counting = false;
  ASSERT_EQ(GameManager::Instance()->GameState, GameState::BattleTurn);
  std::printf("allocations in 100 battle frames: %ld\n", allocations.load());
  // The aim is none. What still allocates: the board's fit asks for every live control each
  // frame (lists of controls, canvases and children), the canvas list is sorted into a new
  // list on each layout pass, and the hint's countdown text is formatted each frame. The
  // bound only keeps the count from growing back: about 6500 now, 14352 before the engine's
  // passes, rect chains and layout walks stopped building lists.
  EXPECT_LE(allocations.load(), 7000);
}

}  // namespace
}  // namespace gg
