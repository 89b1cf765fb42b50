/*
 * Plays named states on a sprite renderer by choosing a texture and a pose from the elapsed time.
 * Play resets the clock and shows the first frame at once; LateUpdate then advances the clock and
 * applies the result each frame. Until a known state is playing, LateUpdate does nothing.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

void Animator::AddState(const std::string& name, AnimatorState state) {
  // The first state added becomes the default that Start plays.
  if (states_.empty()) default_ = name;
  states_[name] = std::move(state);
}

bool Animator::HasState(const std::string& name) const {
  return states_.count(name) != 0;
}

void Animator::Play(const std::string& name) {
  if (!HasState(name)) {
    Log::Warning("Animator on '" + GetGameObject().Name() + "': no state named '" + name + "'");
    return;
  }
  // Asking for the current state again does not restart it, so callers may repeat the call every
  // frame.
  if (current_ == name) return;
  current_ = name;
  searched_ = false;
  time_ = 0;
  frame_ = 0;
  Apply();
}

bool Animator::IsFinished() const {
  auto it = states_.find(current_);
  if (it == states_.end()) return false;
  const AnimatorState& s = it->second;
  // A state without loop and with at most one frame counts as finished at once.
  return !s.loop && frame_ >= static_cast<int>(s.frames.size()) - 1;
}

void Animator::Start() {
  // A state chosen before Start is kept.
  if (current_.empty() && !default_.empty()) Play(default_);
}

void Animator::LateUpdate() {
  auto it = states_.find(current_);
  if (it == states_.end()) return;
  const AnimatorState& s = it->second;
  double dt = updateMode == UpdateMode::Scaled ? Time::DeltaTime() : Time::UnscaledDeltaTime();
  time_ += dt * speed;
  const int count = static_cast<int>(s.frames.size());
  if (count > 0 && s.frameRate > 0) {
    // Bounded before the cast: a long-running state must not overflow the frame number.
    double n = std::floor(std::fmod(time_ * s.frameRate, 1e9));
    int f = static_cast<int>(n);
    // With 4 frames, f = 5 shows frame 1 when looping and holds frame 3 otherwise.
    frame_ = s.loop ? f % count : (f < count ? f : count - 1);
  }
  Apply();
}

SpriteRenderer* Animator::Target() {
  // Animators of interface objects have no sprite: one search per state change, not one per
  // frame.
  if (!target && !searched_) {
    target = GetComponentInChildren<SpriteRenderer>(true);
    searched_ = true;
  }
  return target.Get();
}

void Animator::Apply() {
  SpriteRenderer* r = Target();
  if (!r) return;
  const AnimatorState& s = states_.at(current_);
  if (!s.frames.empty()) r->texture = s.frames[static_cast<size_t>(frame_) % s.frames.size()];
  // Starts from a fresh pose, so nothing carries over from the previous frame or state.
  SpritePose pose;
  if (s.procedural) s.procedural(static_cast<float>(time_), pose);
  r->pose = pose;
}

}  // namespace engine
