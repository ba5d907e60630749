// Counts heap allocations in steady frames, headless: an interface of the engine's own
// elements, and stage 12's heroes fighting (100 frames of a replayed battle); none expected
// in either. Its own executable, since it replaces the global operator new to count. A
// failure prints the call stacks of the first allocations it counted (GG_ALLOC_STACKS=N for
// more).
#include <gtest/gtest.h>

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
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

// The call stacks of the first counted allocations, kept in fixed storage (recording must not
// allocate itself) and printed when a test finds any: what allocated, without a debugger.
// GG_ALLOC_STACKS=N keeps up to kMaxStacks of them (default 8).
constexpr int kMaxStacks = 8192;
constexpr int kStackDepth = 24;
void* stacks[kMaxStacks][kStackDepth];
int stackDepths[kMaxStacks];
int stacksWanted = 8;
std::atomic<bool> recording{false};

void RecordStack(long index) {
  if (index >= stacksWanted || recording.exchange(true)) return;
  stackDepths[index] = backtrace(stacks[index], kStackDepth);
  recording = false;
}

void StartCounting() {
  if (const char* wanted = std::getenv("GG_ALLOC_STACKS")) stacksWanted = std::min(std::atoi(wanted), kMaxStacks);
  void* warm[1];
  backtrace(warm, 1);  // loads the unwinder now, not inside a counted allocation
  allocations = 0;
  counting = true;
}

long StopCounting() {
  counting = false;
  long n = allocations.load();
  for (long i = 0; i < std::min<long>(n, stacksWanted); ++i) {
    std::fprintf(stderr, "allocation %ld:\n", i + 1);
    backtrace_symbols_fd(stacks[i] + 1, stackDepths[i] - 1, STDERR_FILENO);
  }
  return n;
}
}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) RecordStack(allocations.fetch_add(1, std::memory_order_relaxed));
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

  StartCounting();
  for (int i = 0; i < 100; ++i) engine.Frame(in, 1.0f / 60);
  EXPECT_EQ(StopCounting(), 0);
}

// Stage 12's six heroes fighting, counted over 100 frames of the battle: Dodid's dash and
// strike, a goblin hurt, Viduzozav's blast with a goblin's death and every effect, sound and
// state change that goes with them.
//
// Warm-up: the stage is played once to its end panel and then replayed, and the count is
// taken in the replay. Some things are made on the first use in a run and kept for the run:
// an effect's template and the pooled copies of it (a pool grows to the most copies ever
// live at once), the pooled sound sources, a picture's size read from its file. Each hero's
// strike is the first use of its own effects, so in a single playing every turn meets some
// of these once. The replay's frames are the steady ones: the same battle with everything
// made before, as every battle after a run's first is. Frames 60 to 160 of the replay's
// battle hold a whole hero turn and the start of the next, not its end: the level's end
// (victory, end panel, analytics, the next ads) happens once a level and makes its panel.
TEST(BattleAllocations, HundredSteadyBattleFrames) {
  std::ifstream in(std::string(GG_SOURCE_DIR) + "/content/solutions/12.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string solution = ss.str();
  const std::string toFight = solution.substr(0, solution.find("fight") + 5);
  const std::string deployment = toFight.substr(toFight.find("pull"));

  EngineConfig config;
  config.contentDir = std::string(GG_SOURCE_DIR) + "/content";
  config.dataFolder = "/nonexistent-gridguard-alloc-test";
  config.echoLog = false;
  HeadlessGame game(std::move(config));
  ScriptRunner& runner = game.runner;
  ASSERT_EQ(runner.RunText(toFight + "\nwait 14\nclick replay\nwait 2\n" + deployment, "solution"), 0);
  for (int i = 0; i < 60; ++i) runner.Step();  // the replay's battle under way: the first strike done
  ASSERT_EQ(GameManager::Instance()->GameState, GameState::BattleTurn);

  StartCounting();
  for (int i = 0; i < 100; ++i) runner.Step();
  const long counted = StopCounting();
  ASSERT_EQ(GameManager::Instance()->GameState, GameState::BattleTurn);
  EXPECT_EQ(counted, 0);
}

}  // namespace
}  // namespace gg
