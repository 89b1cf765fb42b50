#pragma once
// The older screens' scene, opened headless on the manual clock, with look-ups of its parts.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "game/boot/game_registration.h"
#include "game/classic/classic_scene.h"
#include "game/classic/skin_store_indicator.h"
#include "game/classic/store_controller.h"
#include "tests/support/driver/test_driver.h"

namespace classic_test {

class ClassicTest : public ::testing::Test {
 protected:
  test_support::TestDriver driver;

  // Registers the game and loads the scene; its objects have run their first frames.
  void Open() {
    game::RegisterGame();
    Reload();
  }
  void Reload() {
    engine::SceneManager::LoadScene(game::kClassicSceneName);
    driver.RunFor(0.1);
  }

  engine::GameObject* Find(const std::string& name) const { return driver.Find(name); }
  std::string Text(const std::string& name) const {
    engine::GameObject* object = driver.Find(name);
    engine::Label* label = object ? object->GetComponent<engine::Label>() : nullptr;
    EXPECT_NE(label, nullptr) << name;
    return label ? label->Text() : "<none>";
  }
  template <class T>
  T* Get(const std::string& name) const {
    engine::GameObject* object = driver.Find(name);
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << name;
    return component;
  }
  Bellmoor::StoreController* Store() const {
    return Get<Bellmoor::StoreController>("StoreController");
  }
  // The card of the skin with `id` (1-based, card order).
  Bellmoor::SkinStoreIndicator* Card(int id) const {
    auto cards = Store()->Indicators();
    return id >= 1 && id <= static_cast<int>(cards.size()) ? cards[id - 1] : nullptr;
  }
  std::string CardStatus(int id) const {
    auto* status = Card(id)->GetGameObject().FindChild("TextStatus");
    return status->GetComponent<engine::Label>()->Text();
  }
  bool AllertShown() const { return Find("CanvasAllert") != nullptr; }
};

}  // namespace classic_test
