/*
 * Finds the alert box once, in Awake, and afterwards works through the stored Refs, so the box
 * must already be built by then.
 */
#include "game/classic/allert_message_controller.h"

#include "engine/core/runtime.h"

namespace Bellmoor {

namespace {

engine::Label* LabelBelow(engine::GameObject* parent, const std::string& name) {
  engine::GameObject* child = parent ? parent->FindChild(name) : nullptr;
  return child ? child->GetComponent<engine::Label>() : nullptr;
}

}  // namespace

void AllertMessageController::Awake() {
  // A missing canvas, panel or label leaves its Ref empty, and later calls skip that part without
  // an error.
  engine::GameObject* canvas = engine::Runtime::Get().Find("CanvasAllert");
  canvas_ = canvas;
  engine::GameObject* panel = canvas ? canvas->FindChild("Panel") : nullptr;
  title_ = LabelBelow(panel, "TextTitle");
  context_ = LabelBelow(panel, "TextContext");
}

void AllertMessageController::ShowWithTitle(const std::string& title, const std::string& context) {
  if (engine::Label* label = title_.Get()) label->SetText(title);
  if (engine::Label* label = context_.Get()) label->SetText(context);
  if (engine::GameObject* canvas = canvas_.Get()) canvas->SetActive(true);
}

void AllertMessageController::Hide() {
  if (engine::GameObject* canvas = canvas_.Get()) canvas->SetActive(false);
}

// Reads the canvas's own active flag; a missing canvas counts as not shown.
bool AllertMessageController::IsShown() const {
  engine::GameObject* canvas = canvas_.Get();
  return canvas && canvas->ActiveSelf();
}

}  // namespace Bellmoor
