/*
 * Looks up the controller at each call, so scene objects need no reference of their own and follow
 * whichever controller is registered.
 */
#include "game/shell/music_play_interface.h"

#include "game/shell/music_controller.h"

namespace Bellmoor {

void MusicPlayInterface::UpdateState() {
  if (auto* m = MusicController::Instance()) m->Play();
}
void MusicPlayInterface::PlayGameMusic() {
  if (auto* m = MusicController::Instance()) m->PlayGameMusic();
}
void MusicPlayInterface::PlayMenuMusic() {
  if (auto* m = MusicController::Instance()) m->PlayMenuMusic();
}

}  // namespace Bellmoor
