#pragma once
// The carousel store's alert box: the scene object "CanvasAllert" with, below its child
// "Panel", a title "TextTitle" and a text "TextContext".
#include <string>

#include "engine/core/object.h"
#include "engine/ui/label.h"

namespace Bellmoor {

class AllertMessageController : public engine::Component {
 public:
  void Awake() override;

  // Sets both texts and shows the box.
  void ShowWithTitle(const std::string& title, const std::string& context);
  void Hide();

  bool IsShown() const;

 private:
  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<engine::Label> title_;
  engine::Ref<engine::Label> context_;
};

}  // namespace Bellmoor
