/*
 * Checks when coroutine tasks run, how results and errors reach whoever awaits them, and who frees
 * their frames. A task runs at once up to its first wait and is then resumed by the frames that
 * Step drives, or by a Completion that receives its result. StartCoroutine ties a routine to its
 * component being enabled, Own ties a task only to the component's lifetime, and a free coroutine
 * has no such tie and lasts until it finishes or the runtime ends. Passing a Counted by value
 * places an instance in the coroutine frame, so its live count tells whether frames were freed.
 */
#include "engine/async/task.h"

#include <stdexcept>

#include "engine/async/scheduler.h"
#include "engine/core/object.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;

namespace {

// Counts live instances, to prove that coroutine frames and their captures are freed.
struct Counted {
  static inline int live = 0;
  Counted() { ++live; }
  // Declaring this copy constructor suppresses the implicit move, so an argument moved into a
  // coroutine frame is counted too, and each destructor call has its match.
  Counted(const Counted&) { ++live; }
  ~Counted() { --live; }
};

class TaskTest : public CoreTest {
 protected:
  TaskTest() { Counted::live = 0; }
};

Task<int> Immediate(int v) {
  co_return v;
}

// progress is held by reference across the waits, so the caller's variable must outlive the task.
Task<int> AfterFrames(int frames, int& progress) {
  progress = 1;
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  progress = 2;
  co_return 7;
}

TEST_F(TaskTest, TaskRunsToItsFirstWaitWhenCreatedAndFinishedTaskAwaitsAtOnce) {
  int progress = 0;
  // Two waits take two Steps: 1 is stored before the first wait, and the task finishes inside the
  // second Step.
  auto t = AfterFrames(2, progress);
  EXPECT_EQ(progress, 1);
  EXPECT_FALSE(t.IsDone());
  Step();
  EXPECT_FALSE(t.IsDone());
  Step();
  EXPECT_TRUE(t.IsDone());
  EXPECT_EQ(t.Result(), 7);

  bool resumedSynchronously = false;
  auto body = [&]() -> Task<void> {
    // The awaited task is already finished, so the coroutine goes on without suspending and the
    // flag is set before body() returns.
    int v = co_await Immediate(3);
    resumedSynchronously = v == 3;
  };
  auto outer = body();
  EXPECT_TRUE(resumedSynchronously);
  EXPECT_TRUE(outer.IsDone());
}

TEST_F(TaskTest, ErrorsPropagateThroughAwaitAndForgottenErrorsAreLogged) {
  auto failing = []() -> Task<int> {
    co_await NextFrame();
    throw std::runtime_error("bad thing");
  };
  std::string caught;
  // A lambda coroutine's captures live in the closure: keep it alive while the task runs.
  auto body = [&]() -> Task<void> {
    try {
      co_await failing();
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  };
  auto outer = body();
  // Gives up the handle, so nobody can read the error any more; it goes to the log instead. The
  // other call's error is caught by its awaiter and is not logged.
  failing().Forget();
  Step();
  EXPECT_EQ(caught, "bad thing");
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "bad thing"), 1) << "only the forgotten one";
}

TEST_F(TaskTest, CompletionAcceptsItsFirstResultAndRefusesLaterOnes) {
  Completion<int> done;
  int got = 0;
  auto body = [&]() -> Task<void> { got = co_await done.GetTask(); };
  auto waiter = body();
  // Resumes the waiter inside the call: got holds 4 without any Step. Later results are refused,
  // by false from the Try forms and by an exception from SetResult.
  EXPECT_TRUE(done.TrySetResult(4));
  EXPECT_FALSE(done.TrySetResult(5));
  EXPECT_THROW(done.SetResult(6), std::logic_error);
  EXPECT_FALSE(done.TrySetException(std::make_exception_ptr(std::runtime_error("x"))));
  EXPECT_EQ(got, 4);
}

struct Looper : Component {
  int ticks = 0;
  // The parameter has no name and no use, yet it lives in the frame until the frame is destroyed.
  // The loop has no end of its own, so only its owner or the end of the runtime can stop it.
  Task<void> Loop(Counted) {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
  Task<void> DisableSelfThenContinue() {
    co_await NextFrame();
    SetEnabled(false);  // stops this very routine: it must not run on
    ++ticks;
    co_await NextFrame();
    ticks += 100;
  }
};

TEST_F(TaskTest, RoutineStopsOnDisableAndOwnedTaskIsDestroyedWithItsComponent) {
  auto* looper = GameObject::Create("l")->AddComponent<Looper>();
  looper->StartCoroutine(looper->Loop(Counted{}));
  auto owned = looper->Own(looper->Loop(Counted{}));  // belongs to the component
  Step();
  Step();
  // Two loops ticking in two frames make 4. After the routine is stopped, only the owned loop adds
  // its one tick, which gives 5.
  EXPECT_EQ(looper->ticks, 4);
  EXPECT_EQ(Counted::live, 2);
  looper->SetEnabled(false);
  EXPECT_EQ(Counted::live, 1) << "the routine stopped, the task goes on";
  Step();
  EXPECT_EQ(looper->ticks, 5);
  Destroy(&looper->GetGameObject());
  Step();
  EXPECT_EQ(Counted::live, 0) << "frames and captures freed with the owner";
  EXPECT_TRUE(owned.IsFaulted()) << "cancelled, so an awaiter is released";
  EXPECT_THROW(owned.Result(), TaskCancelled);
}

TEST_F(TaskTest, AFinishedTaskGivesTheSameValueOrErrorAtEveryRead) {
  // Both lambdas are called on the spot and their closures die with the statement. That works only
  // because they capture nothing; the frame itself lives on in the task.
  auto text = []() -> Task<std::string> {
    co_await NextFrame();
    co_return std::string(40, 'x');  // long enough to live on the heap, where a move empties it
  }();
  auto failing = []() -> Task<int> {
    co_await NextFrame();
    throw std::runtime_error("broken");
  }();
  Step();
  EXPECT_EQ(text.Result(), std::string(40, 'x'));
  EXPECT_EQ(text.Result(), std::string(40, 'x'));
  std::string awaited;
  // Awaiting the task directly leaves its value in place, as Result() does. It is already
  // finished, so the reader completes without a Step.
  auto reader = [&]() -> Task<void> { awaited = co_await text; };
  auto late = reader();  // a second reader, after the first ones
  EXPECT_EQ(awaited, std::string(40, 'x'));
  EXPECT_THROW(failing.Result(), std::runtime_error);
  EXPECT_THROW(failing.Result(), std::runtime_error);
}

// A free coroutine given a component: nothing makes the component its owner.
Task<void> CountFramesWhileWatching(Looper& looper, int& frames, Counted) {
  Ref<Looper> watched(&looper);  // across a wait, only a weak handle is safe
  for (int i = 0; i < 3; ++i) {
    co_await NextFrame();
    ++frames;
  }
  EXPECT_FALSE(watched) << "the component went while this ran on";
}

TEST_F(TaskTest, ACoroutineStartedWithoutAnOwnerOutlivesADestroyedComponent) {
  auto* looper = GameObject::Create("l")->AddComponent<Looper>();
  int frames = 0;
  auto unowned = CountFramesWhileWatching(*looper, frames, Counted{});
  int ownedFrames = 0;
  auto owned = looper->Own(CountFramesWhileWatching(*looper, ownedFrames, Counted{}));
  Destroy(&looper->GetGameObject());
  // Both coroutines get through one wait in this frame. The owned one then ends with its component
  // at a count of 1, and the other goes on to 3.
  Step();  // the component goes at the end of this frame
  RunFor(0.1);
  EXPECT_TRUE(unowned.IsDone());
  EXPECT_FALSE(unowned.IsFaulted());
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(owned.IsFaulted()) << "the owned one went with the component";
  EXPECT_EQ(ownedFrames, 1);
  EXPECT_EQ(Counted::live, 0);
}

TEST_F(TaskTest, RoutineThatDisablesItsOwnComponentStopsAtItsNextWait) {
  auto* looper = GameObject::Create("l")->AddComponent<Looper>();
  looper->StartCoroutine(looper->DisableSelfThenContinue());
  Step();
  Step();
  Step();
  // The increment after SetEnabled(false) still runs, because a coroutine can be stopped only
  // where it waits; hence 1 and not 0. A value of 101 would mean that it was resumed after the
  // second wait.
  EXPECT_EQ(looper->ticks, 1);
  EXPECT_EQ(FrameRegistry::Instance().Count(), 0u);
}

TEST_F(TaskTest, AwaiterOfAStoppedFrameIsNeverResumed) {
  Completion<void> gate;
  auto* looper = GameObject::Create("l")->AddComponent<Looper>();
  int after = 0;
  auto routine = [&](Looper&) -> Task<void> {
    co_await gate.GetTask();
    ++after;
  };
  looper->StartCoroutine(routine(*looper));
  Destroy(&looper->GetGameObject());
  Step();
  // The routine's frame was freed while it waited on this gate. The gate must have forgotten it by
  // now, or this call would resume freed memory.
  gate.SetResult();
  EXPECT_EQ(after, 0);
}

TEST_F(TaskTest, AnAwaiterOfATaskWhoseOwnerIsDestroyedIsReleasedNextFrameWithCancellation) {
  auto* looper = GameObject::Create("l")->AddComponent<Looper>();
  bool cancelled = false;
  auto body = [&]() -> Task<void> {
    try {
      co_await looper->Own(looper->Loop(Counted{}));
    } catch (const TaskCancelled&) {
      cancelled = true;
    }
  };
  // The waiter itself has no owner, so it survives the component and can receive the cancellation.
  auto waiter = body();
  Destroy(&looper->GetGameObject());
  Step();  // the owner goes at the end of this frame
  EXPECT_FALSE(cancelled) << "never inside the destruction itself";
  Step();
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(waiter.IsDone());
  EXPECT_TRUE(logged.empty()) << "a cancellation is not an error to log";
}

TEST_F(TaskTest, ASecondConcurrentAwaitIsRefusedInsteadOfStrandingTheFirst) {
  Completion<int> done;
  int first = 0;
  bool refused = false;
  // The completion has room for one awaiter. The second is refused at its own co_await, before any
  // result exists, so the first keeps its place and gets the 5.
  auto waitFirst = [&]() -> Task<void> { first = co_await done.GetTask(); };
  auto waitSecond = [&]() -> Task<void> {
    try {
      co_await done.GetTask();
    } catch (const std::logic_error&) {
      refused = true;
    }
  };
  auto a = waitFirst();
  auto b = waitSecond();
  EXPECT_TRUE(refused);
  done.SetResult(5);
  EXPECT_EQ(first, 5);
}

TEST_F(TaskTest, AMillionSynchronousCompletionsDoNotGrowTheStack) {
  auto loop = []() -> Task<long> {
    long sum = 0;
    // If each finished await resumed its caller through a nested call, a million of them would
    // exhaust the stack. None of these tasks suspends, so the sum is ready without a Step.
    for (int i = 0; i < 1'000'000; ++i) sum += co_await Immediate(1);
    co_return sum;
  };
  auto t = loop();
  EXPECT_EQ(t.Result(), 1'000'000);
}

TEST_F(TaskTest, QuitDestroysFramesStillSuspended) {
  // Counted is a parameter and not a capture: parameters are stored in the frame, while captures
  // would die with the temporary closure at the end of this statement.
  auto pending = [](Counted) -> Task<void> { co_await Delay(1000); }(Counted{});
  EXPECT_EQ(Counted::live, 1);
  runtime.reset();
  EXPECT_EQ(Counted::live, 0);
  EXPECT_EQ(FrameRegistry::Instance().Count(), 0u);
}

}  // namespace
