#pragma once
// An on/off switch kept in the settings store under the key `value` (1 on, 0 off; on when
// never written). Its child "Pin" slides to its starting x for on and to the mirror of it for
// off, and the pin's animator plays "On" or "Off". The public operations are for controls.
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"

namespace Bellmoor {

class UISwitch : public engine::Component {
 public:
  enum class Mode { On = 0, Off = 1 };

  float positionPinDefault = 25;
  float positionPin = 25;  // the pin's target x
  float speed = 5;         // canvas units per second
  std::string value;       // the settings key
  // Raised on a change of mode (not for the mode read at start).
  engine::UiEvent<> valueChanged;

  // Reads the stored mode and shows it at once, pin in place, without raising the event.
  void Start() override;
  // Moves the pin toward its target.
  void FixedUpdate() override;

  void ChangeState(bool isOn);
  // Switches to the other mode.
  void ChangeState();

  Mode GetMode() const { return mode_; }

 private:
  void ApplyMode(Mode mode);
  void PlayMode();

  engine::Ref<engine::GameObject> pin_;
  engine::Ref<engine::Animator> pinAnimator_;
  engine::Ref<engine::Image> pinImage_;
  bool isFirstState_ = true;
  Mode mode_ = Mode::On;
};

}  // namespace Bellmoor
