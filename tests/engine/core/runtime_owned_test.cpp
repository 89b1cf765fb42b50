// Objects a higher layer keeps for the life of a runtime (Runtime::Owned).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "tests/engine/core/core_fixture.h"

namespace {

std::vector<std::string> gEvents;

struct Counter {
  int value = 0;
};

// Records its destruction, and what it still reads of an older object then.
struct Older {
  int value = 7;
  ~Older() { gEvents.push_back("older gone"); }
};

// Relies on Older having been made first. Owned objects go newest first, so Older still stands and
// reads 7 when this destructor runs.
struct Newer {
  ~Newer() {
    gEvents.push_back("newer gone, older reads " +
                      std::to_string(engine::Runtime::Owned<Older>().value));
  }
};

// A destructor that makes an object of a type already destroyed.
struct Reviver {
  ~Reviver() { engine::Runtime::Owned<Counter>().value = 99; }
};

// Reads Counter at the two late moments of a component's life. A value of 0 instead of the stored
// one would mean that Counter had gone and been made again.
class ReadsAtQuit : public engine::Component {
 public:
  void OnApplicationQuit() override { gEvents.push_back("quit reads " + Read()); }
  void OnDestroy() override { gEvents.push_back("destroy reads " + Read()); }

 private:
  static std::string Read() { return std::to_string(engine::Runtime::Owned<Counter>().value); }
};

class RuntimeOwnedTest : public CoreTest {
 protected:
  RuntimeOwnedTest() { gEvents.clear(); }
};

TEST_F(RuntimeOwnedTest, IsMadeOnFirstUseOncePerTypeAndANewRuntimeStartsClean) {
  Counter& counter = engine::Runtime::Owned<Counter>();
  counter.value = 5;
  // Comparing addresses shows that the second call returns the same object, not an equal copy.
  EXPECT_EQ(&engine::Runtime::Owned<Counter>(), &counter);
  EXPECT_EQ(engine::Runtime::Owned<Older>().value, 7) << "each type its own object";

  // Ends the old runtime before the new one is built; assigning the new one directly would have
  // both alive at once.
  runtime.reset();
  runtime = std::make_unique<engine::Runtime>();
  EXPECT_EQ(engine::Runtime::Owned<Counter>().value, 0);
}

TEST_F(RuntimeOwnedTest, OutlivesEveryObjectAndGoesNewestFirst) {
  engine::Runtime::Owned<Counter>().value = 3;
  // These two calls only fix the order of creation, which decides the order of destruction checked
  // below.
  engine::Runtime::Owned<Older>();
  engine::Runtime::Owned<Newer>();
  engine::GameObject::Create("Reader")->AddComponent<ReadsAtQuit>();
  Step();
  // Components quit and are destroyed first, then the owned objects, so both reads of Counter
  // still give 3.
  runtime.reset();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"quit reads 3", "destroy reads 3",
                                               "newer gone, older reads 7", "older gone"}));
}

TEST_F(RuntimeOwnedTest, AnObjectMadeAgainWhileTheRuntimeEndsIsDestroyedToo) {
  engine::Runtime::Owned<Counter>();
  engine::Runtime::Owned<Reviver>();
  runtime.reset();  // the sanitizer build reports a leak if the revived Counter is kept
  runtime = std::make_unique<engine::Runtime>();
  EXPECT_EQ(engine::Runtime::Owned<Counter>().value, 0);
}

TEST_F(RuntimeOwnedTest, WithoutARuntimeTheProcessKeepsOneObject) {
  runtime.reset();
  engine::Runtime::Owned<Counter>().value = 4;
  EXPECT_EQ(engine::Runtime::Owned<Counter>().value, 4);
  // From here the lookup goes to the runtime's own objects, so Counter starts at 0 although the
  // process-wide one holds 4.
  runtime = std::make_unique<engine::Runtime>();
  EXPECT_EQ(engine::Runtime::Owned<Counter>().value, 0) << "the runtime's own, not the process's";
  runtime.reset();
  // The process-wide object went through a whole runtime untouched, and its value stays for any
  // later use without a runtime.
  EXPECT_EQ(engine::Runtime::Owned<Counter>().value, 4);
}

}  // namespace
