/*
 * Plays one launch of the game without a window, on a manual clock that moves one fixed step per
 * frame. In each frame of PlayLaunch the Player looks at the open panels and queues input, the
 * host runs the frame, and CoinWatch then compares the account with what it last saw. What must
 * outlive a kill goes to the journal as it happens. A sync launch has no player: it waits until
 * the account agrees with the server and writes a report. Bounds in game time turn a stuck screen
 * into the exit code for a hang.
 */
#include "tests/chaos/game_session.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/host/host.h"
#include "engine/input/input.h"
#include "engine/net/http_client.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/boot/game_registration.h"
#include "game/play/block.h"
#include "game/play/game_controller.h"
#include "game/ui/buy_button.h"
#include "game/ui/confirm_popup.h"
#include "game/ui/game_over_panel.h"
#include "game/ui/lack_of_resources_panel.h"
#include "game/ui/main_panel.h"
#include "game/ui/notice_popup.h"
#include "game/ui/panel_ids.h"
#include "game/ui/panel_manager.h"
#include "game/ui/reward_panel.h"
#include "game/ui/shop_panel.h"
#include "game/ui/skin_popup.h"
#include "game/ui/skin_ui.h"
#include "services/account/account_sync_state.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/net/server_settings.h"
#include "tests/chaos/chaos_plan.h"
#include "tests/support/play/nearest_rock.h"

namespace chaos {
namespace {

namespace ids = game::panel_ids;

// Bounds of game time (the manual clock) before a launch counts as hung.
constexpr double kStartUpBound = 150;  // from the launch to the main menu
constexpr double kOverlayBound = 300;  // a busy overlay up without a break
constexpr double kIdleBound = 120;     // nothing for the player to press
// Longest real wait for the server per frame while requests are out.
constexpr int kNetWaitMs = 5;

// An append-only log written straight to the file descriptor. No buffer in the process can be lost
// when SIGKILL strikes, and later launches with the same path add to the same file.
class Journal {
 public:
  explicit Journal(const std::string& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644)) {}
  ~Journal() {
    if (fd_ >= 0) ::close(fd_);
  }
  // One write per line: a kill leaves whole lines.
  void Line(const std::string& text) {
    const std::string line = text + "\n";
    // If the file could not be opened, lines are dropped silently; a failed write is printed and
    // the launch goes on.
    if (fd_ >= 0 && ::write(fd_, line.data(), line.size()) < 0) std::perror("journal");
  }

 private:
  int fd_;
};

// The panel only if it is showing and not about to be destroyed, otherwise null. Callers may cast
// the result unchecked, since dynamic_cast of null is null.
game::BasePanel* Panel(const char* id) {
  game::PanelManager* panels = game::PanelManager::Instance();
  game::BasePanel* panel = panels ? panels->Find(id) : nullptr;
  if (!panel || !panel->GetGameObject().ActiveInHierarchy() || panel->IsDestroyPending())
    return nullptr;
  return panel;
}

// In screen coordinates: a button at x 100 with width 60 gives 130. Empty when the button is
// hidden or not on a canvas, and so cannot be pressed.
std::optional<engine::Vec2> Centre(engine::Button* button) {
  if (!button || !button->GetGameObject().ActiveInHierarchy()) return std::nullopt;
  auto* rect = button->GetGameObject().GetComponent<engine::RectTransform>();
  if (!rect || !rect->GetCanvas()) return std::nullopt;
  const engine::Rect r = rect->ScreenRect();
  return engine::Vec2{r.x + r.width / 2, r.y + r.height / 2};
}

// The player: one action at a time, each a few frames of input.
class Player {
 public:
  // `shopOnceOnline`: visit the shop once the account is logged in.
  Player(std::uint64_t seed, bool shopOnceOnline)
      : random_(seed), shopOnceOnline_(shopOnceOnline) {}

  // Queues this frame's input; true when the player did something or waits on something it
  // knows (a run, a claim in flight, a panel's fade).
  bool Act(double now) {
    // Second half of a Press, sent before any panel is looked at, so that the release lands where
    // the press did even if the screen has changed. The 0.4 s after it give the game time to
    // react.
    if (pendingUp_) {
      engine::Input::SimulateMouseMove(*pendingUp_);
      engine::Input::SimulateMouseUp(*pendingUp_);
      pendingUp_.reset();
      settleUntil_ = now + 0.4;
      return true;
    }
    if (now < settleUntil_) return true;
    Bellmoor::GameController* run = Bellmoor::GameController::Instance();
    if (run && run->isPlay) {
      // Each run earns a new chance to look into the shop on the next stay in the menu.
      shopVisited_ = false;
      return Steer(now);
    }
    // The run may end while the finger is still down. Without lifting it, the touch would carry on
    // into the menus; without the reset, the next run would reuse an old digging time.
    if (fingerDown_) Lift();
    digUntil_.reset();
    // Waiting here counts as activity, so the idle bound does not run; PlayLaunch has a separate
    // bound for the loading panel.
    if (Panel(ids::kInGameLoadingPanel) || Panel(ids::kInitPanel)) return true;
    // From here on the order is the priority: notices and popups are dealt with before the shop,
    // game-over and menu panels that may be open at the same time.
    if (auto* reward = dynamic_cast<game::RewardPanel*>(Panel(ids::kRewardPanel))) {
      return Press(reward->_closeButton.Get());
    }
    if (auto* notice = dynamic_cast<game::NoticePopup*>(Panel(ids::kInternetNotAvailablePopup))) {
      return Press(notice->closeButton.Get());
    }
    if (auto* confirm = dynamic_cast<game::ConfirmPopup*>(Panel(ids::kConfirmPopup))) {
      return Press(confirm->_confirmButton.Get());
    }
    for (const char* id : {ids::kLackOfCoinPopup, ids::kLackOfGemPopup}) {
      if (auto* lack = dynamic_cast<game::LackOfResourcesPanel*>(Panel(id))) {
        return Press(lack->_noButton.Get());
      }
    }
    if (auto* shop =
            dynamic_cast<Quarvex::Interface::Panels::ShopPanel*>(Panel(ids::kShopMenuPanel))) {
      // One purchase attempt per visit. After it, and after any popup it raised was answered
      // above, the shop is closed.
      if (!shopTried_) {
        shopTried_ = true;
        if (engine::Button* price = AffordablePrice(*shop)) return Press(price);
      }
      return Press(shop->closeButton.Get());
    }
    if (auto* over = dynamic_cast<game::GameOverPanel*>(Panel(ids::kGameOver))) {
      if (over->IsClaimLocked()) return true;
      engine::Button* x2 = over->_x2ClaimButton.Get();
      // The random draw happens only when the double claim can be pressed; otherwise the plain
      // claim is taken.
      const bool doubleClaim = x2 && x2->Interactable() && Chance(0.5);
      return Press(doubleClaim ? x2 : over->_claimButton.Get());
    }
    if (auto* menu = dynamic_cast<game::MainPanel*>(Panel(ids::kMainMenuPanel))) {
      if (shopOnceOnline_ && Orvia::SDK::OrviaLoginSupport::IsLoggeds()) {
        shopOnceOnline_ = false;
        shopTried_ = false;
        return Press(menu->_shopButton.Get());
      }
      // Now and then, between runs, a look into the shop for a skin the coins can buy.
      if (!shopVisited_) {
        // Set before the draw: Act runs every frame, and repeated 30% chances would soon lead to
        // the shop on nearly every stay.
        shopVisited_ = true;
        if (Chance(0.3)) {
          shopTried_ = false;
          return Press(menu->_shopButton.Get());
        }
      }
      return Press(menu->_startButton.Get());
    }
    // False starts the idle time in PlayLaunch. A game controller without a known panel is still
    // taken as a wait.
    return run != nullptr && !Panel(ids::kMainMenuPanel);  // between scenes, or a countdown
  }

 private:
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  // The coin price button of a skin not owned yet that the coins pay for, when it shows on
  // the screen.
  static engine::Button* AffordablePrice(Quarvex::Interface::Panels::ShopPanel& shop) {
    Orvia::SDK::OrviaUser* user = Orvia::SDK::OrviaLoginSupport::User();
    auto* list = shop.GetGameObject().GetComponentInChildren<game::SkinPopup>();
    // Without a user or a finished list nothing can be bought yet, and the caller closes the shop
    // instead.
    if (!user || !list || !list->IsBuilt()) return nullptr;
    const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    for (const auto& ref : list->Skinviews()) {
      game::SkinUI* card = ref.Get();
      engine::GameObject* buy = card ? card->buyGroup.Get() : nullptr;
      if (!buy || !buy->ActiveInHierarchy()) continue;
      for (const auto& priceRef : card->prices) {
        game::BuyButton* button = priceRef.Get();
        if (!button || !button->GetPrice()) continue;
        const game::Price& price = *button->GetPrice();
        // Prices in other currencies are passed over, as are those above the current balance.
        if (!price.currencyID || price.currencyID->id != game::CurrencyType::kCoin ||
            price.amount > user->Coin())
          continue;
        const auto at = Centre(button->GetButton());
        // A card can lie outside the visible screen, where a press would not reach it.
        if (at && at->x > 0 && at->y > 0 && at->x < screen.x && at->y < screen.y)
          return button->GetButton();
      }
    }
    return nullptr;
  }

  // Sends only the press; the next Act sends the release. False when the button cannot be pressed,
  // which counts as idle.
  bool Press(engine::Button* button) {
    const auto at = Centre(button);
    if (!at) return false;
    engine::Input::SimulateMouseMove(*at);
    engine::Input::SimulateMouseDown(*at);
    pendingUp_ = *at;
    return true;
  }

  // Digs straight for a while, then steers into the nearest rock below to end the run.
  bool Steer(double now) {
    // Drawn once per run, between 0.5 and 6 s from its first frame; Act clears it outside a run.
    if (!digUntil_) digUntil_ = now + std::uniform_real_distribution<double>(0.5, 6)(random_);
    engine::GameObject* drill = engine::Runtime::Get().Find("Player");
    engine::Camera* camera = engine::Camera::main();
    if (now < *digUntil_ || !drill || !camera) return true;
    const engine::Vec2 at = drill->WorldPosition();
    // With no rock found the drill's own column is the target, so the finger stays below it.
    const float targetX = test_support::NearestRockX(at).value_or(at.x);
    const engine::Vec2 goal = camera->WorldToScreenPoint({targetX, at.y - 2});
    if (!fingerDown_) {
      finger_ = camera->WorldToScreenPoint({at.x, at.y - 2});
      engine::Input::SimulateTouch(0, engine::TouchPhase::Began, finger_);
      fingerDown_ = true;
      return true;
    }
    // At most 15 pixels sideways per frame: from 100 towards a goal at 160 the finger goes to 115,
    // 130, 145 and 160.
    finger_ = {finger_.x + std::clamp(goal.x - finger_.x, -15.0f, 15.0f), goal.y};
    engine::Input::SimulateTouch(0, engine::TouchPhase::Moved, finger_);
    return true;
  }

  void Lift() {
    engine::Input::SimulateTouch(0, engine::TouchPhase::Ended, finger_);
    fingerDown_ = false;
  }

  std::mt19937_64 random_;
  // Where a button was pressed and the release is still due; set by Press, cleared by the next
  // Act.
  std::optional<engine::Vec2> pendingUp_;
  double settleUntil_ = 0;
  std::optional<double> digUntil_;
  bool fingerDown_ = false;
  engine::Vec2 finger_{};
  bool shopVisited_ = false;  // this stay in the menu
  bool shopTried_ = false;    // this stay in the shop
  bool shopOnceOnline_;
};

// Follows the account's coins: a rise during a game-over claim is a claim.
class CoinWatch {
 public:
  explicit CoinWatch(Journal& journal) : journal_(journal) {}

  // Once a frame, after the frame ran.
  void EndOfFrame() {
    Orvia::SDK::OrviaUser* user = Orvia::SDK::OrviaLoginSupport::User();
    // A new user object needs its own callbacks. Its balance at this point is the base, so coins
    // it already has are not taken for a claim. The callbacks hold `this`, so the watch must live
    // as long as they can be called.
    if (user && user != user_) {
      user_ = user;
      last_ = user->Coin();
      user->onChangeCoin.Add([this](int coin) { OnCoin(coin); });
      user->onReLoadUser.Add([this] { last_ = user_->Coin(); });
    }
    // Takes in changes that came without a callback, so that they do not slip into the next
    // difference.
    if (user_) last_ = user_->Coin();
    // "claim" is written while the frame runs, "kept" only after it. A claim without its "kept"
    // thus shows that the launch died within that frame.
    for (int i = 0; i < unkept_; ++i) journal_.Line("kept");
    unkept_ = 0;
    // A skin is the account's once its game data says so (the store has it by now).
    if (user_ && user_->GameData() != gameData_) {
      gameData_ = user_->GameData();
      const auto json = nlohmann::json::parse(gameData_, nullptr, false);
      if (json.is_object() && json.contains("skinInfos") && json["skinInfos"].is_array()) {
        for (const auto& skin : json["skinInfos"]) {
          // `insert` reports whether the id is new, so a skin is written once per launch; the set
          // starts empty with each one.
          if (skin.is_object() && skin.value("isPurchased", false) && skin.contains("id") &&
              skin["id"].is_string() && owned_.insert(skin["id"].get<std::string>()).second) {
            journal_.Line("own " + skin["id"].get<std::string>());
          }
        }
      }
    }
  }

 private:
  void OnCoin(int coin) {
    // Widened before subtracting, so the difference cannot overflow an int. From 100 to 150 on the
    // game-over panel gives "claim 50"; from 150 to 30 in the shop gives "claim -120".
    const long long delta = static_cast<long long>(coin) - last_;
    last_ = coin;
    if (delta == 0) return;
    if ((delta > 0 && Panel(ids::kGameOver)) || (delta < 0 && Panel(ids::kShopMenuPanel))) {
      // A claim credits, a purchase pays.
      journal_.Line("claim " + std::to_string(delta));
      ++unkept_;
    } else {
      journal_.Line("other " + std::to_string(delta));
    }
  }

  Journal& journal_;
  Orvia::SDK::OrviaUser* user_ = nullptr;
  int last_ = 0;
  int unkept_ = 0;
  std::string gameData_;
  std::set<std::string> owned_;
};

// Being logged in is not enough: values not yet sent, local data or an automatic save still
// running mean that client and server may differ.
bool Synced() {
  Orvia::SDK::OrviaUser* user = Orvia::SDK::OrviaLoginSupport::User();
  return user && Orvia::SDK::OrviaLoginSupport::IsLoggeds() && !user->isLocalData &&
         !user->HasUnsentValues() && !user->isRunAutoSave;
}

// The server's and the probe's address, as the services read them.
void PointAt(const std::string& url) {
  setenv(Orvia::SDK::ServerSettings::kDomainVariable, url.c_str(), 1);
  setenv(Orvia::SDK::ServerSettings::kProbeVariable, (url + "/probe").c_str(), 1);
}

// Points the services at `url` from now on: the network is back.
void GoOnline(const std::string& url) {
  PointAt(url);
  // Changing the variables alone is not enough once the settings have been read.
  Orvia::SDK::ServerSettings::Reload();
}

int Hang(const std::string& what) {
  std::fprintf(stderr, "chaos: hang: %s\n", what.c_str());
  std::fflush(stderr);
  return kExitHang;
}

}  // namespace

// Returns 0, kExitHang or kExitBroken. With a kill frame set the process normally dies by SIGKILL
// instead, so nothing after the loop may be relied on then.
int PlayLaunch(const PlayOptions& options) {
  setenv("DIGGER_FAKE_SERVER", "0", 1);
  // The address has to be in the environment before the host and the game start, since the
  // services read it from there.
  PointAt(options.serverUrl);

  Journal journal(options.journal);
  journal.Line("launch " + std::to_string(options.launch));
  // Declared before the host, which keeps a pointer to it, and so destroyed after it.
  engine::ManualClock clock;
  engine::HostConfig config;
  config.headless = true;
  config.clock = &clock;
  config.dataDir = options.dataDir;
  config.audio.openDevice = false;
  config.window.width = 270;
  config.window.height = 480;
  std::unique_ptr<engine::Host> host;
  try {
    host = std::make_unique<engine::Host>(config);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "chaos: no host: %s\n", error.what());
    return kExitBroken;
  }
  host->GetGraphics().SetDrawingEnabled(false);
  // What the account remembers of its sync with the server, for reading a failed session.
  if (const auto state = Orvia::SDK::AccountSyncState::Load()) {
    std::fprintf(stderr, "chaos: sync state at the start: %s\n", state->ToJson().dump().c_str());
  }
  // Launches of one session get different seeds: session seed 2 and launch 3 give 2000009. The
  // game's generator takes the low 32 bits, the player all 64.
  const std::uint64_t seed = options.seed * 1000003ull + static_cast<std::uint64_t>(options.launch);
  engine::Random::InitState(static_cast<std::uint32_t>(seed));
  game::RegisterGame();
  engine::SceneManager::LoadScene(game::FirstSceneName());

  Player player(seed, !options.onlineServerUrl.empty());
  CoinWatch coins(journal);
  // Start times in game seconds; -1 means that the state does not hold at present.
  double overlaySince = -1, idleSince = -1, syncedSince = -1, menuSince = -1;
  bool menuSeen = false, offline = !options.onlineServerUrl.empty();
  for (long long frame = 0;; ++frame) {
    if (frame == options.killFrame) {
      const int delay = options.killDelayMicros;
      // The delay runs in real time on its own thread while frames go on, so the kill can strike
      // in the middle of a step or a file write.
      std::thread([delay] {
        ::usleep(static_cast<useconds_t>(delay));
        ::kill(::getpid(), SIGKILL);
      }).detach();
    }
    // With a kill frame set the frame limit does not apply; the loop goes on until the signal
    // arrives.
    if (frame >= options.frames && options.killFrame < 0) break;
    const double now = clock.RealSeconds();
    // Game time outruns real time. Without this short wait the game could reach its time-outs
    // while an answer is still on its way.
    if (engine::HttpClient::Instance().InFlight() > 0)
      engine::HttpClient::Instance().Wait(kNetWaitMs);
    // A sync launch gets no input, and counting it as busy keeps the idle bound from ending it.
    const bool busy = options.sync ? true : player.Act(now);
    host->Step(kFrameSeconds);
    coins.EndOfFrame();

    if (!menuSeen && Panel(ids::kMainMenuPanel)) {
      menuSeen = true;
      menuSince = now;
    }
    if (offline && menuSeen && now - menuSince >= options.onlineAfter) {
      GoOnline(options.onlineServerUrl);
      offline = false;
    }
    if (!menuSeen && now > kStartUpBound) return Hang("no main menu after start-up");
    if (Panel(ids::kInGameLoadingPanel)) {
      if (overlaySince < 0) overlaySince = now;
      if (now - overlaySince > kOverlayBound) return Hang("the busy overlay stayed up");
    } else {
      overlaySince = -1;
    }
    if (!busy) {
      if (idleSince < 0) idleSince = now;
      if (now - idleSince > kIdleBound) return Hang("nothing for the player to press");
    } else {
      idleSince = -1;
    }
    if (options.sync && menuSeen) {
      // The synced state must last more than 3 game seconds without a break. If it does not come,
      // the frame limit ends the loop and the report says so.
      if (!Synced()) {
        syncedSince = -1;
      } else if (syncedSince < 0) {
        syncedSince = now;
      } else if (now - syncedSince > 3) {
        break;
      }
    }
  }
  if (options.sync) {
    // Read before Quit, while the account is still loaded. A coin value of -1 stands for no user.
    Orvia::SDK::OrviaUser* user = Orvia::SDK::OrviaLoginSupport::User();
    nlohmann::ordered_json report = {{"synced", Synced()},
                                     {"coin", user ? user->Coin() : -1},
                                     {"gameData", user ? user->GameData() : std::string()}};
    std::ofstream(options.report) << report.dump() << "\n";
  }
  host->Quit();
  return 0;
}

}  // namespace chaos
