// The game's audio layer: the pooled sound players, the mute settings, and the one music
// controller that lives through scene reloads.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "game/art/game_sounds.h"
#include "game/shell/music_controller.h"
#include "game/shell/music_play_interface.h"
#include "game/shell/sound_button.h"
#include "game/shell/sound_templates.h"
#include "game/shell/sounds_controller.h"
#include "services/account/game_data.h"
#include "tests/support/driver/test_driver.h"

using namespace engine;
using Bellmoor::MusicController;
using Bellmoor::SoundName;
using Bellmoor::SoundPlayer;
using Bellmoor::SoundsController;

namespace {

constexpr double kDt = 1.0 / 32;  // exact in binary, so clip lengths fall on frame edges

// The sample count is cut to a whole number: 0.125 s gives 5512.5, stored as 5512. The clip is
// thus a hair shorter than four frames of 1/32 s, not longer, and has ended when those frames are
// over.
AudioClip Silence(const char* name, double seconds) {
  return AudioClip(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.0f));
}

// Gives each test one started controller with an empty pool. Players are made from a template on
// demand, so the number of SoundPlayer components under the controller tells how many were
// created.
class SoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The controller refers to its player by template name, so the name must be registered before
    // the first Play.
    Resources::RegisterTemplate("TestSoundPlayer", [](GameObject& root) {
      root.AddComponent<game::SoundSource>();
      root.AddComponent<SoundPlayer>();
    });
    controller = GameObject::Create("Sounds")->AddComponent<SoundsController>();
    controller->soundPlayer = "TestSoundPlayer";
    // ButtonClick 0.25 s, Drill 0.125 s; the other names have no clip.
    controller->clipsToPlay = {Silence("click", 0.25), Silence("drill", 0.125)};
    driver.Step(kDt);
  }
  // Passing true includes inactive objects; idle players are deactivated and would otherwise be
  // missing from the count.
  std::vector<SoundPlayer*> Players() const {
    return controller->GetGameObject().GetComponentsInChildren<SoundPlayer>(true);
  }
  // Keeps the pool's own order: the player returned last stands at the end and is the next one
  // taken.
  std::vector<SoundPlayer*> Idle() const {
    std::vector<SoundPlayer*> out;
    for (auto& ref : controller->IdlePlayers()) out.push_back(ref.Get());
    return out;
  }
  test_support::TestDriver driver;
  SoundsController* controller = nullptr;
};

TEST_F(SoundsTest, TwoSoundsInOneFrameMakeTwoPlayersThatAreReusedLastReturnedFirst) {
  EXPECT_EQ(SoundsController::Instance(), controller);
  controller->Play(SoundName::ButtonClick);
  controller->Play(SoundName::Drill);
  auto players = Players();
  ASSERT_EQ(players.size(), 2u);
  // Children come in creation order, so the first belongs to the first Play.
  SoundPlayer* click = players[0];
  SoundPlayer* drill = players[1];
  EXPECT_TRUE(click->AudioSource()->IsPlaying());
  EXPECT_TRUE(drill->AudioSource()->IsPlaying());
  EXPECT_TRUE(Idle().empty());

  driver.RunFor(0.125, kDt);  // the drill's length
  EXPECT_EQ(Idle(), std::vector<SoundPlayer*>{drill});
  EXPECT_FALSE(drill->GetGameObject().ActiveSelf());
  EXPECT_TRUE(click->GetGameObject().ActiveSelf());
  driver.RunFor(0.125, kDt);  // the click's length
  EXPECT_EQ(Idle(), (std::vector<SoundPlayer*>{drill, click}));

  // The click went back last, so it is taken first; no player is made.
  controller->Play(SoundName::Drill);
  // The pool held drill, click; taking from the end leaves drill. The names now mislead: the
  // player called click carries the drill clip, as the check on clipsToPlay[1] shows.
  EXPECT_EQ(Idle(), std::vector<SoundPlayer*>{drill});
  EXPECT_TRUE(click->GetGameObject().ActiveSelf());
  EXPECT_TRUE(click->AudioSource()->Clip().SameAs(controller->clipsToPlay[1]));
  controller->Play(SoundName::ButtonClick);
  EXPECT_TRUE(Idle().empty());
  EXPECT_EQ(Players().size(), 2u);
}

// A player goes back to the pool on scaled time. With the scale at 0 a whole second frees nobody,
// so the second Play has to make a new player. Once time runs again, 0.25 s is enough for both
// drills to finish.
TEST_F(SoundsTest, AtTimeScaleZeroPlayersStayBusyAndTheNextSoundsMakeNewOnes) {
  controller->Play(SoundName::Drill);
  Time::SetTimeScale(0);
  driver.RunFor(1, kDt);
  EXPECT_TRUE(Idle().empty());
  controller->Play(SoundName::Drill);
  EXPECT_EQ(Players().size(), 2u);
  Time::SetTimeScale(1);
  driver.RunFor(0.25, kDt);
  EXPECT_EQ(Idle().size(), 2u);
}

// The sound's number, 6, lies beyond the two clips set up here. The idle count must stay at 1: a
// player taken from the pool before the clip was looked up would be lost to it.
TEST_F(SoundsTest, ANameWithoutAClipLogsAnErrorAndLeavesThePoolAlone) {
  controller->Play(SoundName::Drill);
  driver.RunFor(0.25, kDt);
  ASSERT_EQ(Idle().size(), 1u);
  controller->Play(SoundName::Ting);
  EXPECT_EQ(driver.Log().Count(LogLevel::Error, "SoundsController: no clip for sound 6"), 1);
  EXPECT_EQ(Idle().size(), 1u);
  EXPECT_EQ(Players().size(), 1u);
}

TEST_F(SoundsTest, MuteReachesPlayingIdleAndNewPlayers) {
  controller->Play(SoundName::Drill);
  driver.RunFor(0.125, kDt);
  controller->Play(SoundName::ButtonClick);  // reuses the idle one
  controller->Play(SoundName::Drill);        // a second, busy player
  // Both sounds started together and four frames pass, half of the click's 0.25 s. This leaves one
  // idle and one playing player, the two states the mute has to reach.
  driver.RunFor(0.125, kDt);                 // the drill is idle again, the click still plays
  auto players = Players();
  ASSERT_EQ(players.size(), 2u);
  ASSERT_EQ(Idle().size(), 1u);

  GameData::SetIsMuteSound(true);
  EXPECT_EQ(PlayerPrefs::GetInt("is_mute_sound"), 1);
  for (SoundPlayer* p : players) EXPECT_TRUE(p->AudioSource()->Mute());
  // Takes the one idle player, so the call after it finds the pool empty and has to create the
  // third.
  controller->Play(SoundName::Drill);
  controller->Play(SoundName::Drill);  // a new player, muted from its start
  ASSERT_EQ(Players().size(), 3u);
  for (SoundPlayer* p : Players()) EXPECT_TRUE(p->AudioSource()->Mute());

  // At this point all three players are busy, and the change must reach them without a call to the
  // controller.
  GameData::SetIsMuteSound(false);
  for (SoundPlayer* p : Players()) EXPECT_FALSE(p->AudioSource()->Mute());
}

// A second sounds controller does not replace the registered one but stays alive and works with
// players of its own, unlike a second music controller, which is removed. It must also read the
// mute setting at its start, since the change came before it existed.
TEST_F(SoundsTest, AControllerMadeWhileMutedStartsMutedAndTheFirstStaysRegistered) {
  GameData::SetIsMuteSound(true);
  auto* second = GameObject::Create("Second")->AddComponent<SoundsController>();
  second->soundPlayer = "TestSoundPlayer";
  second->clipsToPlay = controller->clipsToPlay;
  driver.Step(kDt);
  EXPECT_EQ(SoundsController::Instance(), controller);
  EXPECT_TRUE(second->IsAlive());
  second->Play(SoundName::Drill);
  auto* player = second->GetGameObject().GetComponentInChildren<SoundPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->AudioSource()->Mute());
}

TEST_F(SoundsTest, ASoundButtonPlaysOnPressWhileActive) {
  auto* object = GameObject::Create("Button");
  auto* button = object->AddComponent<Button>();
  object->AddComponent<game::SoundButton>()->soundName = SoundName::Drill;
  driver.Step(kDt);
  button->OnPointerDown(PointerEvent{});
  EXPECT_EQ(Players().size(), 1u);
  // The sound must not depend on a listener in this list, or clearing it would silence the button.
  button->onPointerDown.RemoveAllListeners();  // a panel clearing its listeners
  driver.RunFor(0.25, kDt);
  // The first drill has ended, so its player is idle. This press takes it out again, and the empty
  // pool is the proof that a sound was played.
  button->OnPointerDown(PointerEvent{});
  EXPECT_TRUE(Idle().empty()) << "the press still plays";
}

// Music.

class MusicTest : public ::testing::Test {
 protected:
  // Only registers the template and the scene; nothing exists until a test loads the scene. That
  // lets a test change settings first. The template captures the fixture, whose two clips it hands
  // to the source and the controller.
  void SetUp() override {
    Resources::RegisterTemplate("TestMusic", [this](GameObject& root) {
      auto& source = root.AddComponent<game::SoundSource>()->Source();
      // The source gets its clip and loop flag before the controller is added, so that they are
      // there when the controller starts the music at creation.
      source.SetClip(menu);
      source.SetLoop(true);
      auto* music = root.AddComponent<MusicController>();
      music->musicMenu = menu;
      music->musicGame = game;
    });
    SceneManager::Register("MusicScene", [] { Instantiate("TestMusic"); });
  }
  // Dereferences the registered controller, so a scene must have been loaded first.
  AudioSource& Source() { return *MusicController::Instance()->GetAudioSource(); }
  AudioClip menu = Silence("menu", 4);
  AudioClip game = Silence("game", 3);
  test_support::TestDriver driver;
};

TEST_F(MusicTest, TheFirstControllerPlaysAtCreationAndSurvivesAReloadThatMakesASecond) {
  SceneManager::LoadScene("MusicScene");
  MusicController* first = MusicController::Instance();
  ASSERT_NE(first, nullptr);
  // No frame has run since the load, so the music must start while the controller is being
  // created.
  EXPECT_TRUE(Source().IsPlaying()) << "its source was taken before its first play";
  EXPECT_TRUE(Source().Clip().SameAs(menu));
  driver.RunFor(1.5, kDt);

  // The reload instantiates the template again. After one step the newcomer must be gone and the
  // first controller must still be the registered one.
  SceneManager::LoadScene("MusicScene");
  driver.Step(kDt);
  EXPECT_EQ(MusicController::Instance(), first);
  EXPECT_EQ(driver.Runtime().FindObjectsOfType<MusicController>().size(), 1u);
  EXPECT_TRUE(Source().IsPlaying());
  // 1.5 s plus the one frame gives 1.53125 s, well inside the 4 s clip, so looping cannot hide a
  // restart.
  EXPECT_NEAR(Source().GetTime(), 1.5 + kDt, 1e-6) << "no restart";
}

// With the setting at 0, a request for another track pauses the source and leaves the menu clip in
// place. The request through the forwarding component must end the same way.
TEST_F(MusicTest, MusicSettingZeroOnlyPausesAndDoesNotSwitchTheClip) {
  SceneManager::LoadScene("MusicScene");
  driver.RunFor(1, kDt);
  PlayerPrefs::SetInt("music", 0);
  MusicController::Instance()->PlayGameMusic();
  EXPECT_TRUE(Source().IsPaused());
  EXPECT_TRUE(Source().Clip().SameAs(menu));
  GameObject::Create("Forward")->AddComponent<Bellmoor::MusicPlayInterface>()->PlayMenuMusic();
  EXPECT_TRUE(Source().IsPaused());

  PlayerPrefs::SetInt("music", 1);
  MusicController::Instance()->Play();  // resumes where it paused
  EXPECT_TRUE(Source().IsPlaying());
  // No frame has run since the pause, so the position must still be the 1 s reached before it.
  EXPECT_NEAR(Source().GetTime(), 1, 1e-6);
}

TEST_F(MusicTest, SwitchingRestartsTheClipEvenWhenItPlaysAlready) {
  SceneManager::LoadScene("MusicScene");
  MusicController* music = MusicController::Instance();
  music->PlayGameMusic();
  EXPECT_TRUE(Source().Clip().SameAs(game));
  driver.RunFor(1, kDt);
  music->PlayMenuMusic();
  // Moves the menu clip to 0.5 s; without this the position would be 0 whether or not the next
  // call restarts it.
  driver.RunFor(0.5, kDt);
  music->PlayMenuMusic();
  EXPECT_TRUE(Source().Clip().SameAs(menu));
  EXPECT_EQ(Source().GetTime(), 0);
  EXPECT_TRUE(Source().IsPlaying());
  // The loop flag was set once by the template and has to survive the clip changes.
  EXPECT_TRUE(Source().Loop());
}

// The setting is changed before the controller exists and again while it lives, so it must both
// read the value at creation and follow later changes.
TEST_F(MusicTest, MusicMuteFollowsTheSettingFromCreationOn) {
  GameData::SetIsMuteMusic(true);
  SceneManager::LoadScene("MusicScene");
  EXPECT_TRUE(Source().Mute());
  GameData::SetIsMuteMusic(false);
  EXPECT_FALSE(Source().Mute());
}

TEST(SoundTemplatesTest, TheSynthesisedClipsFillEveryNameAndTheMusicLoops) {
  test_support::TestDriver driver;
  game::SoundTemplates::Register();
  auto* sounds = Instantiate("SoundsController")->GetComponent<SoundsController>();
  // Play finds a clip by the sound's number, so the list needs one entry for each name; a shorter
  // list would leave the last names without a sound.
  ASSERT_EQ(sounds->clipsToPlay.size(), static_cast<size_t>(Bellmoor::kSoundNameCount));
  for (const AudioClip& clip : sounds->clipsToPlay) {
    // The length and peak limits catch clips that were synthesised empty or silent.
    EXPECT_GT(clip.Length(), 0.05);
    EXPECT_GT(clip.Peak(), 0.1f) << clip.Name();
  }
  sounds->Play(SoundName::Explode);
  EXPECT_EQ(driver.Log().CountLevel(LogLevel::Error), 0) << driver.Log().Dump();

  Instantiate("MusicController");
  auto* music = MusicController::Instance();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->GetAudioSource()->IsPlaying());
  EXPECT_TRUE(music->GetAudioSource()->Loop());
  EXPECT_TRUE(music->GetAudioSource()->Clip().SameAs(game::SoundTemplates::MenuMusic()));
}

// Both tracks must stay out of memory, before and after the switch to the game track. The warning
// count at the end covers the registration, the start and the switch together.
TEST(SoundTemplatesTest, TheMusicPlaysFromItsFilesWithoutBeingHeldInMemory) {
  test_support::TestDriver driver;
  game::SoundTemplates::Register();
  Instantiate("MusicController");
  MusicController* music = MusicController::Instance();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->GetAudioSource()->IsPlaying());
  EXPECT_FALSE(music->musicMenu.InMemory());
  EXPECT_FALSE(music->musicGame.InMemory());
  music->PlayGameMusic();
  EXPECT_TRUE(music->GetAudioSource()->IsPlaying());
  EXPECT_NEAR(music->musicGame.Length(), game::GameSounds::kGameMusicLength, 0.001);
  EXPECT_FALSE(music->musicGame.InMemory());
  EXPECT_EQ(driver.Log().CountLevel(LogLevel::Warning), 0) << driver.Log().Dump();
}

}  // namespace
