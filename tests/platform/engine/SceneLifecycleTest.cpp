/*
 * Pins down the life of scene objects and components: the order of creation callbacks, activation
 * through parents, destruction at the end of the frame, instantiation, lookups and reparenting.
 * Probe and its subclasses write each callback to the global gLog, and the tests compare that log
 * after start-up, a step or a direct change. Some effects are immediate, such as waking on
 * SetActive, while others need a Step, such as Start or the removal of a destroyed object; the
 * placing of Step calls between checks is therefore part of what is tested. Logs are sorted first
 * where the order among objects is left open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ClaimInstance.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/MainThreadQueue.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

// Outlives the scenes. The Lifecycle fixture empties it before each test; within a test it is
// cleared by hand between stages.
std::vector<std::string> gLog;

// Logs every lifecycle step as "<tag>.<step>".
class Probe : public Component {
  public:
    explicit Probe(std::string tag = "") : tag_(std::move(tag)) {}
    void Awake() override { gLog.push_back(tag_ + ".Awake"); }
    void OnEnable() override { gLog.push_back(tag_ + ".OnEnable"); }
    void Start() override { gLog.push_back(tag_ + ".Start"); }
    void Update() override { gLog.push_back(tag_ + ".Update"); }
    void OnDisable() override { gLog.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { gLog.push_back(tag_ + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { gLog.push_back(tag_ + (p ? ".Pause" : ".Resume")); }
    void OnApplicationFocus(bool f) override { gLog.push_back(tag_ + (f ? ".Focus" : ".Blur")); }
    void OnApplicationQuit() override { gLog.push_back(tag_ + ".Quit"); }

  protected:
    std::string tag_;
};

// Creation order is declared by component type, so three types are needed that differ in nothing
// but type and tag.
class First : public Probe {
  public:
    First() : Probe("First") {}
};
class Second : public Probe {
  public:
    Second() : Probe("Second") {}
};
class Third : public Probe {
  public:
    Third() : Probe("Third") {}
};

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { gLog.clear(); }
    SceneHarness h;
};

TEST_F(Lifecycle, CreationStepsFollowDeclaredOrderThenAllStartsBeforeFirstFrame) {
    h.scene().SetCreationOrder<First>(0);
    h.scene().SetCreationOrder<Second>(1);
    h.scene().SetCreationOrder<Third>(2);
    // Objects are created in the reverse of the declared order, so the creation sequence cannot
    // produce the expected log by accident.
    h.Create("C")->AddComponent<Third>();
    h.Create("B")->AddComponent<Second>();
    h.Create("A")->AddComponent<First>();
    EXPECT_TRUE(gLog.empty()) << "nothing runs before start-up";
    h.Start();
    const std::vector<std::string> startUp = {"First.Awake",     "First.OnEnable", "Second.Awake",
                                              "Second.OnEnable", "Third.Awake",    "Third.OnEnable",
                                              "Third.Start",     "Second.Start",   "First.Start"};
    // Start steps may run in any order, but all after every creation step.
    ASSERT_EQ(gLog.size(), startUp.size());
    // The first six entries must match exactly. For the last three just the ".Start" ending is
    // checked, so their listed order carries no meaning.
    EXPECT_EQ(std::vector<std::string>(gLog.begin(), gLog.begin() + 6),
              std::vector<std::string>(startUp.begin(), startUp.begin() + 6));
    for (int i = 6; i < 9; ++i) EXPECT_NE(gLog[i].find(".Start"), std::string::npos) << gLog[i];
    gLog.clear();
    h.Step();
    EXPECT_EQ(gLog.size(), 3u);
    for (auto& line : gLog) EXPECT_NE(line.find(".Update"), std::string::npos) << line;
}

class Manager : public Component {
  public:
    // Static, so it survives the scene; the claim must be given up when its holder is destroyed or
    // the next scene could not win it.
    static Manager* Instance;
    bool won = false;
    void Awake() override { won = ClaimInstance(Instance, this); }
};
Manager* Manager::Instance = nullptr;

TEST(InstanceClaim, FirstInstanceWinsAndIsReleasedWithItsScene) {
    Manager* first;
    Manager* second;
    {
        SceneHarness h;
        first = h.Create("One")->AddComponent<Manager>();
        second = h.Create("Two")->AddComponent<Manager>();
        h.Start();
        EXPECT_TRUE(first->won);
        EXPECT_FALSE(second->won);
        EXPECT_EQ(Manager::Instance, first);
        // Destroying the winner frees the slot; the loser does not take it back by itself.
        h.scene().Destroy(&first->gameObject());
        // The slot is freed when the object really goes, at the end of this frame, and not at the
        // call to Destroy.
        h.Step();
        EXPECT_EQ(Manager::Instance, nullptr);
        Manager* third = h.Create("Three")->AddComponent<Manager>();
        EXPECT_TRUE(third->won) << "a component added after start claims at once";
        EXPECT_EQ(Manager::Instance, third);
    }
    EXPECT_EQ(Manager::Instance, nullptr) << "a finished scene leaves no stale instance";
    // A second scene in the same process sees the same static pointer and has to find it empty.
    SceneHarness next;
    Manager* fresh = next.Create("Again")->AddComponent<Manager>();
    next.Start();
    EXPECT_TRUE(fresh->won);
}

TEST_F(Lifecycle, ComponentOnInactiveObjectIsCreatedWhenFirstActivated) {
    SceneObject* parent = h.Create("Panel");
    SceneObject* child = h.Create("Panel/Row");
    child->AddComponent<Probe>("Row");
    // Deactivated before start-up. The child keeps its own flag, and activeInHierarchy combines it
    // with the parent's, so the child is off without having been switched off.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    h.Start();
    h.Step(2);
    EXPECT_TRUE(gLog.empty());

    parent->SetActive(true);
    // Waking happens inside SetActive, before any step. Start is left to the next frame, where it
    // runs ahead of the first Update.
    EXPECT_EQ(gLog, (std::vector<std::string>{"Row.Awake", "Row.OnEnable"}));
    gLog.clear();
    h.Step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"Row.Start", "Row.Update"}));

    gLog.clear();
    parent->SetActive(false);
    h.Step();
    parent->SetActive(true);
    h.Step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"Row.OnDisable", "Row.OnEnable", "Row.Update"}))
        << "creation and start run once; no update while inactive";
}

// A popup row that brings itself to the front when shown, and to the back when hidden.
class FrontOnShow : public Probe {
  public:
    FrontOnShow() : Probe("Front") {}
    // Moves this row among its siblings while the panel is activating them. With rows A, B, C, a
    // walk by index would see A move to the end, find C at index 1 and never wake B.
    void OnEnable() override {
        Probe::OnEnable();
        gameObject().SetAsLastSibling();
    }
    void OnDisable() override {
        Probe::OnDisable();
        gameObject().SetAsFirstSibling();
    }
};

TEST_F(Lifecycle, SiblingsReorderedByACallbackAreAllActivatedAndDeactivated) {
    SceneObject* panel = h.Create("Panel");
    h.Create("Panel/A")->AddComponent<FrontOnShow>();
    h.Create("Panel/B")->AddComponent<Probe>("B");
    h.Create("Panel/C")->AddComponent<Probe>("C");
    panel->SetActive(false);
    h.Start();
    gLog.clear();

    panel->SetActive(true);
    std::vector<std::string> sorted = gLog;
    // The reordering makes the visiting order unimportant; what matters is that each row was
    // reached once.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable",
                                                "Front.Awake", "Front.OnEnable"}));
    gLog.clear();
    panel->SetActive(false);
    sorted = gLog;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"B.OnDisable", "C.OnDisable", "Front.OnDisable"}));
    gLog.clear();
    h.Step();
    EXPECT_TRUE(gLog.empty()) << "nothing updates under an inactive panel";
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdateAndStartsWhenEnabled) {
    Probe* p = h.Create("A")->AddComponent<Probe>("A");
    p->SetEnabled(false);
    // Awake does not depend on the enabled flag, but OnEnable, Start and Update do. They follow in
    // that order once the component is enabled.
    h.Step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"A.Awake"}));
    gLog.clear();
    p->SetEnabled(true);
    h.Step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"A.OnEnable", "A.Start", "A.Update"}));
}

// Destroys a target during its update and records what it sees of it afterwards in the frame.
class Destroyer : public Component {
  public:
    SceneObject* target = nullptr;
    bool sawTargetMarked = false;
    // Acts once per target. Straight after Destroy the object is marked, yet its child can still
    // be found by path. The pointer is then cleared, because the next frame would find the object
    // freed.
    void Update() override {
        if (!target) return;
        Destroy(target);
        sawTargetMarked = target->isDestroyed() && scene().Find("Doomed/Child") != nullptr;
        target = nullptr;
    }
};

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameWithChildren) {
    SceneObject* doomed = h.Create("Doomed");
    h.Create("Doomed/Child")->AddComponent<Probe>("Child");
    doomed->AddComponent<Probe>("Doomed");
    auto* destroyer = h.Create("Destroyer")->AddComponent<Destroyer>();
    h.Step();
    destroyer->target = doomed;
    gLog.clear();
    h.Step();
    EXPECT_TRUE(destroyer->sawTargetMarked) << "the object stays readable until the end of the frame";
    EXPECT_EQ(h.scene().Find("Doomed"), nullptr);
    std::vector<std::string> sorted = gLog;
    std::sort(sorted.begin(), sorted.end());
    // Both doomed components updated in the frame that destroyed them, so the mark does not cut
    // the current round of updates short. The child got the same treatment without being named in
    // the call.
    EXPECT_EQ(sorted, (std::vector<std::string>{"Child.OnDestroy", "Child.OnDisable", "Child.Update",
                                                "Doomed.OnDestroy", "Doomed.OnDisable", "Doomed.Update"}))
        << "updates still ran this frame; disable and destroy once each";
}

TEST_F(Lifecycle, WhatJoinsADyingObjectGoesWithItWithoutLeftoverTimers) {
    SceneObject* templ = h.Create("Template");
    templ->AddComponent<Probe>("Copy");
    templ->SetActive(false);
    SceneObject* mover = h.Create("Mover");
    mover->AddComponent<Probe>("Moved");
    struct Case {
        const char* name;
        // Attaches something to an object already marked for destruction and returns the component
        // that joined. It is a std::function because some cases capture the template, the mover or
        // the fixture.
        std::function<Component*(SceneObject& doomed)> join;
    };
    const Case cases[] = {
        {"component on the object", [](SceneObject& d) { return d.AddComponent<Probe>("Added"); }},
        {"new child",
         [this](SceneObject& d) { return h.scene().CreateObject("New", &d)->AddComponent<Probe>("New"); }},
        {"instantiated child",
         [&](SceneObject& d) {
             SceneObject* copy = h.scene().Instantiate(*templ, &d);
             // The template is inactive and the copy inherits that, so it has to be switched on to
             // wake.
             copy->SetActive(true);
             return copy->GetComponent<Probe>();
         }},
        {"moved child",
         [&](SceneObject& d) {
             // The mover is destroyed together with its new parent, so this case can run just
             // once.
             mover->SetParent(&d);
             return mover->GetComponent<Probe>();
         }},
    };
    for (const Case& c : cases) {
        SceneObject* doomed = h.Create("Doomed");
        // Lets the object live through a normal frame before it is destroyed.
        h.Step();
        h.scene().Destroy(doomed);
        Component* joined = c.join(*doomed);
        ASSERT_NE(joined, nullptr) << c.name;
        // The mark is passed on at the moment of joining, not at the end of the frame.
        EXPECT_TRUE(joined->isDestroyed()) << c.name;
        int fired = 0;
        // Due after the end of the frame, when the component is gone.
        joined->Invoke("late", 0.75f, [&fired] { ++fired; });
        // The first step ends at 0.5 seconds and frees the component; the timer would fall due at
        // 0.75, within the second. It must have been cancelled by then, so nothing fires and none
        // is left pending.
        h.Step(3, 0.5f);
        EXPECT_EQ(h.scene().Find("Doomed"), nullptr) << c.name;
        EXPECT_EQ(fired, 0) << c.name;
        EXPECT_EQ(h.scene().timers().PendingCount(), 0u) << c.name;
    }
}

TEST_F(Lifecycle, ChildTakenOutOfADyingParentIsStillDestroyed) {
    SceneObject* doomed = h.Create("Doomed");
    SceneObject* child = h.Create("Doomed/Child");
    child->AddComponent<Probe>("Child");
    h.Step();
    gLog.clear();
    // Marks the child along with the parent. Moving it out afterwards changes its path to "Child"
    // but does not lift the mark.
    h.scene().Destroy(doomed);
    child->SetParent(nullptr);
    EXPECT_TRUE(child->isDestroyed());
    h.Step();
    EXPECT_EQ(h.scene().Find("Doomed"), nullptr);
    EXPECT_EQ(h.scene().Find("Child"), nullptr) << "moved out, but freed all the same";
    EXPECT_EQ(gLog, (std::vector<std::string>{"Child.OnDisable", "Child.OnDestroy"}));
}

class SelfRemover : public Probe {
  public:
    SelfRemover() : Probe("Self") {}
    // Replaces Probe's version without calling it, so no ".Start" is logged. RemoveSelf marks the
    // component alone: the object stays, with a component count of 0 after the frame.
    void Start() override { RemoveSelf(); }
};

TEST_F(Lifecycle, ComponentRemovesItselfAtEndOfFrame) {
    SceneObject* obj = h.Create("A");
    obj->AddComponent<SelfRemover>();
    h.Start();
    ASSERT_NE(obj->GetComponent<SelfRemover>(), nullptr) << "still there until the end of the frame";
    EXPECT_TRUE(obj->GetComponent<SelfRemover>()->isDestroyed());
    h.Step();
    EXPECT_EQ(obj->GetComponent<SelfRemover>(), nullptr);
    EXPECT_EQ(obj->componentCount(), 0u);
    EXPECT_EQ(gLog.back(), "Self.OnDestroy");
}

// A template component that points at a child of its own template.
class RowView : public Probe {
  public:
    RowView() : Probe("Row") {}
    SceneObject* label = nullptr;
    SceneObject* outside = nullptr;
    // A copied component starts with the template's own pointers. Remap replaces those whose
    // target was copied too, here label, and leaves the others, here outside, as they are.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(label);
        map.Remap(outside);
    }
};

TEST_F(Lifecycle, InstantiateCopiesTreeAndRetargetsInnerReferences) {
    SceneObject* list = h.Create("List");
    SceneObject* templ = h.Create("Templates/Row");
    SceneObject* label = h.Create("Templates/Row/Label");
    SceneObject* other = h.Create("Other");
    // Switches off the holder and not the row: the row's own flag stays on, so a copy placed under
    // an active parent wakes at once.
    h.Find("Templates")->SetActive(false);
    auto* view = templ->AddComponent<RowView>();
    view->label = label;
    view->outside = other;
    templ->transform().SetLocalPosition({1, 2, 3});
    label->SetActive(false);
    h.Start();
    EXPECT_TRUE(gLog.empty()) << "templates under an inactive holder stay inert";

    // Awake and OnEnable of the copy have already run when this returns, as the log check below
    // shows.
    SceneObject* copy = h.scene().Instantiate(*templ, list);
    EXPECT_EQ(copy->parent(), list);
    EXPECT_EQ(copy->name(), "Row");
    EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 2, 3));
    auto* copyView = copy->GetComponent<RowView>();
    ASSERT_NE(copyView, nullptr);
    EXPECT_NE(copyView, view);
    EXPECT_EQ(copyView->label, copy->Find("Label"));
    EXPECT_FALSE(copyView->label->activeSelf());
    EXPECT_EQ(copyView->outside, other) << "references outside the template stay";
    EXPECT_EQ(gLog, (std::vector<std::string>{"Row.Awake", "Row.OnEnable"}));
    EXPECT_EQ(list->GetComponentInChildren<RowView>(), copyView);

    // Into a part of itself: the copy holds what the original held before.
    SceneObject* inner = h.scene().Instantiate(*copy, copyView->label);
    EXPECT_EQ(inner->parent(), copyView->label);
    EXPECT_EQ(inner->childCount(), 1u);
    EXPECT_EQ(inner->child(0)->childCount(), 0u);
    EXPECT_EQ(inner->GetComponent<RowView>()->label, inner->Find("Label"));
}

TEST_F(Lifecycle, FindByPathAndComponentLookups) {
    // Creating by path also creates the missing parents, so Canvas and Menu exist after this line.
    h.Create("Canvas/Menu/Play");
    h.Create("Canvas/Menu/Quit")->AddComponent<Third>();
    SceneObject* hidden = h.Create("Canvas/Hidden");
    hidden->AddComponent<Second>();
    hidden->SetActive(false);
    EXPECT_EQ(h.scene().Find("Canvas/Menu/Quit")->name(), "Quit");
    EXPECT_EQ(h.scene().Find("Canvas/Menu/Nope"), nullptr);
    EXPECT_EQ(h.Find("Canvas")->Find("Menu/Play")->name(), "Play");
    SceneObject* canvas = h.Find("Canvas");
    EXPECT_NE(canvas->GetComponentInChildren<Third>(), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Second>(), nullptr) << "inactive objects are skipped";
    EXPECT_NE(canvas->GetComponentInChildren<Second>(true), nullptr);
    // A search by base type finds derived components. Second is a Probe as well, but it sits on an
    // inactive object and is passed over, which leaves Third on Quit.
    EXPECT_EQ(canvas->GetComponentInChildren<Probe>(), canvas->Find("Menu/Quit")->GetComponent<Probe>());
}

TEST_F(Lifecycle, ApplicationEventsReachAwokenComponentsOnActiveObjects) {
    h.Create("On")->AddComponent<Probe>("On");
    SceneObject* off = h.Create("Off");
    off->AddComponent<Probe>("Off");
    off->SetActive(false);
    h.Start();
    gLog.clear();
    h.scene().ApplicationPause(true);
    h.scene().ApplicationFocus(false);
    h.scene().ApplicationQuit();
    EXPECT_EQ(gLog, (std::vector<std::string>{"On.Pause", "On.Blur", "On.Quit"}));
}

class QueueReader : public Component {
  public:
    int* value = nullptr;
    // Tells three outcomes apart: -1 if Update never ran, 0 if it ran before the queue was
    // drained, 7 if it ran afterwards.
    int seen = -1;
    void Update() override { seen = *value; }
};

TEST(CurrentScene, IsTheNewestLiveSceneAndFallsBackWhenItEnds) {
    SceneHarness outer;
    {
        SceneHarness inner;
        EXPECT_EQ(Scene::CurrentOrNull(), &inner.scene());
        outer.scene().MakeCurrent();
        EXPECT_EQ(Scene::CurrentOrNull(), &outer.scene());
        // The inner scene is made current again so that its end has to hand the role back to the
        // outer one.
        inner.scene().MakeCurrent();
    }
    EXPECT_EQ(Scene::CurrentOrNull(), &outer.scene());
}

TEST_F(Lifecycle, MainThreadQueueIsDrainedBeforeUpdates) {
    int value = 0;
    auto* reader = h.Create("Reader")->AddComponent<QueueReader>();
    reader->value = &value;
    h.Start();
    MainThreadQueue::Main().Post([&value] { value = 7; });
    h.Step();
    EXPECT_EQ(reader->seen, 7);
}

TEST_F(Lifecycle, SetParentKeepsWorldPositionAndFollowsNewParentsActiveState) {
    SceneObject* a = h.Create("A");
    SceneObject* b = h.Create("B");
    SceneObject* item = h.Create("A/Item");
    item->AddComponent<Probe>("Item");
    a->transform().SetLocalPosition({10, 0, 0});
    item->transform().SetLocalPosition({1, 1, 0});
    b->transform().SetLocalPosition({0, 5, 0});
    b->SetActive(false);
    h.Start();
    gLog.clear();
    // Item stood at (10,0,0) + (1,1,0) = (11,1,0). Under B, at (0,5,0), the same place is
    // (11,-4,0) in local terms. B is inactive, so the move also disables the component.
    item->SetParent(b);
    EXPECT_EQ(item->transform().position(), Vector3(11, 1, 0));
    EXPECT_EQ(item->transform().localPosition(), Vector3(11, -4, 0));
    EXPECT_FALSE(item->activeInHierarchy());
    EXPECT_EQ(gLog, (std::vector<std::string>{"Item.OnDisable"}));
    // With false the local position is kept instead, so the item moves in the world: under A it
    // stands at (21,-4,0).
    item->SetParent(a, false);
    EXPECT_EQ(item->transform().localPosition(), Vector3(11, -4, 0));
    EXPECT_TRUE(item->activeInHierarchy());
}

}  // namespace
}  // namespace veredicto
