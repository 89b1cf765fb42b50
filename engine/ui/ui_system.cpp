/*
 * Turns the left mouse button and the touches into events for interface components, once per
 * frame. Step refreshes the layout first, so that the hit tests see current rects, then calls
 * Press, Move and Release under a pointer id. Press finds the handlers under the pointer and
 * stores them; Move and Release send to those stored handlers, wherever the pointer has gone
 * since. This state lives in S() between frames, and a move or release for an id without a stored
 * press is ignored.
 */
#include "engine/ui/ui_system.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

// Shares the id space with the finger ids, so no finger may use it.
constexpr int kMouse = -1;

struct PointerState {
  Vec2 pressPosition, last;
  Ref<Component> press, drag;
  bool dragging = false;
  bool eligibleForClick = true;
  bool inside = true;
};

struct DispatchState {
  std::map<int, PointerState> pointers;
  float threshold = 10;
  long long lastFrame = -1;
};

DispatchState& S() {
  static DispatchState state;
  return state;
}

// Looked up anew before each call, because an earlier handler may have disabled or destroyed the
// component.
PointerHandler* HandlerOf(const Ref<Component>& ref) {
  Component* c = ref.Get();
  if (!c || !c->IsActiveAndEnabled()) return nullptr;
  return dynamic_cast<PointerHandler*>(c);
}

// The nearest component on `hit` or an ancestor that is a handler of the kind `takes` picks.
template <class Pred>
Component* FindHandler(GameObject* hit, Pred takes) {
  for (GameObject* go = hit; go; go = go->Parent()) {
    for (auto& c : go->Components()) {
      if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && takes(*h)) return c.get();
    }
  }
  return nullptr;
}

Component* PressHandlerAt(Vec2 p) {
  return FindHandler(UiSystem::Raycast(p), [](PointerHandler& h) { return h.TakesPress(); });
}

PointerEvent EventOf(int id, const PointerState& st, Vec2 position, Vec2 delta) {
  return {id, position, st.pressPosition, delta};
}

void Release(int id, Vec2 position, bool allowClick) {
  auto& pointers = S().pointers;
  auto it = pointers.find(id);
  if (it == pointers.end()) return;
  PointerState st = it->second;
  // Erased before any handler runs, so a handler that resets the pointers does not meet this one
  // again.
  pointers.erase(it);
  PointerEvent e = EventOf(id, st, position, position - st.last);
  if (auto* press = HandlerOf(st.press)) {
    RunLogged([&] { press->OnPointerUp(e); });
    // A click needs the release to land on the pressed handler again; OnPointerUp has run by now
    // and may have changed what is there.
    if (allowClick && st.eligibleForClick && PressHandlerAt(position) == st.press.Get())
      if (auto* still = HandlerOf(st.press)) RunLogged([&] { still->OnPointerClick(e); });
  }
  if (st.dragging)
    if (auto* drag = HandlerOf(st.drag)) RunLogged([&] { drag->OnEndDrag(e); });
}

void Press(int id, Vec2 position) {
  if (S().pointers.count(id)) Release(id, position, false);
  GameObject* hit = UiSystem::Raycast(position);
  PointerState st;
  st.pressPosition = st.last = position;
  // Press and drag may go to different components, for instance when a button that takes no drags
  // sits inside a list that does.
  st.press = FindHandler(hit, [](PointerHandler& h) { return h.TakesPress(); });
  st.drag = FindHandler(hit, [](PointerHandler& h) { return h.TakesDrag(); });
  S().pointers[id] = st;
  if (auto* press = HandlerOf(st.press))
    RunLogged([&] { press->OnPointerDown(EventOf(id, st, position, {})); });
}

void Move(int id, Vec2 position) {
  auto it = S().pointers.find(id);
  if (it == S().pointers.end()) return;
  Vec2 delta = position - it->second.last;
  // A still pointer ends here, so OnPointerInside does not fire when the interface moves under it.
  if (delta.x == 0 && delta.y == 0) return;
  it->second.last = position;
  PointerState st = it->second;  // handlers may press or release other pointers
  PointerEvent e = EventOf(id, st, position, delta);
  if (auto* drag = HandlerOf(st.drag); drag && !st.dragging) {
    // Measured from the press, not from the last move: at threshold 10, three moves of 4 pixels
    // along a line give 4, 8 and 12, so the third begins the drag and also sends the first OnDrag.
    float moved = (position - st.pressPosition).Length();
    if (!drag->UsesDragThreshold() || moved >= S().threshold) {
      st.dragging = true;
      RunLogged([&] { drag->OnBeginDrag(e); });
      if (st.press.Get() && st.press.Get() != st.drag.Get()) {
        // The drag takes the pointer over: the press ends without a click.
        if (auto* press = HandlerOf(st.press)) RunLogged([&] { press->OnPointerUp(e); });
        st.press.Reset();
        st.eligibleForClick = false;
      }
    }
  }
  if (st.dragging)
    if (auto* drag = HandlerOf(st.drag)) RunLogged([&] { drag->OnDrag(e); });
  if (auto* press = HandlerOf(st.press)) {
    bool inside = PressHandlerAt(position) == st.press.Get();
    if (inside != st.inside) {
      st.inside = inside;
      RunLogged([&] { press->OnPointerInside(inside); });
    }
  }
  // Written back only if the pointer is still held, since a handler above may have called Reset.
  if (auto now = S().pointers.find(id); now != S().pointers.end()) now->second = st;
}

}  // namespace

void UiSystem::Install(Runtime& runtime) {
  Reset();
  runtime.AddSystem(FramePhase::Update, [] { Step(); });
}

// Keeps the threshold; clearing lastFrame lets Step run again within the same frame.
void UiSystem::Reset() {
  S().pointers.clear();
  S().lastFrame = -1;
}

void UiSystem::SetDragThreshold(float pixels) {
  S().threshold = pixels < 0 ? 0 : pixels;
}
float UiSystem::DragThreshold() {
  return S().threshold;
}

void UiSystem::Step() {
  if (S().lastFrame == Time::FrameCount()) return;
  S().lastFrame = Time::FrameCount();
  ApplyLayoutGroups();

  Vec2 mouse = Input::MousePosition();
  // Press runs before Release, so a button that goes down and up within one frame can still give a
  // click.
  if (Input::GetMouseButtonDown(0))
    Press(kMouse, mouse);
  else if (Input::GetMouseButton(0))
    Move(kMouse, mouse);
  if (Input::GetMouseButtonUp(0)) Release(kMouse, mouse, true);

  // A copy: a handler's work may not touch the input, but the list must not move under us.
  auto touches = Input::Touches();
  for (auto& t : touches) {
    switch (t.phase) {
      case TouchPhase::Began:
        Press(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        Move(t.fingerId, t.position);
        break;
      case TouchPhase::Ended:
        Release(t.fingerId, t.position, true);
        break;
      case TouchPhase::Canceled:
        Release(t.fingerId, t.position, false);
        break;
    }
  }
}

GameObject* UiSystem::Raycast(Vec2 p) {
  auto nodes = CollectUiNodes();
  // Walks the draw order backwards, so the first node to pass every test is the topmost; a node
  // that fails lets the search go on below it.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    const UiNode& node = *it;
    if (!node.takesPointer || !node.groups.blocksRaycasts) continue;
    bool catches = false;
    for (auto* g : node.object->GetComponents<Graphic>())
      if (g->Enabled() && g->raycastTarget) catches = true;
    if (!catches) continue;
    const Canvas* canvas = node.placement.canvas;
    if (!CanvasToScreen(canvas, node.placement.CanvasRect()).Contains(p)) continue;
    if (node.clip && !CanvasToScreen(canvas, *node.clip).Contains(p)) continue;
    return node.object;
  }
  return nullptr;
}

}  // namespace engine
