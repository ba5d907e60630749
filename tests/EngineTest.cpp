// The engine's moments, null test, template copies, scenes, routines, delayed calls and
// pointer notices, driven frame by frame without a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"

namespace gg {
namespace {

// Counts the moments it receives.
struct Probe : ComponentT<Probe> {
  // The counts are plain fields, so a copy of the object starts from the counts its original had,
  // not from zero.
  int awake = 0, enable = 0, start = 0, update = 0, late = 0, disable = 0, destroyed = 0;
  int down = 0, over = 0, exit = 0, drag = 0, up = 0;
  // Points at a counter outside the component, because the probe's own count cannot be read once
  // the probe is gone. The target must outlive the probe.
  int* destroyedCounter = nullptr;
  Ref<Probe> buddy;
  ObjRef buddyObject;
  void Awake() override { ++awake; }
  void OnEnable() override { ++enable; }
  void Start() override { ++start; }
  void Update() override { ++update; }
  void LateUpdate() override { ++late; }
  void OnDisable() override { ++disable; }
  void OnDestroy() override {
    ++destroyed;
    if (destroyedCounter) ++*destroyedCounter;
  }
  void OnPointerDown() override { ++down; }
  void OnPointerOver() override { ++over; }
  void OnPointerExit() override { ++exit; }
  void OnPointerDrag() override { ++drag; }
  void OnPointerUp() override { ++up; }
  // Called while an object tree is copied. A handle to something inside the tree is switched to
  // its counterpart in the copy, and one pointing outside is left as it is. A handle field not
  // passed to the map here would go on pointing into the original.
  void RemapRefs(RefRemapper& map) override {
    map(buddy);
    map(buddyObject);
  }
};

// Gives each test a running engine with one empty scene loaded, driven in frames of 1/60 s, so
// waits in seconds can be counted in frames.
struct EngineFixture : ::testing::Test {
  Engine engine{EngineConfig{}};
  void SetUp() override {
    engine.scenes().AddToBuild("Main", [](Engine&) {});
    engine.scenes().LoadScene(0);
    // LoadScene only asks for the load and a frame carries it out, so one frame is spent here
    // before any test creates objects.
    Step();
  }
  // The same input goes to each frame of the run, so a frame flag such as pressedThisFrame would
  // repeat. Pointer tests therefore step one frame at a time.
  void Step(int frames = 1, InputFrame in = {}) {
    for (int i = 0; i < frames; ++i) engine.Frame(in, 1.0f / 60);
  }
};

TEST_F(EngineFixture, MomentsRunInOrderAndPairUp) {
  GameObject* o = engine.CreateObject("probe");
  Probe* p = o->AddComponent<Probe>();
  // Awake and OnEnable have run by the time AddComponent returns on an active object, while Start
  // waits for the next frame and comes before the first Update.
  EXPECT_EQ(p->awake, 1);
  EXPECT_EQ(p->enable, 1);
  EXPECT_EQ(p->start, 0);
  Step();
  EXPECT_EQ(p->start, 1);
  EXPECT_EQ(p->update, 1);
  EXPECT_EQ(p->late, 1);

  o->SetActive(false);
  Step();
  EXPECT_EQ(p->disable, 1);
  EXPECT_EQ(p->update, 1);
  // Switching back on sends OnEnable inside this call, without a frame, and does not repeat Awake.
  o->SetActive(true);
  EXPECT_EQ(p->awake, 1) << "Awake runs once";
  EXPECT_EQ(p->enable, 2);

  // Disabling the component alone also sends OnDisable at once. No frame has run since the object
  // came back, so the update count is still 1 afterwards.
  p->SetEnabled(false);
  EXPECT_EQ(p->disable, 2);
  Step();
  EXPECT_EQ(p->update, 1) << "a disabled component gets no per-frame step";
  EXPECT_EQ(p->start, 1);
}

// Kinds: a tagged base finds its subclasses, a concrete class only itself and its own
// subclasses, an untagged intermediate class is still found; order is attach order.
struct KindBase : ComponentKind<KindBase> {};
struct KindLeaf : ComponentT<KindLeaf, KindBase> {};
// Since no ComponentT names this class, it supplies Clone itself, so that a copy keeps the full
// type and is not cut down to its base.
struct KindUntagged : KindLeaf {
  Component* Clone() const override { return new KindUntagged(*this); }
};
// Completes the chain KindBase, KindLeaf, KindUntagged, KindSubLeaf, with the untagged class in
// the middle, so a lookup has to pass through it in both directions.
struct KindSubLeaf : ComponentT<KindSubLeaf, KindUntagged> {};
struct KindOther : ComponentT<KindOther> {};

TEST_F(EngineFixture, GetComponentFindsEachKindAndItsSubclassesInAttachOrder) {
  GameObject* o = engine.CreateObject("kinds");
  KindOther* other = o->AddComponent<KindOther>();
  KindSubLeaf* sub = o->AddComponent<KindSubLeaf>();
  KindLeaf* leaf = o->AddComponent<KindLeaf>();
  EXPECT_EQ(o->GetComponent<KindBase>(), sub);
  // The subclass was attached before the exact KindLeaf and is returned first: attach order
  // decides, not closeness of type.
  EXPECT_EQ(o->GetComponent<KindLeaf>(), sub);
  EXPECT_EQ(o->GetComponent<KindUntagged>(), sub);
  EXPECT_EQ(o->GetComponent<KindSubLeaf>(), sub);
  EXPECT_EQ(o->GetComponent<KindOther>(), other);
  EXPECT_EQ(o->GetComponents<KindLeaf>(), (std::vector<KindLeaf*>{sub, leaf}));
  // Three components are attached but KindOther does not derive from KindBase, which leaves two.
  EXPECT_EQ(o->GetComponents<KindBase>().size(), 2u);
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(engine.CreateObject("empty")->GetComponent<KindBase>(), nullptr);
}

// Components that have no Update leave the update pass; one added during Update waits a
// frame; one started on an inactive object starts when it is activated.
TEST_F(EngineFixture, UpdatePassesKeepOrderWhenComponentsComeAndGo) {
  // Writes its Start and Update calls to a shared log, so the tests can compare the order across
  // components and not just the counts.
  struct Adder : ComponentT<Adder> {
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool addOnce = false;
    void Start() override { log->push_back("start " + name); }
    void Update() override {
      log->push_back("update " + name);
      if (addOnce) {
        // Cleared before the new component is added. The new one has the flag off by default, so
        // exactly one extra Adder comes from each that was asked.
        addOnce = false;
        Adder* a = gameObject()->AddComponent<Adder>();
        // Setting the log after AddComponent works only because Start is put off to a later frame.
        // A Start run inside AddComponent would use a null log.
        a->log = log;
        a->name = name + "+";
      }
    }
  };
  std::vector<std::string> log;
  auto add = [&](GameObject* o, const std::string& name, bool addOnce = false) {
    Adder* a = o->AddComponent<Adder>();
    a->log = &log;
    a->name = name;
    a->addOnce = addOnce;
    return a;
  };
  GameObject* o = engine.CreateObject("adders");
  GameObject* later = engine.CreateObject("later");
  later->SetActive(false);
  add(o, "a", true);
  // A component without Update sits between the others in attach order, to show that it leaves no
  // trace in the sequence.
  o->AddComponent<KindOther>();
  add(later, "c");
  add(o, "b");
  Step();
  // All Starts of the frame come before its first Update, and the Adder created during "update a"
  // takes no part until the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"start a", "start b", "update a", "update b"}));
  log.clear();
  later->SetActive(true);
  Step();
  // Updates follow attach order, not the order of activation: c was attached before b, so it steps
  // before b although it came alive a frame later. The Adder made last, a+, steps last.
  EXPECT_EQ(log, (std::vector<std::string>{"start c", "start a+", "update a", "update c", "update b", "update a+"}));
}

// Which moments a class leaves at the default is read from its declarations: a moment
// declared by any class between it and Component reaches it, and Start with it.
struct CountingBase : ComponentKind<CountingBase> {
  int starts = 0, updates = 0;
  void Start() override { ++starts; }
  void Update() override { ++updates; }
};
// Declares no moment of its own, so its counts move only if the engine sees the ones declared by
// its base.
struct CountingLeaf : ComponentT<CountingLeaf, CountingBase> {};
struct LateOnly : ComponentT<LateOnly> {
  int late = 0;
  void LateUpdate() override { ++late; }
};
struct FixedOnly : ComponentT<FixedOnly> {
  int fixed = 0;
  void FixedUpdate() override { ++fixed; }
};
// Derived from a ComponentT class without ComponentT of its own.
struct UpdatingUntagged : KindOther {
  int updates = 0;
  // As with KindUntagged, the class has to copy itself, or a copy would lose its Update.
  Component* Clone() const override { return new UpdatingUntagged(*this); }
  void Update() override { ++updates; }
};

TEST_F(EngineFixture, MomentsReachTheClassesThatDeclareOrInheritThem) {
  GameObject* o = engine.CreateObject("moments");
  auto* leaf = o->AddComponent<CountingLeaf>();
  auto* late = o->AddComponent<LateOnly>();
  auto* fixed = o->AddComponent<FixedOnly>();
  KindOther* idle = o->AddComponent<KindOther>();
  idle->SetUpdateWanted(true);  // a class without Update never gets it, whatever it asks
  auto* untagged = o->AddComponent<UpdatingUntagged>();
  Step(3);
  EXPECT_EQ(untagged->updates, 3);
  EXPECT_EQ(leaf->starts, 1);
  EXPECT_EQ(leaf->updates, 3);
  EXPECT_EQ(late->late, 3);
  // Fixed steps need not match frames one for one, so only a lower bound is checked for the three
  // frames, where the per-frame counts must be exactly 3.
  EXPECT_GE(fixed->fixed, 2);
  // A copy (its counts copied at 3) learns the same of its class.
  GameObject* copy = engine.Instantiate(o, nullptr);
  Step();
  // Three counts carried over plus one frame of its own. A copy left out of the update pass would
  // still read 3.
  EXPECT_EQ(copy->GetComponent<CountingLeaf>()->updates, 4);
  EXPECT_EQ(copy->GetComponent<LateOnly>()->late, 4);
}

TEST_F(EngineFixture, InactiveParentDefersAwakeUntilActivated) {
  GameObject* parent = engine.CreateObject("parent");
  parent->SetActive(false);
  GameObject* child = engine.CreateObject("child", parent);
  Probe* p = child->AddComponent<Probe>();
  // The child's own switch is on. It counts as inactive only through its parent, and that is
  // enough to hold back Awake at AddComponent.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(p->awake, 0);
  // Activating the parent runs the child's Awake and OnEnable within this call, with no frame in
  // between.
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(p->awake, 1);
  EXPECT_EQ(p->enable, 1);
}

TEST_F(EngineFixture, DestroyTakesEffectAtEndOfFrameWithChildren) {
  GameObject* parent = engine.CreateObject("parent");
  GameObject* child = engine.CreateObject("child", parent);
  int destroyed = 0;
  Probe* pc = child->AddComponent<Probe>();
  pc->destroyedCounter = &destroyed;
  Ref<Probe> ref = pc;
  ObjRef parentRef = parent;
  // Only the parent is named, and its child goes with it. Until the frame ends both stay usable,
  // after which the raw pointers must not be touched and only the handles may be asked.
  engine.Destroy(parent);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(parentRef);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(destroyed, 1);
  // A new object may reuse the slot; the old handle must still read as absent.
  GameObject* again = engine.CreateObject("again");
  again->AddComponent<Probe>();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(parentRef);
}

TEST_F(EngineFixture, CopiesAreDeepAndReferencesPointIntoTheCopy) {
  GameObject* tpl = engine.CreateTemplate("tpl");
  tpl->SetTag("Hero");
  tpl->SetLayer(5);
  Probe* root = tpl->AddComponent<Probe>();
  // Created under the template, the child becomes part of it and of what Instantiate copies.
  GameObject* childTpl = engine.CreateObject("child", tpl);
  childTpl->transform()->SetLocalPosition({0, 0.5f, 0});
  Probe* childProbe = childTpl->AddComponent<Probe>();
  // The root's two handles point inside the tree and the child's points outside it, so both
  // outcomes of the remapping are checked in one copy.
  root->buddy = childProbe;
  root->buddyObject = childTpl;
  GameObject* outside = engine.CreateObject("outside");
  Probe* outsideProbe = outside->AddComponent<Probe>();
  childProbe->buddy = outsideProbe;
  EXPECT_EQ(root->awake, 0) << "templates never come alive";

  GameObject* copy = engine.Instantiate(tpl, {3, 4, 0}, 90);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->tag(), "Hero");
  EXPECT_EQ(copy->layer(), 5);
  Probe* cr = copy->GetComponent<Probe>();
  ASSERT_NE(cr, nullptr);
  EXPECT_NE(cr, root);
  EXPECT_EQ(cr->awake, 1);
  EXPECT_EQ(cr->enable, 1);
  Probe* cc = copy->GetComponentInChildren<Probe>(true);
  EXPECT_EQ(cc, cr) << "the root comes first";
  ASSERT_EQ(copy->children().size(), 1u);
  Probe* copiedChild = copy->children()[0]->GetComponent<Probe>();
  EXPECT_EQ(cr->buddy.get(), copiedChild);
  EXPECT_EQ(cr->buddyObject.get(), copy->children()[0]);
  EXPECT_EQ(copiedChild->buddy.get(), outsideProbe) << "references outside the tree stay";
  // Positive angles turn counter-clockwise: the child's offset (0, 0.5) becomes (-0.5, 0), and
  // added to (3, 4) that gives (2.5, 4).
  Vec3 pos = copy->children()[0]->transform()->position();
  EXPECT_NEAR(pos.x, 2.5f, 1e-5);  // (0, 0.5) turned by 90 degrees, from (3, 4)
  EXPECT_NEAR(pos.y, 4.0f, 1e-5);
}

// Only live components stand in the frame's lists, yet one switched on during a pass gets
// its step in that same pass when its place (attach order) is still ahead, as if it had been
// listed all along; one behind waits a frame. A component that wants no Update gets none
// until it asks again, then at its own place.
TEST_F(EngineFixture, ComponentsSwitchedOnDuringAPassKeepTheirPlace) {
  struct Stepper : ComponentT<Stepper> {
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::vector<ObjRef> wake;  // switched on by this one's Update, once
    void Update() override {
      log->push_back(name);
      // The targets are held as handles, so an object destroyed in the meantime reads as null and
      // is passed over.
      for (ObjRef& o : wake)
        if (GameObject* g = o.get()) g->SetActive(true);
      wake.clear();
    }
  };
  std::vector<std::string> log;
  std::vector<Stepper*> steps;
  for (const char* name : {"a", "b", "c", "d"}) {
    Stepper* s = engine.CreateObject(name)->AddComponent<Stepper>();
    s->log = &log;
    s->name = name;
    steps.push_back(s);
  }
  // This frame takes care of the first steps, so the later logs show only the switching under
  // test.
  Step();
  steps[1]->gameObject()->SetActive(false);
  steps[3]->gameObject()->SetActive(false);
  Step();
  log.clear();
  // During its Update c wakes b, whose place has already been passed, and d, which is still ahead.
  // So d steps in this same pass and b first appears in the next.
  steps[2]->wake = {steps[1]->gameObject(), steps[3]->gameObject()};
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
  log.clear();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));

  log.clear();
  // Both components stay enabled and only their Update is turned off, which leaves a and c in each
  // of the two frames.
  steps[1]->SetUpdateWanted(false);
  steps[3]->SetUpdateWanted(false);
  Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "a", "c"}));
  log.clear();
  // Asked for in reverse order, d before b, to show that the place in the pass comes from
  // attaching and not from the order of asking.
  steps[3]->SetUpdateWanted(true);
  steps[1]->SetUpdateWanted(true);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(EngineFixture, RoutinesWaitAndStopWithTheirObject) {
  struct Runner : ComponentT<Runner> {};
  GameObject* o = engine.CreateObject("runner");
  Runner* r = o->AddComponent<Runner>();
  std::vector<std::string> log;
  bool flag = false;
  // The lambda takes everything as parameters and captures nothing, because parameters are copied
  // into the coroutine's frame while captures stay in the lambda object. The log, flag and engine
  // it points to must still outlive the routine.
  auto body = [](std::vector<std::string>* log, bool* flag, Engine* e) -> Routine {
    log->push_back("begin");
    co_await NextFrame{};
    log->push_back("frame " + std::to_string(e->time().frameCount));
    co_await WaitSeconds{0.5f};
    log->push_back("seconds");
    co_await WaitUntil{[flag] { return *flag; }};
    log->push_back("until");
  };
  long f0 = engine.time().frameCount;
  RoutineId id = r->StartRoutine(body(&log, &flag, &engine));
  ASSERT_EQ(log.size(), 1u) << "runs synchronously to its first wait";
  Step();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "frame " + std::to_string(f0 + 1));
  Step(28);  // 29 frames after the wait began: 0.483 s
  EXPECT_EQ(log.size(), 2u);
  // Two more frames complete the half second. The flag is still false, so the routine stops again
  // at its last wait and the log stays at three entries.
  Step(2);
  EXPECT_EQ(log.size(), 3u);
  Step(3);
  EXPECT_EQ(log.size(), 3u);
  flag = true;
  Step();
  EXPECT_EQ(log.back(), "until");
  EXPECT_FALSE(engine.IsRoutineRunning(id));

  // Deactivation stops every routine of the object.
  flag = false;
  log.clear();
  id = r->StartRoutine(body(&log, &flag, &engine));
  EXPECT_TRUE(engine.IsRoutineRunning(id));
  // The routine ends inside this call, before any frame runs. The five frames that follow add
  // nothing, so the log holds only the "begin" written when it was started.
  o->SetActive(false);
  EXPECT_FALSE(engine.IsRoutineRunning(id));
  Step(5);
  EXPECT_EQ(log.size(), 1u);
  o->SetActive(true);
  // Switching the object on again did not revive the old routine, so this one is started afresh.
  // Its "begin" is the second entry, and stopping it at once leaves the log at two.
  id = r->StartRoutine(body(&log, &flag, &engine));
  r->StopRoutine(id);
  Step(2);
  EXPECT_EQ(log.size(), 2u) << "a stopped routine does not resume";
}

TEST_F(EngineFixture, DelayedCallsRunOnceAndCanBeCancelled) {
  GameObject* o = engine.CreateObject("o");
  Probe* p = o->AddComponent<Probe>();
  int a = 0, b = 0;
  p->Invoke("A", 0.1f, [&] { ++a; });
  p->Invoke("B", 0.1f, [&] { ++b; });
  EXPECT_TRUE(p->IsInvoking("A"));
  // Cancelling goes by name, so A, due at the same time, is not affected.
  p->CancelInvoke("B");
  // Five frames make 0.083 s, short of the 0.1 s delay, and two more make 0.117 s. Checking on
  // either side of the sixth frame avoids depending on float rounding.
  Step(5);
  EXPECT_EQ(a, 0);
  Step(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  Step(10);
  EXPECT_EQ(a, 1);
}

TEST(EngineScenes, SingleAdditiveAsyncAndKeptObjects) {
  Engine engine{EngineConfig{}};
  // Turned on before the first load, since the event counts at the end include it.
  engine.trace().KeepInMemory(true);
  int built = 0;
  engine.scenes().AddToBuild("Boot", [&](Engine& e) { e.CreateObject("boot"); });
  engine.scenes().AddToBuild("Play", [&](Engine& e) {
    ++built;
    e.CreateObject("play")->AddComponent<Probe>();
  });
  auto step = [&](int n = 1) { for (int i = 0; i < n; ++i) engine.Frame({}, 1.0f / 60); };
  engine.scenes().LoadScene("Boot");
  step();
  ASSERT_TRUE(engine.Find("boot"));
  GameObject* keep = engine.CreateObject("keep");
  engine.DontDestroyOnLoad(keep);

  auto op = engine.scenes().LoadSceneAsync("Play", LoadSceneMode::Additive);
  // Set before any frame runs, or the scene would be activated. While it is off the load waits at
  // progress 0.9 and the scene's builder is not called, however many frames pass.
  op->allowSceneActivation = false;
  step(5);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(built, 0);
  op->allowSceneActivation = true;
  step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(engine.Find("boot"));
  Probe* p = engine.FindObjectOfType<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->awake, 1);
  EXPECT_EQ(engine.scenes().GetActiveScene().name, "Boot") << "an additive load leaves the active scene";

  // The request is carried out by the next frame. Boot was the active scene, so with it gone the
  // one still loaded, Play, takes over that role.
  auto unload = engine.scenes().UnloadSceneAsync("Boot");
  step();
  EXPECT_TRUE(unload->isDone);
  EXPECT_FALSE(engine.Find("boot"));
  EXPECT_EQ(engine.scenes().GetActiveScene().name, "Play");

  Ref<Probe> ref = p;
  // Index 0 is Boot, the first scene added to the build. Loading it in the default mode removes
  // Play and everything made in it.
  engine.scenes().LoadScene(0);
  step();
  EXPECT_FALSE(ref) << "a single load replaces the loaded scenes";
  EXPECT_TRUE(engine.Find("keep")) << "kept objects survive";
  int loadedEvents = 0, unloadedEvents = 0;
  for (auto& e : engine.trace().kept()) {
    if (e["ev"] == "scene" && e["action"] == "loaded") ++loadedEvents;
    if (e["ev"] == "scene" && e["action"] == "unloaded") ++unloadedEvents;
  }
  // Loaded are Boot, Play and Boot again. Unloaded are Boot, on request, and Play, replaced by the
  // last load.
  EXPECT_EQ(loadedEvents, 3);
  EXPECT_EQ(unloadedEvents, 2);
  // A name that was not added to the build is refused through the return value.
  EXPECT_FALSE(engine.scenes().LoadScene("Nope"));
}

TEST_F(EngineFixture, PointerNoticesGoToTheBoxUnderThePointer) {
  GameObject* camObj = engine.CreateObject("cam");
  camObj->SetTag("MainCamera");
  Camera* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 5;
  engine.SetScreenSize(100, 200);
  // World x spans [-2.5, 2.5] and y [-5, 5]: 20 pixels per unit.
  GameObject* box = engine.CreateObject("box");
  box->transform()->SetPosition({1, 1, 0});
  box->AddComponent<BoxCollider2D>();
  Probe* p = box->AddComponent<Probe>();
  GameObject* ignored = engine.CreateObject("ignored");
  // Objects on layer 2 are passed over by the pointer even though this one has a collider like the
  // other box.
  ignored->SetLayer(2);
  ignored->transform()->SetPosition({-1, 1, 0});
  ignored->AddComponent<BoxCollider2D>();
  Probe* q = ignored->AddComponent<Probe>();

  InputFrame in;
  in.hasPointer = true;
  in.screenW = 100;
  in.screenH = 200;
  // Pixels count from the lower left with the camera at the screen's centre: (70 - 50) / 20 = 1
  // and (120 - 100) / 20 = 1.
  in.pointerX = 70;  // world (1, 1)
  in.pointerY = 120;
  Step(1, in);
  EXPECT_EQ(p->over, 1);
  in.pressedThisFrame = in.buttonDown = true;
  Step(1, in);
  EXPECT_EQ(p->down, 1);
  // The frame flags have to be cleared by hand, since the same input record is reused and would
  // report a second press.
  in.pressedThisFrame = false;
  // This is world x -2, away from the box at 1. The box gets its exit notice and still receives
  // the drag, because the press began on it.
  in.pointerX = 10;  // off the box, still held
  Step(1, in);
  EXPECT_EQ(p->exit, 1);
  EXPECT_EQ(p->drag, 1);
  in.buttonDown = false;
  in.releasedThisFrame = true;
  Step(1, in);
  EXPECT_EQ(p->up, 1) << "release goes to the box that was pressed";
  in.releasedThisFrame = false;
  // World x is (30 - 50) / 20 = -1 with y still at 1, the centre of the ignored box.
  in.pointerX = 30;  // over the layer-2 box
  Step(1, in);
  EXPECT_EQ(q->over, 0);
}

TEST(Clock, ParsesIsoTimes) {
  int64_t utc = 0;
  int off = 0;
  ASSERT_TRUE(Clock::ParseIso8601("2026-12-23T21:15:30", &utc, &off));
  EXPECT_EQ(utc, 1798060530);
  EXPECT_EQ(off, 0);
  // The text gives local time, so UTC is the same reading minus the offset: 21:15:30 at +02:00 is
  // 19:15:30 UTC, 7200 seconds less.
  ASSERT_TRUE(Clock::ParseIso8601("2026-12-23T21:15:30+02:00", &utc, &off));
  EXPECT_EQ(utc, 1798060530 - 7200);
  EXPECT_EQ(off, 7200);
  EXPECT_FALSE(Clock::ParseIso8601("yesterday", &utc, &off));
}

TEST(Clock, FollowingTheSystemClockTakesTheSystemsZoneOffset) {
  const char* before = std::getenv("TZ");
  // Copied before the variable is changed, since setenv may invalidate the text getenv returned.
  // Afterwards the old pointer only tells whether TZ was set at all.
  const std::string saved = before ? before : "";
  ::setenv("TZ", "GRD-2", 1);  // two hours east of UTC, no daylight saving
  ::tzset();
  Clock clock;
  clock.FollowSystemClock(true);
  EXPECT_EQ(clock.localOffsetSeconds(), 7200);
  // The two readings are taken one after the other and may fall on either side of a full second,
  // hence the tolerance of 1.
  EXPECT_NEAR(clock.LocalNow() - clock.UtcNow(), 7200, 1);
  clock.Set(1798060530, -3600);  // a set start keeps its own offset
  EXPECT_EQ(clock.LocalNow() - clock.UtcNow(), -3600);
  // The zone belongs to the whole process, so later tests would inherit it. A TZ that was absent
  // is removed again, since an empty one is not the same as none. Only EXPECT checks come before
  // this, so a failed one does not skip the restoring.
  if (before) ::setenv("TZ", saved.c_str(), 1);
  else ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
}  // namespace gg

namespace gg {
namespace {

// A wait condition that owns what it tests (a shared_ptr capture) must be destroyed once.
TEST_F(EngineFixture, WaitUntilOwningItsStateIsSafe) {
  struct Holder : ComponentT<Holder> {};
  Holder* h = engine.CreateObject("h")->AddComponent<Holder>();
  auto flag = std::make_shared<bool>(false);
  int resumed = 0;
  auto body = [](std::shared_ptr<bool> f, int* resumed) -> Routine {
    // The condition is a named lambda with its own share of the flag, so passing it to WaitUntil
    // makes a further copy that also has to be released.
    auto ready = [f] { return *f; };
    co_await WaitUntil{ready};
    ++*resumed;
  };
  h->StartRoutine(body(flag, &resumed));
  Step(2);
  *flag = true;
  Step();
  EXPECT_EQ(resumed, 1);
  // Only the test's own pointer is left, so the parameter, the lambda and the wait each gave up
  // their share when the routine ended. A leaked copy would show as a higher count.
  EXPECT_EQ(flag.use_count(), 1);
}

}  // namespace
}  // namespace gg

namespace gg {
namespace {

TEST_F(EngineFixture, MainCameraIsTheTaggedLiveOneElseTheFirstLive) {
  EXPECT_EQ(engine.mainCamera(), nullptr);
  Camera* plain = engine.CreateObject("plain")->AddComponent<Camera>();
  // With no tagged camera present, an untagged one serves.
  EXPECT_EQ(engine.mainCamera(), plain);
  GameObject* tagged = engine.CreateObject("tagged");
  tagged->SetTag("MainCamera");
  Camera* main = tagged->AddComponent<Camera>();
  EXPECT_EQ(engine.mainCamera(), main);
  main->SetEnabled(false);
  EXPECT_EQ(engine.mainCamera(), plain) << "a disabled camera is not used";
  // Enabled again first, so that the next check depends on the inactive object alone.
  main->SetEnabled(true);
  tagged->SetActive(false);
  EXPECT_EQ(engine.mainCamera(), plain) << "nor one on an inactive object";
  // Brought back into use before it is destroyed, so the fallback at the end is due to the
  // destruction and not to the earlier deactivation.
  tagged->SetActive(true);
  engine.Destroy(tagged);
  Step();
  EXPECT_EQ(engine.mainCamera(), plain);
}

}  // namespace
}  // namespace gg

namespace gg {
namespace {

TEST(EngineScenes, TemplatesMadeByASceneGoWithItOthersLastTheRun) {
  Engine engine{EngineConfig{}};
  ObjRef made;
  // Each build of A overwrites this handle, while a load of B leaves it holding the last template
  // A made.
  engine.scenes().AddToBuild("A", [&](Engine& e) { made = e.CreateTemplate("scene template"); });
  engine.scenes().AddToBuild("B", [](Engine&) {});
  // Made outside a scene's builder, so no scene owns it and no load takes it away.
  ObjRef lasting = engine.CreateTemplate("run template");
  engine.scenes().LoadScene("A");
  engine.Frame({}, 1.0f / 60);
  ASSERT_TRUE(made);
  // Keeps a handle to the first template, because the reload puts the new one into the same
  // variable.
  ObjRef first = made;
  engine.scenes().LoadScene("A");  // a reload makes its templates anew
  engine.Frame({}, 1.0f / 60);
  EXPECT_FALSE(first);
  EXPECT_TRUE(made);
  engine.scenes().LoadScene("B");
  engine.Frame({}, 1.0f / 60);
  EXPECT_FALSE(made);
  EXPECT_TRUE(lasting);
}

}  // namespace
}  // namespace gg
