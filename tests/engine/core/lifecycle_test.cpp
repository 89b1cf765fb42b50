#include <string>
#include <vector>

#include "engine/core/object.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag_ + ".Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }
  bool recordFrames = true;

 private:
  void Note(const char* what) {
    if (recordFrames) g_calls.push_back(tag_ + "." + what);
  }
  std::string tag_;
};

class LifecycleTest : public CoreTest {
 protected:
  LifecycleTest() { g_calls.clear(); }
};

TEST_F(LifecycleTest, OrderOfStepsForObjectsCreatedActiveInactiveAndDestroyedEarly) {
  struct Case {
    const char* name;
    bool active;
    bool destroyBeforeFrame;
    std::vector<std::string> expected;
  };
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
    g_calls.clear();
    auto* go = GameObject::Create("obj", nullptr, c.active);
    go->AddComponent<Recorder>("a");
    if (c.destroyBeforeFrame) Destroy(go);
    Step(0.02);
    EXPECT_EQ(g_calls, c.expected);
    if (!c.destroyBeforeFrame) Destroy(go);
    Step(0.02);
  }
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationAndParentDisablesChildren) {
  auto* parent = GameObject::Create("parent", nullptr, false);
  auto* child = GameObject::Create("child", parent);
  child->AddComponent<Recorder>("c")->recordFrames = false;
  Step();
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  Step();
  parent->SetActive(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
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
  Ref<Recorder> handle = victim->GetComponent<Recorder>();
  Step();
  EXPECT_TRUE(killer->sawAlive);
  EXPECT_FALSE(handle) << "a handle to a destroyed component reads as empty";
  EXPECT_EQ(g_calls.back(), "v.OnDestroy");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStepsAndStartsWhenEnabled) {
  auto* go = GameObject::Create("obj");
  auto* r = go->AddComponent<Recorder>("r");
  r->setEnabled(false);
  Step(0.02);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
  g_calls.clear();
  r->setEnabled(true);
  Step(0.02);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update",
                                               "r.LateUpdate"}));
}

TEST_F(LifecycleTest, EachStageIsEnteredOnceAndStepsThatDoNotApplyDoNothing) {
  using Stage = Component::Stage;
  auto* parent = GameObject::Create("parent", nullptr, false);
  auto* go = GameObject::Create("obj", parent);
  auto* r = go->AddComponent<Recorder>("r");
  r->recordFrames = false;
  EXPECT_EQ(r->stage(), Stage::Created);
  r->setEnabled(false);
  r->setEnabled(true);  // still inactive: nothing runs
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(r->stage(), Stage::Enabled);
  go->SetActive(true);  // already active
  r->setEnabled(true);  // already enabled
  parent->SetActive(true);
  Step();
  EXPECT_EQ(r->stage(), Stage::Running);
  parent->SetActive(false);
  EXPECT_EQ(r->stage(), Stage::Sleeping);
  r->setEnabled(false);
  parent->SetActive(true);  // the component itself is disabled: it stays asleep
  EXPECT_EQ(r->stage(), Stage::Sleeping);
  r->setEnabled(true);
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.OnDisable",
                                               "r.OnEnable"}))
      << "one Awake, one Start, and no OnEnable without an OnDisable before it";

  // Destroyed before its first frame: never started, even when asked to enable once more.
  g_calls.clear();
  auto* late = GameObject::Create("late")->AddComponent<Recorder>("l");
  Destroy(&late->gameObject());
  late->setEnabled(false);
  late->setEnabled(true);
  Step();
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"l.Awake", "l.OnEnable", "l.OnDisable", "l.OnDestroy"}));
}

TEST_F(LifecycleTest, SetParentOntoItselfOrItsOwnDescendantIsRefusedWithAnError) {
  auto* root = GameObject::Create("root");
  auto* child = GameObject::Create("child", root);
  auto* grandchild = GameObject::Create("grandchild", child);
  for (GameObject* target : {root, child, grandchild}) {
    SCOPED_TRACE(target->name());
    logged.clear();
    root->SetParent(target);
    EXPECT_EQ(root->parent(), nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("cannot be placed under \"" + target->name() + "\""),
              std::string::npos)
        << logged[0];
  }
  EXPECT_EQ(grandchild->parent(), child);
  EXPECT_TRUE(grandchild->activeInHierarchy()) << "the tree is whole: no loop to walk forever";
  grandchild->SetParent(root);  // a move that keeps the tree a tree still works
  EXPECT_EQ(grandchild->parent(), root);
  EXPECT_EQ(root->children().size(), 2u);
}

TEST_F(LifecycleTest, AnErrorInOneComponentIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  GameObject::Create("bad")->AddComponent<Thrower>();
  auto* good = GameObject::Create("good")->AddComponent<Recorder>("g");
  Step(0.001);
  EXPECT_EQ(g_calls.back(), "g.LateUpdate");
  EXPECT_NE(std::find(logged.begin(), logged.end(), "boom"), logged.end());
  (void)good;
}

}  // namespace
