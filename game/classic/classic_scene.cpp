/*
 * Builds a scene that shows the older screens together on one canvas: score labels, skin store,
 * switch, end-of-game panel, leaderboard and a coin to place and collect. The builder creates the
 * objects from top to bottom of the canvas and wires each button to its controller through a Ref,
 * so a click after the controller has gone does nothing. Controllers find many parts by object
 * name, which makes the names here part of the contract. The store card and the coin burst are
 * templates, passed on by name and registered together with the scene.
 */
#include "game/classic/classic_scene.h"

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_art_sprites.h"
#include "engine/ui/ui_builder.h"
#include "game/classic/allert_message_controller.h"
#include "game/classic/cell_leaderboard.h"
#include "game/classic/end_game_controller.h"
#include "game/classic/skin_holder.h"
#include "game/classic/skin_store_indicator.h"
#include "game/classic/store_controller.h"
#include "game/classic/ui_switch.h"
#include "game/play/coin.h"
#include "game/play/game_controller.h"
#include "game/play/indicator_controller.h"
#include "game/play/run_art.h"
#include "game/shell/sprite_catalog.h"
#include "game/ui/panel_kit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::art::ButtonColor;
using engine::ui::kTop;
namespace kit = panel_kit;

// Both names are used twice, for registering the template and for handing it to the component that
// refers to it, so they are kept in one place.
constexpr const char* kCardTemplate = "ClassicStoreCard";
constexpr const char* kCoinCollectTemplate = "ClassicCoinCollect";
// Half the height of the view in world units. With 5 the view is 10 units high, so one world unit
// is 1920 / 10 = 192 canvas units and the coin lands at about (1.72, -4.58).
constexpr float kOrthographicSize = 5;
// Canvas units per world unit: the 1920-unit-high canvas over the camera's 10 world units.
constexpr float kCanvasPerWorld = 1920 / (2 * kOrthographicSize);
// Where the coin is placed: on the right of the bottom row, in world units.
constexpr Vec2 kCoinPlace{330 / kCanvasPerWorld, (960 - 1840) / kCanvasPerWorld};
constexpr float kCoinSize = 0.55f;

// The carousel: the card in front sits at its canvas position below, the others beside it.
constexpr Vec2 kCardSize{220, 330};
// 320 above the centre is 640 below the top edge. The store panel starts at 310 and is 700 high,
// so its middle is at 660; the arrows sit 20 above that, level with the cards.
constexpr float kCardsY = 960 - 640;  // above the canvas centre
// A card of width 220 moved sideways by 335 reaches from 225 to 445 units off the centre, while an
// arrow button begins at 424. The two overlap, which is why the card's graphics must not catch
// clicks.
constexpr float kCardShiftX = 335;
constexpr float kCardShiftY = 40;

struct ClassicSkin {
  const char* sprite;
  int price;
};
// Skin ids are 1 to N in this order; the first is owned from the start.
constexpr ClassicSkin kSkins[] = {{"skin/red", 0},
                                  {"skin/blue", 50},
                                  {"skin/green", 150},
                                  {"skin/orange", 400},
                                  {"skin/purple", 900}};

// An unknown name gives an empty sprite instead of stopping the scene's build.
engine::UiSprite CatalogSprite(const std::string& name) {
  return sprite_catalog::Find(name).value_or(engine::UiSprite{});
}

// A light panel at the top edge of the canvas, `top` units down.
GameObject* Section(GameObject& canvas, const std::string& name, float top, Vec2 size,
                    float x = 0) {
  // The y axis points up, so a distance down from the top edge is negated: a top of 310 becomes y
  // = -310.
  GameObject* section = kit::Node(canvas, name, kTop, {x, -top}, size);
  kit::AddImage(*section, kit::PanelSprite(engine::art::PanelStyle::Light, size));
  return section;
}

// Lays out one store card as a template. The skin picture, status and price start empty, as the
// same card serves for different skins.
void BuildCard(GameObject& root) {
  engine::UiRect(root).Place(engine::ui::kCenter, {0, kCardsY}, kCardSize);
  auto* card = root.AddComponent<Bellmoor::SkinStoreIndicator>();
  card->shiftByX = kCardShiftX;
  card->shiftByY = kCardShiftY;
  kit::AddImage(root, kit::PanelSprite(engine::art::PanelStyle::Dark, kCardSize));
  GameObject* skin = kit::Node(root, "ImageSkin", kTop, {0, -24}, {180, 180});
  // Skins that are not square keep their proportions inside the 180 by 180 box.
  kit::AddImage(*skin, {})->preserveAspect = true;
  GameObject* lock = kit::Node(root, "ImageLock", kTop, {0, -70}, {100, 100});
  kit::AddImage(*lock, engine::ui::IconSprite(engine::art::Icon::Lock, kit::ArtPixels(100)));
  kit::AddText(root, "TextStatus", "", 40, {0, -40}, {200, 54}, engine::Color::White(), true);
  GameObject* price = kit::Node(root, "PriceValue", engine::ui::kBottom, {0, 14}, {200, 60});
  GameObject* coin = kit::Node(*price, "ImageCoin", engine::ui::kLeft, {6, 0}, {54, 54});
  kit::AddImage(*coin, kit::CoinSprite(54));
  GameObject* text = kit::Node(*price, "TextPrice", engine::ui::kRight, {-6, 0}, {130, 56});
  kit::AddLabel(*text, "", 44, kit::kGold, true);
  // A card only shows: sliding past the arrows, it must not take their clicks.
  for (engine::Graphic* graphic : root.GetComponentsInChildren<engine::Graphic>(true))
    graphic->raycastTarget = false;
}

// The burst removes its own object once it has played, so whoever creates it has nothing to clean
// up.
void BuildCoinCollect(GameObject& root) {
  auto* burst = root.AddComponent<engine::ParticleBurst>();
  burst->color = kit::kGold;
  burst->count = 14;
  burst->sizeMin = 0.08f;
  burst->sizeMax = 0.16f;
  burst->destroyWhenDone = true;
}

void BuildLabels(GameObject& canvas) {
  GameObject* panel = Section(canvas, "LabelsPanel", 40, {1000, 250});
  struct Text {
    const char* name;
    const char* prefix;
    Vec2 position;
  };
  // Two columns and two rows around the panel's centre. Columns are 480 apart for texts 440 wide,
  // which leaves a gap of 40; rows are 110 apart for a height of 90, which leaves 20.
  for (const Text& t :
       {Text{"TextScore", "Score: ", {-240, 55}}, Text{"TextScoreResult", "Last: ", {240, 55}},
        Text{"TextScoreResultBest", "Best: ", {-240, -55}},
        Text{"TextCoin", "Coins: ", {240, -55}}}) {
    kit::AddText(*panel, t.name, t.prefix, 56, t.position, {440, 90});
  }
}

void BuildStore(GameObject& canvas, Bellmoor::StoreController& store) {
  GameObject* panel = Section(canvas, "StorePanel", 310, {1000, 700});
  kit::AddText(*panel, "TextStoreTitle", "Skins", 52, {0, 290}, {600, 70});
  Bellmoor::StoreController* target = &store;
  engine::Ref<Bellmoor::StoreController> ref(target);
  // Takes the operation as a member pointer, so the three buttons share one listener body. The
  // lambda copies the Ref and not the raw pointer, since the button may outlive the store.
  auto bind = [ref](engine::Button* button, void (Bellmoor::StoreController::*operation)()) {
    button->onClick.AddPersistentListener([ref, operation] {
      if (Bellmoor::StoreController* s = ref.Get()) (s->*operation)();
    });
  };
  bind(kit::AddButton(*panel, "ButtonPrevious", ButtonColor::Blue, "<", {-462, 20}, {76, 150}),
       &Bellmoor::StoreController::SkinPrevious);
  bind(kit::AddButton(*panel, "ButtonNext", ButtonColor::Blue, ">", {462, 20}, {76, 150}),
       &Bellmoor::StoreController::SkinNext);
  bind(kit::AddButton(*panel, "ButtonSelect", ButtonColor::Green, "Select", {0, -275}, {360, 120}),
       &Bellmoor::StoreController::SkinSelect);
}

// Builds the box that AllertMessageController searches for. "CanvasAllert", "Panel", "TextTitle"
// and "TextContext" must match the names used there; a renamed label would simply stay blank.
void BuildAllert(Bellmoor::StoreController& store) {
  engine::Canvas* canvas = engine::ui::CreateCanvas("CanvasAllert", 10);
  engine::ui::CreateBackdrop("Dim", &canvas->GetGameObject(), kit::kDim);
  GameObject* panel = kit::Centered(canvas->GetGameObject(), "Panel", {0, 0}, {820, 520});
  kit::AddImage(*panel, kit::PanelSprite(engine::art::PanelStyle::Light, {820, 520}));
  kit::AddText(*panel, "TextTitle", "", 72, {0, 150}, {700, 100});
  kit::AddText(*panel, "TextContext", "", 52, {0, 20}, {700, 120});
  engine::Ref<Bellmoor::StoreController> ref(&store);
  kit::AddButton(*panel, "ButtonOk", ButtonColor::Green, "OK", {0, -160}, {300, 120})
      ->onClick.AddPersistentListener([ref] {
        // Closing goes through the store, not straight to the alert controller.
        if (Bellmoor::StoreController* s = ref.Get()) s->AllertHide();
      });
}

void BuildSwitch(GameObject& canvas) {
  GameObject* panel = Section(canvas, "SwitchPanel", 1030, {1000, 130});
  kit::AddText(*panel, "TextSwitch", "Switch", 52, {-220, 0}, {420, 90});
  GameObject* object = kit::Centered(*panel, "UISwitch", {300, 0}, {220, 96});
  kit::AddImage(*object, kit::ButtonSprite(ButtonColor::Grey, {220, 96}));
  auto* uiSwitch = object->AddComponent<Bellmoor::UISwitch>();
  uiSwitch->value = "classicSwitch";
  uiSwitch->speed = 600;
  GameObject* pin = kit::Centered(*object, "Pin", {0, 0}, {84, 84});
  // The pin starts on the right. It is 84 wide, so at 60 it covers 18 to 102 of the track's half
  // width of 110, leaving a margin of 8.
  pin->GetTransform().localPosition = {60, 0};
  // The pin ignores clicks so that one on it reaches the switch's button underneath.
  kit::AddImage(*pin, kit::ButtonSprite(ButtonColor::Green, {84, 84}))->raycastTarget = false;
  auto* animator = pin->AddComponent<engine::Animator>();
  animator->AddState("On", {});
  animator->AddState("Off", {});
  engine::Ref<Bellmoor::UISwitch> ref(uiSwitch);
  object->AddComponent<engine::Button>()->onClick.AddPersistentListener([ref] {
    if (Bellmoor::UISwitch* s = ref.Get()) s->ChangeState();
  });
}

// The controller lives on an object of its own outside the canvas and gets its win and lose
// pictures here; the result image starts empty.
void BuildEndGame(GameObject& canvas) {
  GameObject* panel = Section(canvas, "EndGamePanel", 1180, {1000, 300});
  GameObject* result = kit::Centered(*panel, "IndicatorResult", {-300, 0}, {180, 180});
  kit::AddImage(*result, {});
  GameObject* holder = kit::Centered(*panel, "ButtonsHolderTop", {150, 0}, {560, 200});
  engine::Button* next = kit::AddButton(*holder, "ButtonNextLevel", ButtonColor::Green,
                                        "Next level", {0, 0}, {440, 150});
  auto* controller =
      GameObject::Create("EndGameController")->AddComponent<Bellmoor::EndGameController>();
  controller->imageWin =
      engine::ui::IconSprite(engine::art::Icon::Star, kit::ArtPixels(180), kit::kGold);
  controller->imageLose =
      engine::ui::IconSprite(engine::art::Icon::Close, kit::ArtPixels(180), kit::kRed);
  engine::Ref<Bellmoor::EndGameController> ref(controller);
  next->onClick.AddPersistentListener([ref] {
    if (Bellmoor::EndGameController* c = ref.Get()) c->LoadNextLevel();
  });
}

// Fills the leaderboard rows below its object with its players, in order, once the rows
// have found their parts; the last row has no separator.
class LeaderboardRows : public engine::Component {
 public:
  // Assigned after AddComponent returns, so it may still be empty in Awake; Start is the first
  // step that can count on it.
  std::vector<Bellmoor::LeaderboardPlayer> players;

  // Must not move to Awake: SetTextPosition writes through Refs that each row fills in its own
  // Awake, and would do nothing before that.
  void Start() override {
    auto cells = GetGameObject().GetComponentsInChildren<Bellmoor::CellLeaderboard>();
    // Stops at the shorter of the two lists, so surplus rows stay blank and surplus players are
    // left out.
    for (size_t i = 0; i < cells.size() && i < players.size(); ++i) {
      const Bellmoor::LeaderboardPlayer& player = players[i];
      cells[i]->SetTextPosition(std::to_string(player.position), player.name, player.score);
      // With three rows this is true at i = 2, the row with nothing below it to separate.
      if (i + 1 == cells.size()) cells[i]->HideSeparator();
    }
  }
};

void BuildLeaderboard(GameObject& canvas) {
  const std::vector<Bellmoor::LeaderboardPlayer> players = {
      {1, "Mara", "1840"}, {2, "Tobin", "1215"}, {3, "Ilse", "960"}};
  constexpr float kRowHeight = 80;
  GameObject* panel = Section(canvas, "LeaderboardPanel", 1500, {1000, 290});
  for (size_t i = 0; i < players.size(); ++i) {
    // Rows start 25 below the panel's top and follow every 80 units, at 25, 105 and 185. The third
    // ends at 265, which leaves the same 25 free at the bottom of the 290-high panel.
    GameObject* row = kit::Node(*panel, "CellLeaderboard" + std::to_string(i + 1), kTop,
                                {0, -25 - kRowHeight * static_cast<float>(i)}, {920, kRowHeight});
    kit::AddText(*row, "TextPosition", "", 48, {-390, 0}, {120, 70});
    kit::AddText(*row, "TextName", "", 48, {-60, 0}, {520, 70});
    kit::AddText(*row, "TextValue", "", 48, {340, 0}, {220, 70});
    GameObject* line = kit::Node(*row, "Separator", engine::ui::kBottom, {0, 0}, {900, 4});
    kit::AddImage(*line, {}, kit::kInk);
    // Added after the texts and the separator, because its Awake looks them up among the row's
    // children.
    row->AddComponent<Bellmoor::CellLeaderboard>();
  }
  panel->AddComponent<LeaderboardRows>()->players = players;
}

// A coin in the world on the right of the bottom row (again after it was collected).
void PlaceCoin() {
  // Keeps at most one coin in the scene: a second press while one is lying there changes nothing.
  // The object's name is the key, shared with CollectCoin.
  if (engine::Runtime::Get().Find("Coin")) return;
  GameObject* object = GameObject::Create("Coin");
  object->SetWorldPosition(kCoinPlace);
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  const Bellmoor::RunArt art = Bellmoor::RunArt::ForScreen(kOrthographicSize);
  sprite->texture = art.CoinBlock(art.Pixels(kCoinSize));
  sprite->size = {kCoinSize, kCoinSize};
  // Without textures the sprite is tinted gold, so the coin can still be told apart.
  if (!art.HasTextures()) sprite->color = kit::kGold;
  object->AddComponent<Bellmoor::Coin>()->particleCoinCollect = kCoinCollectTemplate;
}

// Looks the coin up at each click, as a new object is made each time one is placed; with no coin
// there the click does nothing.
void CollectCoin() {
  if (GameObject* object = engine::Runtime::Get().Find("Coin"))
    if (auto* coin = object->GetComponent<Bellmoor::Coin>()) coin->Collect();
}

void BuildCoinRow(GameObject& canvas) {
  // Shifted left by 150, the 700-wide panel ends 200 right of the centre. The coin, 0.55 * 192 =
  // about 106 canvas units wide around 330, begins near 277 and stays clear of it.
  GameObject* panel = Section(canvas, "CoinPanel", 1805, {700, 100}, -150);
  kit::AddButton(*panel, "ButtonPlaceCoin", ButtonColor::Orange, "Place coin", {-165, 0}, {320, 90})
      ->onClick.AddPersistentListener(PlaceCoin);
  kit::AddButton(*panel, "ButtonCollectCoin", ButtonColor::Yellow, "Collect", {165, 0}, {320, 90})
      ->onClick.AddPersistentListener(CollectCoin);
}

// The order matters in places: the alert box comes before the controller that looks for it, and
// the store exists before the buttons that hold a Ref to it.
void BuildClassicScene() {
  auto* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = kOrthographicSize;
  camera->backgroundColor = engine::Color::RGBA8(40, 26, 18);

  // The run controller holds the coin counter a collected coin adds to; no run is played
  // here, so it never starts.
  GameObject::Create("GameController")->AddComponent<Bellmoor::GameController>()->SetEnabled(false);

  auto* holder = GameObject::Create("SkinHolder")->AddComponent<Bellmoor::SkinHolder>();
  // The list is filled only when this holder is the active instance. If another one already holds
  // that place, it keeps its own skins and nothing is appended here.
  if (Bellmoor::SkinHolder::Instance() == holder) {
    int id = 1;
    for (const ClassicSkin& s : kSkins) {
      Bellmoor::Skin skin;
      // Ids follow the table's order, so "skin/red" gets 1 and "skin/purple" 5; inserting an entry
      // in the middle would shift the ids after it.
      skin.id = id++;
      skin.price = s.price;
      skin.sprite = CatalogSprite(s.sprite);
      holder->skins.push_back(std::move(skin));
    }
  }

  GameObject& canvas = engine::ui::CreateCanvas("Canvas")->GetGameObject();
  BuildLabels(canvas);
  GameObject::Create("IndicatorController")->AddComponent<Bellmoor::IndicatorController>();

  GameObject* storeObject = GameObject::Create("StoreController");
  auto* store = storeObject->AddComponent<Bellmoor::StoreController>();
  store->skinIndicator = kCardTemplate;
  BuildStore(canvas, *store);
  BuildAllert(*store);
  // Has to follow BuildAllert, since Awake searches for "CanvasAllert" by name and does not search
  // again.
  storeObject->AddComponent<Bellmoor::AllertMessageController>();

  BuildSwitch(canvas);
  BuildEndGame(canvas);
  BuildLeaderboard(canvas);
  BuildCoinRow(canvas);
  // The scene opens with a coin already in place, made by the same function as the button's.
  PlaceCoin();
}

}  // namespace

// Builds nothing yet. The templates are registered along with the scene so that their names can be
// resolved once it is loaded.
void RegisterClassicScene() {
  engine::Resources::RegisterTemplate(kCardTemplate, BuildCard);
  engine::Resources::RegisterTemplate(kCoinCollectTemplate, BuildCoinCollect);
  engine::SceneManager::Register(kClassicSceneName, BuildClassicScene);
}

}  // namespace game
