// Counts heap allocations in steady frames, headless: an interface of the engine's own
// elements (none expected), and stage 12's heroes fighting (100 frames once the battle is
// under way). Its own executable, since it replaces the global operator new to count.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "../HeadlessGame.h"
#include "frame/GameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIFactory.h"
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

// A scroll view of fifty labelled buttons in a grid layout with a fitted content box, the
// pointer resting on one of them: a frame of it allocates nothing, hit-tests and layout
// included.
TEST(FrameAllocations, SteadyInterfaceFramesAllocateNothing) {
  EngineConfig config;
  config.echoLog = false;
  Engine engine(std::move(config));
  UISystem::Install(engine);
  engine.scenes().AddToBuild("Main", [](Engine&) {});
  engine.scenes().LoadScene(0);
  engine.Frame({}, 1.0f / 60);
  GameObject* canvas = MakeCanvas(engine, "UI");
  MakePanel(canvas, "Backdrop", Sprite{"panel", 512, 512, 100});
  ScrollRect* scroll = MakeScrollView(canvas, "Levels", UIPlace::Fill({40, 40, 200, 200}), false, true);
  GameObject* content = scroll->content->gameObject();
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = {240, 400};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 50; ++i)
    MakeButton(content, "Level" + std::to_string(i + 1), Sprite{"level_button", 240, 400, 100}, std::to_string(i + 1), 80,
               UIPlace::Center({240, 400}));
  InputFrame in;
  in.hasPointer = true;
  in.pointerX = 300;
  in.pointerY = 1200;
  for (int i = 0; i < 10; ++i) engine.Frame(in, 1.0f / 60);

  allocations = 0;
  counting = true;
  for (int i = 0; i < 100; ++i) engine.Frame(in, 1.0f / 60);
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
}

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
  HeadlessGame game(std::move(config));
  ScriptRunner& runner = game.runner;
  ASSERT_EQ(runner.RunText(script, "solution"), 0);
  for (int i = 0; i < 60; ++i) runner.Step();  // the battle under way: first strikes, pools filled
  ASSERT_EQ(GameManager::Instance()->GameState, GameState::BattleTurn);

  allocations = 0;
  counting = true;
  for (int i = 0; i < 100; ++i) runner.Step();
  counting = false;
  ASSERT_EQ(GameManager::Instance()->GameState, GameState::BattleTurn);
  std::printf("allocations in 100 battle frames: %ld\n", allocations.load());
  // The aim is none, as for the interface above, but the game's own code still allocates
  // each frame: the board's fit gathers every live control into new lists (LiveControls),
  // the hint formats its countdown, timed effects make their steps. About 9000 now, 14352
  // before the engine's passes, rect chains and layout walks stopped building lists. The
  // bound catches a frame that allocates per object again, not the game's small lists.
  EXPECT_LE(allocations.load(), 30000);
}

}  // namespace
}  // namespace gg
