/*
 * Looks up a row's parts by child name in Awake and writes to them later; text set before Awake is
 * lost, because the Refs are still empty.
 */
#include "game/classic/cell_leaderboard.h"

#include "engine/ui/rect_transform.h"

namespace Bellmoor {

namespace {

engine::Label* LabelBelow(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* child = parent.FindChild(name);
  return child ? child->GetComponent<engine::Label>() : nullptr;
}

void Set(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}

}  // namespace

void CellLeaderboard::Awake() {
  engine::GameObject& self = GetGameObject();
  textPosition_ = LabelBelow(self, "TextPosition");
  textName_ = LabelBelow(self, "TextName");
  textValue_ = LabelBelow(self, "TextValue");
  separator_ = self.FindChild("Separator");
  // Read once, so a later resize of the rect is not followed; without a RectTransform the height
  // stays 0.
  if (auto* rect = GetComponent<engine::RectTransform>()) height = rect->Size().y;
}

void CellLeaderboard::SetTextPosition(const std::string& position, const std::string& name,
                                      const std::string& value) {
  Set(textPosition_, position);
  Set(textName_, name);
  Set(textValue_, value);
}

void CellLeaderboard::HideSeparator() {
  if (engine::GameObject* separator = separator_.Get()) separator->SetActive(false);
}

}  // namespace Bellmoor
