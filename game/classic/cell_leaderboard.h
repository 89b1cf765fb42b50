#pragma once
// One row of a leaderboard: position, name and value texts ("TextPosition", "TextName",
// "TextValue") and a separator line ("Separator") below it.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/label.h"

namespace Bellmoor {

// One player's row as a leaderboard lists it.
struct LeaderboardPlayer {
  int position = 0;
  std::string name;
  std::string score;
};

class CellLeaderboard : public engine::Component {
 public:
  float height = 0;  // the row's height, from its rect

  void Awake() override;
  void SetTextPosition(const std::string& position, const std::string& name,
                       const std::string& value);
  void HideSeparator();

 private:
  engine::Ref<engine::Label> textPosition_;
  engine::Ref<engine::Label> textName_;
  engine::Ref<engine::Label> textValue_;
  engine::Ref<engine::GameObject> separator_;
};

}  // namespace Bellmoor
