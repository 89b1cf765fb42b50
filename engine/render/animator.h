#pragma once
// A small stand-in for an animation controller: named states, each a short sequence of
// textures shown at a frame rate (looping or holding the last frame), and/or a procedural
// variation (a vibration, a bob) laid over the sprite's placement. The animator drives one
// SpriteRenderer: the one set in `target`, else the first on its object or below it (looked
// up when a state begins). Without one (an interface object) the states still play.
// The first state added is the default, entered when the animator starts without one.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {

struct AnimatorState {
  std::vector<Texture> frames;  // empty: the renderer keeps its texture
  float frameRate = 12;         // frames per second; at most 0 holds the first frame
  bool loop = true;             // else the last frame is held
  // Called each frame with the seconds since the state began; sets the pose to draw with.
  std::function<void(float time, SpritePose& pose)> procedural;
};

class Animator : public Component {
 public:
  enum class UpdateMode { Scaled, Unscaled };  // which frame time advances the states
  UpdateMode updateMode = UpdateMode::Scaled;
  float speed = 1;  // multiplies the frame time
  Ref<SpriteRenderer> target;

  void AddState(const std::string& name, AnimatorState state);
  bool HasState(const std::string& name) const;
  // Switches to the state `name` from its first frame and shows that frame at once. Playing
  // the current state again lets it go on. An unknown name logs a warning and changes nothing.
  void Play(const std::string& name);
  // Empty before any state was played.
  const std::string& CurrentState() const { return current_; }
  bool IsInState(const std::string& name) const { return current_ == name; }
  double StateTime() const { return time_; }  // seconds since the state began
  int FrameIndex() const { return frame_; }
  // A non-looping state has reached its last frame.
  bool IsFinished() const;

  void Start() override;
  void LateUpdate() override;

 private:
  SpriteRenderer* Target();
  void Apply();
  std::map<std::string, AnimatorState> states_;
  std::string default_;
  std::string current_;
  double time_ = 0;
  int frame_ = 0;
  bool searched_ = false;  // looked for a target since the last state change
};

}  // namespace engine
