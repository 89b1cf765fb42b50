#include "engine/input/key_code.h"

#include <SDL2/SDL_keycode.h>

namespace engine {

KeyCode KeyCodeFromSdl(int32_t sdlKey) {
  // SDL names printable keys by their (lower-case) ASCII code, as KeyCode does.
  if ((sdlKey >= 'a' && sdlKey <= 'z') || (sdlKey >= '0' && sdlKey <= '9'))
    return static_cast<KeyCode>(sdlKey);
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
  switch (sdlKey) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;  // a phone's back button arrives as AC_BACK
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    default:
      return KeyCode::None;
  }
}

}  // namespace engine
