/*
 * Checks the order in which a component's callbacks run while its object is created, activated,
 * stepped, disabled and destroyed, and that bad parenting or a throwing component leaves the
 * engine working. Recorder components append "tag.Callback" entries to one global list, the tests
 * drive frames with Step, and the list is then compared with the expected sequence. Activation
 * changes run their callbacks inside the call, while Start and the update callbacks need a Step.
 * Destruction also completes in a Step, so a test has to step after Destroy before it looks for
 * OnDestroy.
 */
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;

// Writes the one-time transitions unconditionally and sends the three frame callbacks through
// Note, so a test that cares only about transitions can switch recordFrames off and step freely
// without filling the list.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { gCalls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { gCalls.push_back(tag_ + ".OnEnable"); }
  void Start() override { gCalls.push_back(tag_ + ".Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { gCalls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(tag_ + ".OnDestroy"); }
  bool recordFrames = true;

 private:
  void Note(const char* what) {
    if (recordFrames) gCalls.push_back(tag_ + "." + what);
  }
  std::string tag_;
};

class LifecycleTest : public CoreTest {
 protected:
  // The list outlives a single test, and a new fixture is built for each one, so clearing here
  // keeps entries of an earlier test out of the comparison.
  LifecycleTest() { gCalls.clear(); }
};

TEST_F(LifecycleTest, OrderOfStepsForObjectsCreatedActiveInactiveAndDestroyedEarly) {
  struct Case {
    const char* name;
    bool active;
    bool destroyBeforeFrame;
    std::vector<std::string> expected;
  };
  // The inactive row expects nothing at all, not even Awake. The last row has the object marked
  // before its first frame: it gets neither Start nor an update, but OnDisable still answers the
  // OnEnable that already ran.
  const std::vector<Case> cases = {
      {"active",
       true,
       false,
       {"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
      {"inactive", false, false, {}},
      {"destroyed before its first frame",
       true,
       true,
       {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gCalls.clear();
    auto* go = GameObject::Create("obj", nullptr, c.active);
    go->AddComponent<Recorder>("a");
    if (c.destroyBeforeFrame) Destroy(go);
    // 0.02 s is one whole fixed step, which is why exactly one FixedUpdate is expected in this
    // frame.
    Step(0.02);
    EXPECT_EQ(gCalls, c.expected);
    // Removes the object so that its updates cannot show up in the next row. Whatever this cleanup
    // records is dropped by the clear at the top of the loop.
    if (!c.destroyBeforeFrame) Destroy(go);
    Step(0.02);
  }
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationAndParentDisablesChildren) {
  auto* parent = GameObject::Create("parent", nullptr, false);
  // The child is active by its own flag; only the parent holds it back.
  auto* child = GameObject::Create("child", parent);
  child->AddComponent<Recorder>("c")->recordFrames = false;
  Step();
  EXPECT_TRUE(gCalls.empty());
  // Waking reaches down the tree inside this call: Awake and OnEnable are recorded before another
  // Step.
  parent->SetActive(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  Step();
  parent->SetActive(false);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.OnDisable"}));
  EXPECT_FALSE(child->ActiveInHierarchy());
  // The child's own flag is untouched by the parent, so activating the parent again is enough to
  // bring the child back.
  EXPECT_TRUE(child->ActiveSelf());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  struct Killer : Component {
    Ref<GameObject> victim;
    bool sawAlive = false;
    void Update() override {
      if (auto* v = victim.Get()) {
        Destroy(v);
        sawAlive = victim.Get() != nullptr;  // still there for the rest of the frame
      }
    }
  };
  auto* victim = GameObject::Create("victim");
  victim->AddComponent<Recorder>("v")->recordFrames = false;
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->victim = victim;
  // Taken while the component is alive, and read after the Step that destroys it; a raw pointer
  // would dangle there.
  Ref<Recorder> handle = victim->GetComponent<Recorder>();
  Step();
  EXPECT_TRUE(killer->sawAlive);
  EXPECT_FALSE(handle) << "a handle to a destroyed component reads as empty";
  EXPECT_EQ(gCalls.back(), "v.OnDestroy");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStepsAndStartsWhenEnabled) {
  auto* go = GameObject::Create("obj");
  auto* r = go->AddComponent<Recorder>("r");
  // Comes after Awake and OnEnable but before the first frame, so Start is still owed. It is held
  // until the component is enabled again, and Awake does not run a second time.
  r->SetEnabled(false);
  Step(0.02);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
  gCalls.clear();
  r->SetEnabled(true);
  Step(0.02);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update",
                                              "r.LateUpdate"}));
}

TEST_F(LifecycleTest, EachStageIsEnteredOnceAndStepsThatDoNotApplyDoNothing) {
  using Stage = Component::Stage;
  auto* parent = GameObject::Create("parent", nullptr, false);
  auto* go = GameObject::Create("obj", parent);
  auto* r = go->AddComponent<Recorder>("r");
  r->recordFrames = false;
  EXPECT_EQ(r->GetStage(), Stage::Created);
  r->SetEnabled(false);
  r->SetEnabled(true);  // still inactive: nothing runs
  EXPECT_TRUE(gCalls.empty());
  parent->SetActive(true);
  EXPECT_EQ(r->GetStage(), Stage::Enabled);
  // The next three calls ask for a state that already holds. Any OnEnable they caused would appear
  // as an extra entry in the list compared below.
  go->SetActive(true);  // already active
  r->SetEnabled(true);  // already enabled
  parent->SetActive(true);
  Step();
  EXPECT_EQ(r->GetStage(), Stage::Running);
  parent->SetActive(false);
  EXPECT_EQ(r->GetStage(), Stage::Sleeping);
  // Two conditions now keep the component asleep, the inactive parent and its own flag; lifting
  // only the first must not wake it.
  r->SetEnabled(false);
  parent->SetActive(true);  // the component itself is disabled: it stays asleep
  EXPECT_EQ(r->GetStage(), Stage::Sleeping);
  // With both conditions met, OnEnable runs a second time, but the Step after it adds no second
  // Start.
  r->SetEnabled(true);
  Step();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.OnDisable",
                                              "r.OnEnable"}))
      << "one Awake, one Start, and no OnEnable without an OnDisable before it";

  // Destroyed before its first frame: never started, even when asked to enable once more.
  gCalls.clear();
  auto* late = GameObject::Create("late")->AddComponent<Recorder>("l");
  Destroy(&late->GetGameObject());
  // The object is already marked for destruction. Over the whole sequence one OnDisable is
  // recorded, and asking to enable again adds no OnEnable.
  late->SetEnabled(false);
  late->SetEnabled(true);
  Step();
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"l.Awake", "l.OnEnable", "l.OnDisable", "l.OnDestroy"}));
}

TEST_F(LifecycleTest, SetParentOntoItselfOrItsOwnDescendantIsRefusedWithAnError) {
  auto* root = GameObject::Create("root");
  auto* child = GameObject::Create("child", root);
  auto* grandchild = GameObject::Create("grandchild", child);
  // The targets lie zero, one and two levels below root, so a check that looked only at the direct
  // parent would miss the last.
  for (GameObject* target : {root, child, grandchild}) {
    SCOPED_TRACE(target->Name());
    logged.clear();
    root->SetParent(target);
    EXPECT_EQ(root->Parent(), nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("cannot be placed under \"" + target->Name() + "\""),
              std::string::npos)
        << logged[0];
  }
  EXPECT_EQ(grandchild->Parent(), child);
  EXPECT_TRUE(grandchild->ActiveInHierarchy()) << "the tree is whole: no loop to walk forever";
  grandchild->SetParent(root);  // a move that keeps the tree a tree still works
  EXPECT_EQ(grandchild->Parent(), root);
  // The move took grandchild out of child and placed it beside it, which leaves root with two
  // children.
  EXPECT_EQ(root->Children().size(), 2u);
}

TEST_F(LifecycleTest, AnErrorInOneComponentIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  GameObject::Create("bad")->AddComponent<Thrower>();
  auto* good = GameObject::Create("good")->AddComponent<Recorder>("g");
  Step(0.001);
  // LateUpdate belongs to a later stage than the Update that throws, so finding it last shows that
  // the frame was carried through to its end.
  EXPECT_EQ(gCalls.back(), "g.LateUpdate");
  EXPECT_NE(std::find(logged.begin(), logged.end(), "boom"), logged.end());
  (void)good;
}

}  // namespace
