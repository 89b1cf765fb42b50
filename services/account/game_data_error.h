#pragma once
// The error raised when a JSON text is not the JSON form of GameData (or of one Skin).
#include <stdexcept>

class GameDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
