/*
 * Checks scene loading, object lookup and templates by what Marker components record. A scene is a
 * builder function registered under a name: loading it outside a frame happens inside the call,
 * while a load asked for during Update waits for the end of that frame. The builder runs to its
 * end before its objects wake, and Marker makes this visible by noting whether an object named
 * "sibling" can already be found. Objects marked to be kept survive the change of scene, the
 * others are destroyed before the new scene wakes.
 */
#include "engine/core/scene.h"

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> gEvents;

class Marker : public Component {
 public:
  explicit Marker(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override {
    // A loaded scene or template is built whole before anything wakes.
    gEvents.push_back(tag_ + ".Awake(sees sibling=" +
                      std::to_string(Runtime::Get().Find("sibling") != nullptr) + ")");
  }
  void Start() override { gEvents.push_back(tag_ + ".Start"); }
  void OnDestroy() override { gEvents.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

class SceneTest : public CoreTest {
 protected:
  SceneTest() {
    gEvents.clear();
    SceneManager::Register("A", [] {
      // The Marker is added before "sibling" exists, so a component that woke inside AddComponent
      // would record 0 here.
      GameObject::Create("a")->AddComponent<Marker>("a");
      GameObject::Create("sibling");
      auto* kept = GameObject::Create("kept");
      kept->AddComponent<Marker>("kept");
      kept->DontDestroyOnLoad();
    });
    // Scene B creates no sibling. The 0 that b records therefore also shows that the one from
    // scene A was gone before b woke.
    SceneManager::Register("B", [] { GameObject::Create("b")->AddComponent<Marker>("b"); });
  }
};

TEST_F(SceneTest, LoadReplacesTheSceneKeepsKeptObjectsAndRunsHooksOnceBeforeStart) {
  // The hooks run in the order they were added, after the objects of the first scene wake and
  // before they start. The later load of B does not run them again.
  runtime->AddAfterFirstSceneLoadHook([] { gEvents.push_back("hook1"); });
  runtime->AddAfterFirstSceneLoadHook([] { gEvents.push_back("hook2"); });
  SceneManager::LoadScene("A");
  Step();
  SceneManager::LoadScene("B");
  Step();
  // "kept" has no OnDestroy entry and starts only once, since it passes through the load of B
  // untouched.
  const std::vector<std::string> expected = {"a.Awake(sees sibling=1)",
                                             "kept.Awake(sees sibling=1)",
                                             "hook1",
                                             "hook2",
                                             "a.Start",
                                             "kept.Start",
                                             "a.OnDestroy",
                                             "b.Awake(sees sibling=0)",
                                             "b.Start"};
  EXPECT_EQ(gEvents, expected);
  EXPECT_NE(runtime->Find("kept"), nullptr);
  EXPECT_EQ(runtime->Find("a"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "B");
}

TEST_F(SceneTest, LoadDuringAFrameHappensAtItsEndAndAsyncLoadSetsDoneFlag) {
  SceneManager::LoadScene("A");
  struct Loader : Component {
    std::shared_ptr<AsyncOperation> op;
    bool stillHadA = false;
    void Update() override {
      // Without this guard a further Update would ask for the load again and replace the operation
      // that the test inspects.
      if (op) return;
      op = SceneManager::LoadSceneAsync("B");
      stillHadA = Runtime::Get().Find("a") != nullptr;
    }
  };
  // Placed on the kept object, so the loader survives the load it asks for and can still be read
  // after the Step.
  auto* loader = runtime->Find("kept")->AddComponent<Loader>();
  Step();
  EXPECT_TRUE(loader->stillHadA);
  ASSERT_TRUE(loader->op);
  EXPECT_TRUE(loader->op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "B");
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndChangesNothing) {
  SceneManager::LoadScene("A");
  // Registering no code takes a registration back.
  SceneManager::Register("Nope", [] {});
  SceneManager::Register("Nope", {});
  EXPECT_FALSE(SceneManager::IsRegistered("Nope"));
  // The two refused loads log one message each, which makes the 2 counted below. Taking the
  // registration back logs nothing with this name.
  SceneManager::LoadScene("Nope");
  auto op = SceneManager::LoadSceneAsync("Nope");
  EXPECT_TRUE(op->isDone) << "a waiter must not hang";
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "A");
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](auto& l) { return l.find("Nope") != std::string::npos; }),
            2);
}

TEST_F(SceneTest, FindByNameTypeAndTagSeeOnlyActiveObjects) {
  // Two objects share the name and the tag, and only one is active. A lookup that ignored the
  // state would count 2 by tag.
  auto* a = GameObject::Create("x");
  a->SetTag("Block");
  auto* b = GameObject::Create("x", nullptr, false);
  b->SetTag("Block");
  b->AddComponent<Marker>("m");
  EXPECT_EQ(runtime->Find("x"), a);
  EXPECT_EQ(runtime->FindWithTag("Block").size(), 1u);
  // The only Marker sits on the inactive object: the plain search misses it, and passing true
  // includes inactive objects.
  EXPECT_EQ(runtime->FindObjectOfType<Marker>(), nullptr);
  EXPECT_NE(runtime->FindObjectOfType<Marker>(true), nullptr);
}

TEST_F(SceneTest, InstantiateBuildsTheTemplateWholeBeforeWaking) {
  // The function fills a root that already exists. It adds the Marker before the sibling, so the
  // recorded 1 proves that waking waited until the function had returned.
  Resources::RegisterTemplate("Thing", [](GameObject& root) {
    root.AddComponent<Marker>("t");
    GameObject::Create("sibling", &root);
  });
  auto* go = Instantiate("Thing");
  EXPECT_EQ(go->Name(), "Thing");
  EXPECT_EQ(gEvents, (std::vector<std::string>{"t.Awake(sees sibling=1)"}));
  // A name without a template throws, so a caller need not test for null.
  EXPECT_THROW(Instantiate("Missing"), AssetError);
}

}  // namespace
