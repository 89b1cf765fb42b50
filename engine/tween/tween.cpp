/*
 * Runs tweens from one registry shared by the process; a Tween handle holds just an id that is
 * looked up on each call. The factories build a driver, and Add stores it with its timing. Step
 * then advances each live tween: Advance uses up the delay and starts the driver once, and Apply
 * turns elapsed time into an eased fraction for it. Ending a tween marks it dead, and Sweep erases
 * dead ones when no tween code is on the stack, so a setter or callback may start or kill tweens,
 * its own included.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/tween/tween_driver.h"

namespace engine {

namespace {

struct TweenState {
  uint64_t id = 0;
  Ref<Object> target;
  // Tells a tween made without a target, which runs unchecked, from one whose target is gone;
  // target is empty in both cases.
  bool hasTarget = false;
  std::unique_ptr<TweenDriver> driver;
  double duration = 0;
  double delayLeft = 0;
  int loops = 1;  // negative: endless
  bool unscaled = false;
  Ease ease = Ease::OutQuad;
  std::function<void()> onComplete;

  // Set just before the driver's Start; from then on SetDelay has no effect.
  bool started = false;
  bool dead = false;
  double elapsed = 0;  // in the current loop
  int loopsDone = 0;

  bool TargetLost() const { return hasTarget && !target; }
};

struct Registry {
  std::map<uint64_t, std::unique_ptr<TweenState>> tweens;  // by id: creation order
  uint64_t nextId = 1;
  bool stepping = false;
  int busy = 0;  // tween code on the stack: ended tweens stay in the list until it returns
  long long lastFrame = -1;
};

Registry& R() {
  static Registry registry;
  return registry;
}

// Dead tweens are reported as missing though they may still be in the map. Ids start at 1, so an
// empty handle with id 0 finds nothing.
TweenState* Find(uint64_t id) {
  auto& t = R().tweens;
  auto it = t.find(id);
  return it == t.end() || it->second->dead ? nullptr : it->second.get();
}

double Sanitised(double seconds) {
  return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

// Removes ended tweens, unless tween code is still using them (it sweeps when it is done).
void Sweep() {
  if (R().busy > 0) return;
  std::erase_if(R().tweens, [](const auto& entry) { return entry.second->dead; });
}

// Catches everything, so an error in user code does not skip the lowering of the busy count in
// Step or Kill. The throwing tween is marked dead and the others go on.
template <class F>
bool Guarded(TweenState& s, F&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    Log::Exception(std::current_exception());
    s.dead = true;
    return false;
  }
}

void Apply(TweenState& s, bool atEnd) {
  float progress = s.duration > 0 ? static_cast<float>(s.elapsed / s.duration) : 1.0f;
  s.driver->Apply(EvaluateEase(s.ease, atEnd ? 1.0f : progress), atEnd);
}

// The callback is moved out before it runs, so it runs at most once, and its own guard logs an
// error it throws.
void Finish(TweenState& s) {
  s.dead = true;
  if (s.onComplete) {
    auto callback = std::move(s.onComplete);
    Guarded(s, callback);
  }
}

// Time left over is passed on, from the delay to the first loop and from loop to loop. With a
// delay of 0.25, two loops of 0.5 and dt 1, the delay leaves 0.75, the first loop ends and leaves
// 0.25, and the second stands at progress 0.5.
void Advance(TweenState& s, double dt) {
  if (!(dt > 0)) dt = 0;
  if (s.delayLeft > 0) {
    double used = std::min(dt, s.delayLeft);
    s.delayLeft -= used;
    dt -= used;
    if (s.delayLeft > 0) return;
  }
  if (!s.started) {
    s.started = true;
    s.driver->Start();
  }
  for (;;) {
    double room = s.duration - s.elapsed;
    if (dt < room) {
      s.elapsed += dt;
      Apply(s, false);
      return;
    }
    dt -= room;
    s.elapsed = s.duration;
    Apply(s, true);
    // The setter may have killed this tween; going on could call on-complete for a tween already
    // ended.
    if (s.dead) return;
    ++s.loopsDone;
    if (s.loops >= 0 && s.loopsDone >= s.loops) return Finish(s);
    s.elapsed = 0;
    // An endless loop of no length plays one loop per step instead of spinning.
    if (s.duration <= 0) return;
    // The step ended exactly on the end of a loop, so the start of the next one is applied at
    // once.
    if (dt <= 0) {
      Apply(s, false);
      return;
    }
  }
}

uint64_t Add(Object* target, std::unique_ptr<TweenDriver> driver, float duration) {
  auto state = std::make_unique<TweenState>();
  uint64_t id = R().nextId++;
  state->id = id;
  state->hasTarget = target != nullptr;
  state->target = Ref<Object>(target);
  state->driver = std::move(driver);
  state->duration = Sanitised(duration);
  R().tweens.emplace(id, std::move(state));
  return id;
}

}  // namespace

Tween& Tween::SetDelay(float seconds) {
  if (auto* s = Find(id_); s && !s->started) s->delayLeft = Sanitised(seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops) {
  if (auto* s = Find(id_)) s->loops = loops == 0 ? 1 : loops;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (auto* s = Find(id_)) s->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* s = Find(id_)) s->ease = ease;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto* s = Find(id_)) s->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  auto* s = Find(id_);
  if (!s) return;
  bool finish = complete && !s->TargetLost();
  s->dead = true;  // first: a setter or callback that kills it again finds it ended
  if (!finish) return Sweep();
  // Keeps *s in the map while user code runs; a nested Kill would otherwise sweep it away.
  ++R().busy;
  Guarded(*s, [s] {
    // A tween still waiting has not read its start value, which a punch needs in order to end on
    // it.
    if (!s->started) {
      s->started = true;
      s->driver->Start();
    }
    s->elapsed = s->duration;
    Apply(*s, true);
  });
  if (auto callback = std::move(s->onComplete)) Guarded(*s, callback);
  --R().busy;
  Sweep();
}

bool Tween::IsActive() const {
  return Find(id_) != nullptr;
}

void Tweens::Install(Runtime& runtime) {
  KillAll();
  // Forgets the last stepped frame, so an equal frame number on a new runtime is not skipped.
  R().lastFrame = -1;
  runtime.AddSystem(FramePhase::Update, [] {
    // A second installation on the same runtime must not step the tweens twice.
    if (R().lastFrame == Time::FrameCount()) return;
    R().lastFrame = Time::FrameCount();
    Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
  });
}

void Tweens::Step(double scaledDelta, double unscaledDelta) {
  auto& r = R();
  if (r.stepping) return;
  // Ids are copied because user code may add tweens during the loop; new ones wait for the next
  // step. Each id is looked up again, as an earlier tween may have ended it.
  std::vector<uint64_t> ids;
  ids.reserve(r.tweens.size());
  for (auto& [id, s] : r.tweens) ids.push_back(id);
  r.stepping = true;
  ++r.busy;
  for (uint64_t id : ids) {
    TweenState* s = Find(id);
    if (!s) continue;
    if (s->TargetLost()) {
      s->dead = true;
      continue;
    }
    double dt = s->unscaled ? unscaledDelta : scaledDelta;
    Guarded(*s, [&] { Advance(*s, dt); });
  }
  r.stepping = false;
  --r.busy;
  Sweep();
}

Tween Tweens::PunchScale(GameObject* target, Vec2 punch, float duration, int vibrato,
                         float elasticity) {
  if (!target) {
    Log::Error("Tweens::PunchScale: no target");
    return {};
  }
  return Tween(Add(target,
                   MakePunchScaleDriver(target, PunchCurve(punch, duration, vibrato, elasticity)),
                   duration));
}

Tween Tweens::ScaleTo(GameObject* target, Vec2 endScale, float duration) {
  if (!target) {
    Log::Error("Tweens::ScaleTo: no target");
    return {};
  }
  return Tween(Add(target, MakeScaleDriver(target, endScale), duration));
}

Tween Tweens::To(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                 float endValue, float duration) {
  if (!getter || !setter) {
    Log::Error("Tweens::To: a getter and a setter are needed");
    return {};
  }
  return Tween(
      Add(target, MakeFloatDriver(std::move(getter), std::move(setter), endValue), duration));
}

Tween Tweens::Alpha(Object* target, std::function<float()> getter,
                    std::function<void(float)> setter, float endAlpha, float duration) {
  return To(target, std::move(getter), std::move(setter), endAlpha, duration);
}

Tween Tweens::Value(Object* target, float from, float to, float duration,
                    std::function<void(float)> onUpdate) {
  if (!onUpdate) {
    Log::Error("Tweens::Value: no update callback");
    return {};
  }
  return Tween(Add(target, MakeValueDriver(from, to, std::move(onUpdate)), duration));
}

int Tweens::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  std::vector<uint64_t> ids;
  // Collected first, since Tween::Kill can erase from the map. The result counts the tweens found
  // here, even if a callback ends one before its turn.
  for (auto& [id, s] : R().tweens)
    if (!s->dead && s->hasTarget && s->target.Get() == target) ids.push_back(id);
  for (uint64_t id : ids) Tween(id).Kill(complete);
  return static_cast<int>(ids.size());
}

void Tweens::KillAll() {
  for (auto& [id, s] : R().tweens) s->dead = true;
  Sweep();
}

bool Tweens::IsTweening(const Object* target) {
  if (!target) return false;
  for (auto& [id, s] : R().tweens)
    if (!s->dead && s->hasTarget && s->target.Get() == target) return true;
  return false;
}

int Tweens::ActiveCount() {
  int n = 0;
  for (auto& [id, s] : R().tweens)
    if (!s->dead) ++n;
  return n;
}

}  // namespace engine
