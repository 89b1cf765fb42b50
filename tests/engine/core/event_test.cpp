/*
 * Checks which listeners an event calls after additions and removals, including removals made by a
 * listener during Invoke.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

using engine::Event;
using engine::UiEvent;

TEST(EventTest, DuplicatesRemovalByHandleAndEmptyRaise) {
  Event<int> e;
  e.Invoke(1);  // no listener: nothing happens
  int sum = 0;
  auto add = [&](int v) { sum += v; };
  auto h1 = e.Add(add);
  // The same callable added twice is called twice, 2 + 2 = 4, and h1 removes only its own entry.
  e.Add(add);
  e.Invoke(2);
  EXPECT_EQ(sum, 4);
  EXPECT_TRUE(e.Remove(h1));
  EXPECT_FALSE(e.Remove(h1));
  e.Invoke(1);
  EXPECT_EQ(sum, 5);
}

TEST(EventTest, ListenerThatRemovesEveryListenerWhileCalledStillLetsTheSnapshotRun) {
  Event<> e;
  int calls = 0;
  e.Add([&] {
    ++calls;
    e.Clear();
  });
  e.Add([&] { ++calls; });
  e.Invoke();
  EXPECT_EQ(calls, 2);
  e.Invoke();
  EXPECT_EQ(calls, 2);
}

TEST(EventTest, UiEventKeepsTemplateListenersWhenRuntimeOnesAreRemoved) {
  UiEvent<> click;
  int built = 0, runtime = 0;
  click.AddPersistentListener([&] { ++built; });
  click.AddListener([&] {
    ++runtime;
    click.RemoveAllListeners();
  });
  click.Invoke();
  // Only the persistent listener is left for this second call.
  click.Invoke();
  EXPECT_EQ(built, 2);
  EXPECT_EQ(runtime, 1);
}
