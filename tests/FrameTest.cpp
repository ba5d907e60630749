// The phase holder, the singleton bases, the effect pool and the loading line.
#include <gtest/gtest.h>

#include "frame/Collaborator.h"
#include "frame/FxPooling.h"
#include "frame/GameManager.h"
#include "frame/LoadingController.h"
#include "frame/SingletonMono.h"
#include "frame/SingletonMonoBehaviour.h"
#include "frame/SingletonMonoDontDestroy.h"

namespace gg {
namespace {

// Its instance goes away when the scene is unloaded, while the one below survives the load. In
// both, value holds the number of the setup run that made the copy, so a test can tell an old copy
// from a new one.
struct SceneSingleton : ComponentT<SceneSingleton, SingletonMono<SceneSingleton>> {
  int value = 0;
};
struct KeptSingleton : ComponentT<KeptSingleton, SingletonMonoDontDestroy<KeptSingleton>> {
  int value = 0;
};
struct Searched : ComponentT<Searched> {};
// The lookup lives in a type of its own because Searched has no singleton base. It finds the
// component by asking the engine, which is why Instance takes one here.
struct SearchedAccess : SingletonMonoBehaviour<Searched> {};

// Boots an in-memory engine into scene "A", which is index 0 because it is added first. "Empty"
// exists so that a test can unload "A" by loading something that creates nothing.
struct FrameFixture : ::testing::Test {
  Engine engine{EngineConfig{}};
  int sceneSetups = 0;
  void SetUp() override {
    engine.trace().KeepInMemory(true);
    engine.scenes().AddToBuild("A", [this](Engine& e) {
      ++sceneSetups;
      e.CreateObject("scene")->AddComponent<SceneSingleton>()->value = sceneSetups;
      // The value is written after AddComponent returns, even for a second copy that gives way to
      // the first. Such a component must therefore stay alive at least until this statement ends.
      e.CreateObject("kept")->AddComponent<KeptSingleton>()->value = sceneSetups;
      e.CreateObject("pool")->AddComponent<FxPooling>();
      e.CreateObject("gm")->AddComponent<GameManager>();
    });
    engine.scenes().AddToBuild("Empty", [](Engine&) {});
    // A load needs a frame before its result can be checked, so a Step follows each load in these
    // tests.
    engine.scenes().LoadScene(0);
    Step();
  }
  // Passes the same input to all n frames, so a pressed key counts as pressed in each of them. Use
  // n = 1 for a single key press.
  void Step(int n = 1, InputFrame in = {}) {
    for (int i = 0; i < n; ++i) engine.Frame(in, 1.0f / 60);
  }
};

TEST_F(FrameFixture, ChangeStateStoresThenActsOrThrows) {
  Step();  // the scene's first frame: Start has run
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  gm->ChangeState(GameState::SpawnHeroes);
  EXPECT_EQ(gm->GameState, GameState::SpawnHeroes) << "the bar is built on the level loaded, not here";
  gm->ChangeState(GameState::HeroesTurn);
  gm->ChangeState(GameState::GameOver);
  EXPECT_EQ(gm->GameState, GameState::GameOver);
  // The new state is stored and traced first, and the throw comes after. A caller that catches the
  // exception finds the manager already in the refused state.
  EXPECT_THROW(gm->ChangeState(GameState::GenerateGrid), std::out_of_range);
  EXPECT_EQ(gm->GameState, GameState::GenerateGrid) << "stored before the failure";
  EXPECT_THROW(gm->ChangeState(GameState(42)), std::out_of_range);
  EXPECT_EQ(int(gm->GameState.value()), 42);

  std::vector<std::string> written;
  for (auto& e : engine.trace().kept())
    if (e["ev"] == "state") written.push_back(e["value"]);
  // Five changes give five entries, the two that threw included. A state without a name is written
  // as its number, hence "42".
  EXPECT_EQ(written, (std::vector<std::string>{"SpawnHeroes", "HeroesTurn", "GameOver", "GenerateGrid", "42"}));
  EXPECT_EQ(engine.time().targetFrameRate, 120);
  EXPECT_EQ(engine.time().sleepTimeout, -1);
}

TEST_F(FrameFixture, SceneSingletonGoesWithItsSceneAndKeptOneStays) {
  SceneSingleton* first = SceneSingleton::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(KeptSingleton::Instance()->value, 1);

  // A second copy in the same scene destroys its own object.
  GameObject* dup = engine.CreateObject("dup");
  // The duplicate is removed with its whole object, so the name "dup" can no longer be found after
  // the next frame. The instance must still be the first copy, not the latest one added.
  dup->AddComponent<SceneSingleton>();
  Step();
  EXPECT_EQ(SceneSingleton::Instance(), first);
  EXPECT_FALSE(engine.Find("dup"));

  engine.scenes().LoadScene("Empty");
  Step();
  EXPECT_EQ(SceneSingleton::Instance(), nullptr) << "its scene was unloaded";
  ASSERT_NE(KeptSingleton::Instance(), nullptr);

  // Loading the scene again brings a second persistent copy: the first one stays.
  engine.scenes().LoadScene("A");
  Step();
  // The second setup run wrote 2 into its own copy, so reading 1 proves that the older copy won.
  // The scene singleton further down reads 2, because its first copy went with the scene.
  EXPECT_EQ(KeptSingleton::Instance()->value, 1);
  EXPECT_EQ(engine.FindObjectsOfType<KeptSingleton>().size(), 1u);
  EXPECT_EQ(SceneSingleton::Instance()->value, 2);
}

// Unlike the collaborator lookups tested below, this access does not remember that it has already
// reported a miss: two failed calls give two log entries.
TEST_F(FrameFixture, SearchingSingletonLogsOnEveryMiss) {
  EXPECT_EQ(SearchedAccess::Instance(engine), nullptr);
  EXPECT_EQ(SearchedAccess::Instance(engine), nullptr);
  int misses = 0;
  for (auto& e : engine.trace().kept())
    if (e["ev"] == "log" && e["text"] == "Searched == null") ++misses;
  EXPECT_EQ(misses, 2);
  Searched* s = engine.CreateObject("s")->AddComponent<Searched>();
  EXPECT_EQ(SearchedAccess::Instance(engine), s);
  // The step lets the destruction finish. After it, a remembered pointer to the component must not
  // be handed out.
  engine.Destroy(s->gameObject());
  Step();
  EXPECT_EQ(SearchedAccess::Instance(engine), nullptr) << "searches again once the found one is gone";
}

// Never attached to an object, so a search for it fails each time.
struct Missing {
  virtual ~Missing() = default;
};

TEST_F(FrameFixture, AMissingCollaboratorIsLoggedOnceNamingIt) {
  engine.scenes().LoadScene("Empty");
  Step();
  ASSERT_EQ(SceneSingleton::Instance(), nullptr);
  // Three rounds of two failing lookups make six misses but two log entries, one per type. The
  // pointer given to Found is null, so the name in the message has to come from its static type.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Found(engine, SceneSingleton::Instance()), nullptr);
    EXPECT_EQ(FindCollaborator<Missing>(engine), nullptr);
  }
  std::vector<std::string> errors;
  for (auto& e : engine.trace().kept())
    if (e["ev"] == "log" && e["level"] == "error") errors.push_back(e["text"]);
  EXPECT_EQ(errors, (std::vector<std::string>{"SceneSingleton == null", "Missing == null"}));

  engine.scenes().LoadScene("A");
  Step();
  EXPECT_NE(Found(engine, SceneSingleton::Instance()), nullptr) << "found again once its scene is back";
}

TEST_F(FrameFixture, PoolReusesSwitchedOffInstances) {
  FxPooling* pool = FxPooling::Instance();
  ASSERT_NE(pool, nullptr);
  GameObject* tpl = engine.CreateTemplate("fx");
  GameObject* a = pool->GetFx(tpl, {1, 2}, 0);
  // The first instance is still switched on, so it counts as busy and the pool has to make
  // another.
  GameObject* b = pool->GetFx(tpl, {1, 2}, 0);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b) << "the first call took the only free instance";
  EXPECT_EQ(pool->InstanceCount(tpl), 2u);
  EXPECT_EQ(a->transform()->position(), (Vec3{1, 2, 0}));
  // Switching an instance off is all it takes to give it back. The next call switches it on again
  // and overwrites both position and rotation, so nothing of its last use shows.
  b->SetActive(false);
  GameObject* c = pool->GetFx(tpl, {5, -3}, 90);
  EXPECT_EQ(c, b);
  EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(c->transform()->position(), (Vec3{5, -3, 0}));
  EXPECT_FLOAT_EQ(c->transform()->rotation(), 90);
  EXPECT_EQ(pool->InstanceCount(tpl), 2u);
}

TEST_F(FrameFixture, SpaceReloadsTheBootScene) {
  InputFrame in;
  in.keysDown = {"space"};
  Step(1, in);
  // This frame carries no key, so one press gives one reload: one setup from the fixture plus one
  // here makes 2.
  Step();
  EXPECT_EQ(sceneSetups, 2);
}

TEST(LoadingLine, DotsAndPercent) {
  AsyncOperation op;
  EXPECT_EQ(LoadingController::FormatLine(1, nullptr), "Loading Data, Please wait!.");
  EXPECT_EQ(LoadingController::FormatLine(3, nullptr), "Loading Data, Please wait!...");
  // The percentage has one decimal, rounded, and a zero decimal is dropped: 0.0449 gives 4.49 and
  // so "4.5%". The float 0.9f lies just below 0.9, so cutting instead of rounding would print
  // 89.9%.
  struct Case { float progress; const char* text; } cases[] = {
      {0.9f, "90%"}, {0.456f, "45.6%"}, {0.0f, "0%"}, {1.0f, "100%"}, {0.3f, "30%"}, {0.0449f, "4.5%"}};
  for (const Case& c : cases) {
    op.progress = c.progress;
    EXPECT_EQ(LoadingController::FormatLine(2, &op), std::string("Loading Data, Please wait!..") + c.text) << c.progress;
  }
}

TEST(LoadingScene, LineCyclesAndSceneHandsOver) {
  Engine engine{EngineConfig{}};
  engine.trace().KeepInMemory(true);
  LoadingController* ctl = nullptr;
  // The pointer is set when the scene is built and dies with it, so it is not used after the
  // handover below.
  engine.scenes().AddToBuild("Loading", [&](Engine& e) { ctl = e.CreateObject("l")->AddComponent<LoadingController>(); });
  engine.scenes().AddToBuild("GamePlay", [](Engine& e) { e.CreateObject("play"); });
  engine.scenes().LoadScene(0);
  auto step = [&](int n) { for (int i = 0; i < n; ++i) engine.Frame({}, 1.0f / 60); };
  step(2);
  EXPECT_EQ(ctl->line(), "Loading Data, Please wait!.");
  // Eighteen frames at 1/60 s are 0.3 s, the time for one more dot. After three dots the line
  // starts again at one.
  step(18);
  EXPECT_EQ(ctl->line(), "Loading Data, Please wait!..");
  step(18);
  EXPECT_EQ(ctl->line(), "Loading Data, Please wait!...");
  step(18);
  EXPECT_EQ(ctl->line(), "Loading Data, Please wait!.");
  step(120);
  EXPECT_TRUE(engine.Find("play"));
  EXPECT_FALSE(engine.scenes().FindLoaded("Loading"));
  EXPECT_EQ(engine.scenes().GetActiveScene().name, "GamePlay");
  std::vector<std::string> order;
  for (auto& e : engine.trace().kept())
    if (e["ev"] == "scene") order.push_back(e["name"].get<std::string>() + " " + e["action"].get<std::string>());
  // The next scene is loaded before the old one is unloaded, so there is no moment without a
  // scene.
  EXPECT_EQ(order, (std::vector<std::string>{"Loading loaded", "GamePlay loaded", "Loading unloaded"}));
}

}  // namespace
}  // namespace gg

namespace gg {
namespace {

// The walk may skip instances known to be busy, but must still return the first free one
// in creation order once something earlier is switched off.
TEST_F(FrameFixture, PoolFindsTheEarliestFreeInstanceAfterSkippingBusyOnes) {
  FxPooling* pool = FxPooling::Instance();
  GameObject* tpl = engine.CreateTemplate("fx");
  std::vector<GameObject*> made;
  for (int i = 0; i < 5; ++i) made.push_back(pool->GetFx(tpl, {0, 0}, 0));
  // Released in the order 3, 1 but expected back as 1, 3: creation order decides, not the order of
  // release.
  made[3]->SetActive(false);
  made[1]->SetActive(false);
  EXPECT_EQ(pool->GetFx(tpl, {0, 0}, 0), made[1]);
  EXPECT_EQ(pool->GetFx(tpl, {0, 0}, 0), made[3]);
  GameObject* sixth = pool->GetFx(tpl, {0, 0}, 0);
  EXPECT_EQ(pool->InstanceCount(tpl), 6u);
  // This instance lies before all those handed out since. A search that remembers how far it got
  // has to move back when an earlier instance is switched off.
  made[0]->SetActive(false);
  EXPECT_EQ(pool->GetFx(tpl, {0, 0}, 0), made[0]);
  EXPECT_NE(sixth, made[0]);
}

}  // namespace
}  // namespace gg

namespace gg {
namespace {

TEST_F(FrameFixture, PoolForgetsTemplatesWhoseInstancesAllWentWithTheirScene) {
  FxPooling* pool = FxPooling::Instance();
  GameObject* tpl = engine.CreateTemplate("fx");
  pool->GetFx(tpl, {0, 0}, 0);
  EXPECT_EQ(pool->entryCount(), 1u);
  engine.scenes().LoadScene("Empty");  // the instance stood in the unloaded scene
  Step();
  ASSERT_EQ(FxPooling::Instance(), pool) << "the pool itself is kept across loads";
  GameObject* other = engine.CreateTemplate("other");
  // The stale entry is checked after a request for a different template. If it had stayed, the
  // count would be 2.
  pool->GetFx(other, {0, 0}, 0);
  EXPECT_EQ(pool->entryCount(), 1u);
  EXPECT_EQ(pool->InstanceCount(tpl), 0u);
}

}  // namespace
}  // namespace gg
