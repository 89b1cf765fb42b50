#include "game/play/game_scene.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/art_tools.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui_art.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/art/game_art.h"
#include "game/play/block.h"
#include "game/play/camera_controller.h"
#include "game/play/depth_backdrop.h"
#include "game/play/depth_meter.h"
#include "game/play/game_controller.h"
#include "game/play/game_values.h"
#include "game/play/generator.h"
#include "game/play/indicator_controller.h"
#include "game/play/pause_controller.h"
#include "game/play/player.h"
#include "game/play/player_skin_loader.h"
#include "game/play/run_art.h"
#include "game/shell/music_controller.h"
#include "game/shell/music_play_interface.h"
#include "game/shell/shop_assets.h"
#include "game/shell/sound_playing_interface.h"
#include "game/shell/sound_templates.h"

namespace game {

namespace {

namespace art = game::art;
using Bellmoor::GameSceneConfig;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Drawing order of the world, back to front.
enum SortingOrder {
  kBackdrop = -100,
  kBlocks = 0,
  kDrill = 10,
  kDigBurst = 15,
  kExplosion = 30,
  kVignette = 40,
};

// Sizes of the world and its pictures on the current screen.
struct Layout {
  float viewWidth;   // world units
  float viewHeight;  // world units
  float blockSize;   // world units
  Bellmoor::RunArt art;
};

Layout MakeLayout(const GameSceneConfig& config) {
  const float aspect = static_cast<float>(engine::Screen::Width()) /
                       static_cast<float>(std::max(1, engine::Screen::Height()));
  Layout layout{};
  layout.viewHeight = 2 * config.camera.orthographicSize;
  layout.viewWidth = layout.viewHeight * aspect;
  layout.blockSize = layout.viewWidth / static_cast<float>(config.run.worldWidth);
  layout.art = Bellmoor::RunArt::ForScreen(config.camera.orthographicSize);
  return layout;
}

// ---- Templates ----

// Block pictures by depth band, made once per scene load.
struct BlockLooks {
  std::map<art::DirtTint, std::vector<engine::Texture>> dirt;
  std::vector<engine::Texture> surface;
  engine::Texture rock;
  engine::Texture coin;
};

void RegisterBlockTemplate(std::shared_ptr<const BlockLooks> looks) {
  engine::Resources::RegisterTemplate("Block", [looks](GameObject& root) {
    root.SetTag("Block");
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = kBlocks;
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    auto* block = root.AddComponent<Bellmoor::Block>();
    block->sprites = looks->dirt.at(art::DirtTint::Brown);
    block->spriteRock = looks->rock;
    block->spriteCoin = looks->coin;
  });
}

void AddSkinStates(engine::Animator& animator, const Bellmoor::RunArt& runArt,
                   const art::DrillSkin& skin, int w, int h) {
  engine::AnimatorState idle;
  idle.frames = runArt.DrillFrames(skin, art::DrillPose::Idle, w, h);
  idle.frameRate = 3;
  animator.AddState("idle", idle);
  engine::AnimatorState drill;
  drill.frames = runArt.DrillFrames(skin, art::DrillPose::Drill, w, h);
  drill.frameRate = 18;
  drill.procedural = [](float time, engine::SpritePose& pose) {
    // A fast rattle of the working drill.
    pose.offset = {0.025f * std::sin(time * 83.0f), 0.015f * std::sin(time * 61.0f + 1.3f)};
  };
  animator.AddState("drill", drill);
}

// The skin assets, as the shop lists them; none (logged) when they cannot be read.
std::vector<game::SkinSO> SkinAssets() {
  try {
    return game::ShopAssets::Get().Skins();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("GameScene: ") + error.what());
    return {};
  }
}

void RegisterSkinTemplates(const Bellmoor::RunArt& runArt, Vec2 drillSize) {
  const int w = runArt.Pixels(drillSize.x), h = runArt.Pixels(drillSize.y);
  for (const art::DrillSkin& skin : art::DrillSkins()) {
    engine::Resources::RegisterTemplate(
        game::DrillSkinTemplateName(skin.name), [runArt, skin, w, h, drillSize](GameObject& root) {
          auto* sprite = root.AddComponent<engine::SpriteRenderer>();
          sprite->size = drillSize;
          sprite->sortingOrder = kDrill;
          if (!runArt.HasTextures()) sprite->color = skin.body;
          auto* animator = root.AddComponent<engine::Animator>();
          AddSkinStates(*animator, runArt, skin, w, h);
        });
  }
}

// ---- Effects ----

std::vector<engine::Texture> BurstPictures(const Bellmoor::RunArt& a,
                                           const Bellmoor::ParticleBurstDesign& design) {
  using Picture = Bellmoor::ParticleBurstDesign::Picture;
  const int px = a.Pixels(design.pictureSize);
  switch (design.picture) {
    case Picture::DirtChunks:
      return a.DirtChunks(px);
    case Picture::Smoke:
      return {a.Smoke(px)};
    case Picture::Spark:
      return {a.Spark(px)};
    case Picture::Fireball:
      return {a.Fireball(px)};
    case Picture::RockShards:
      return a.RockShards(px);
  }
  return {};
}

// One burst object under `effect` per design, in the asset's order, drawn from `order` up.
void BuildBursts(GameObject& effect, const std::vector<Bellmoor::ParticleBurstDesign>& designs,
                 int order, const Layout& layout) {
  const Bellmoor::RunArt& a = layout.art;
  for (const Bellmoor::ParticleBurstDesign& d : designs) {
    auto* burst = GameObject::Create(d.name, &effect)->AddComponent<engine::ParticleBurst>();
    burst->playOnStart = false;
    burst->sortingOrder = order + d.layer;
    burst->textures = BurstPictures(a, d);
    if (d.additive) burst->blend = engine::BlendMode::Additive;
    burst->count = d.count;
    burst->speedMin = d.speedMin;
    burst->speedMax = d.speedMax;
    burst->directionMin = d.directionMin;
    burst->directionMax = d.directionMax;
    burst->lifetimeMin = d.lifetimeMin;
    burst->lifetimeMax = d.lifetimeMax;
    burst->sizeMin = d.sizeMin;
    burst->sizeMax = d.sizeMax;
    burst->spinMax = d.spinMax;
    burst->spawnRadius = d.spawnRadius + d.spawnRadiusPerBlock * layout.blockSize;
    burst->gravity = d.gravity;
    burst->color = a.HasTextures() ? d.color : d.colorWithoutPictures;
    burst->shrink = d.shrink;
  }
}

// ---- Interface ----

float UiPixels(const engine::Canvas& canvas, float units) {
  return units * canvas.ScaleFactor();
}

GameObject* UiObject(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position,
                     Vec2 size) {
  auto* object = GameObject::Create(name, &parent);
  engine::UiRect(*object).Place(anchor, position, size);
  return object;
}

engine::Image* ArtImage(GameObject& object, const std::string& key,
                        std::function<engine::PixelImage()> draw) {
  auto* image = object.AddComponent<engine::Image>();
  image->SetSprite(engine::UiSprite::Art(key, std::move(draw)));
  return image;
}

engine::Label* AddLabel(GameObject& object, const std::string& text, int fontSize) {
  auto* label = object.AddComponent<engine::Label>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->outline = true;
  label->outlineColor = Color::RGBA8(40, 24, 14);
  label->outlineWidth = 6;
  return label;
}

// A glossy button with a white icon, calling `onClick` when pressed.
engine::Button* IconButton(const std::string& name, GameObject& parent,
                           const engine::Canvas& canvas, Vec2 anchor, Vec2 position, float side,
                           engine::art::ButtonColor color, engine::art::Icon icon,
                           std::function<void()> onClick) {
  GameObject* object = UiObject(name, parent, anchor, position, {side, side});
  const int px = static_cast<int>(std::lround(UiPixels(canvas, side)));
  ArtImage(*object,
           "run/button/" + std::to_string(static_cast<int>(color)) + "/" + std::to_string(px),
           [px, color] { return engine::art::Button(px, px, color); });
  auto* button = object->AddComponent<engine::Button>();
  button->transition.pressedScale = 0.92f;
  button->onClick.AddPersistentListener(std::move(onClick));
  GameObject* glyph =
      UiObject("Icon", *object, {0.5f, 0.5f}, {0, side * 0.04f}, {side * 0.5f, side * 0.5f});
  const int iconPx = px / 2;
  auto* iconImage = ArtImage(
      *glyph, std::string("run/icon/") + engine::art::ToString(icon) + "/" + std::to_string(iconPx),
      [icon, iconPx] { return engine::art::IconImage(icon, iconPx); });
  iconImage->raycastTarget = false;
  return button;
}

struct Hud {
  engine::Label* countdown = nullptr;
  engine::Label* depth = nullptr;
};

Hud BuildHud(std::function<void()> pause) {
  auto* canvasObject = GameObject::Create("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 0;

  GameObject* scorePanel = UiObject("ScorePanel", *canvasObject, {0.5f, 1}, {0, -120}, {400, 150});
  const int pw = static_cast<int>(std::lround(UiPixels(*canvas, 400)));
  const int ph = static_cast<int>(std::lround(UiPixels(*canvas, 150)));
  ArtImage(*scorePanel, "run/scorepanel/" + std::to_string(pw) + "x" + std::to_string(ph),
           [pw, ph] { return engine::art::Panel(pw, ph, engine::art::PanelStyle::Dark); })
      ->raycastTarget = false;
  GameObject* score = UiObject("TextScore", *scorePanel, {0.5f, 0.5f}, {0, 4}, {360, 130});
  auto* scoreLabel = AddLabel(*score, "", 84);
  scoreLabel->outline = false;
  GameObject* depth = UiObject("TextDepth", *canvasObject, {0.5f, 1}, {0, -240}, {400, 80});
  auto* depthLabel = AddLabel(*depth, "0 m", 50);
  depthLabel->SetColor(Color::RGBA8(255, 236, 200));
  depthLabel->outlineWidth = 5;

  IconButton("ButtonPause", *canvasObject, *canvas, {1, 1}, {-110, -120}, 150,
             engine::art::ButtonColor::Blue, engine::art::Icon::Pause, std::move(pause));

  GameObject* wait = UiObject("TextStepWait", *canvasObject, {0.5f, 0.5f}, {0, -80}, {700, 420});
  auto* countdown = AddLabel(*wait, "", 300);
  countdown->SetColor(Color::RGBA8(255, 226, 92));
  countdown->outlineWidth = 14;
  return {countdown, depthLabel};
}

void BuildPauseScreen(std::function<void()> resume) {
  auto* root = GameObject::Create("CanvasPause");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 10;
  GameObject* dim = GameObject::Create("Dim", root);
  engine::UiRect(*dim).Stretch();
  dim->AddComponent<engine::Image>()->SetColor(Color::RGBA8(8, 5, 3, 170));

  GameObject* panel = UiObject("Panel", *root, {0.5f, 0.5f}, {0, 60}, {820, 720});
  const int pw = static_cast<int>(std::lround(UiPixels(*canvas, 820)));
  const int ph = static_cast<int>(std::lround(UiPixels(*canvas, 720)));
  ArtImage(*panel, "run/pausepanel/" + std::to_string(pw) + "x" + std::to_string(ph),
           [pw, ph] { return engine::art::Panel(pw, ph, engine::art::PanelStyle::Light); });

  GameObject* ribbon = UiObject("Ribbon", *panel, {0.5f, 1}, {0, 0}, {760, 190});
  const int rw = static_cast<int>(std::lround(UiPixels(*canvas, 760)));
  const int rh = static_cast<int>(std::lround(UiPixels(*canvas, 190)));
  ArtImage(*ribbon, "run/ribbon/" + std::to_string(rw) + "x" + std::to_string(rh),
           [rw, rh] { return engine::art::Ribbon(rw, rh, engine::art::Hex(0xE0523A)); });
  GameObject* title = UiObject("TextPaused", *ribbon, {0.5f, 0.5f}, {0, 12}, {600, 140});
  AddLabel(*title, "Paused", 92);

  GameObject* hint = UiObject("TextHint", *panel, {0.5f, 0.5f}, {0, 20}, {700, 200});
  auto* hintLabel = AddLabel(*hint, "Take a breath.\nThe drill waits for you.", 54);
  hintLabel->outline = false;
  hintLabel->SetColor(Color::RGBA8(110, 72, 40));

  GameObject* button = UiObject("ButtonResume", *panel, {0.5f, 0}, {0, 150}, {520, 170});
  const int bw = static_cast<int>(std::lround(UiPixels(*canvas, 520)));
  const int bh = static_cast<int>(std::lround(UiPixels(*canvas, 170)));
  ArtImage(*button, "run/resume/" + std::to_string(bw) + "x" + std::to_string(bh),
           [bw, bh] { return engine::art::Button(bw, bh, engine::art::ButtonColor::Green); });
  auto* resumeButton = button->AddComponent<engine::Button>();
  resumeButton->transition.pressedScale = 0.94f;
  resumeButton->onClick.AddPersistentListener(std::move(resume));
  GameObject* text = UiObject("TextResume", *button, {0.5f, 0.5f}, {0, 8}, {460, 140});
  AddLabel(*text, "Resume", 76);
}

// ---- The scene ----

void BuildScene(const GameSceneConfig& config) {
  const Bellmoor::RunDesign& run = config.run;
  engine::Time::SetFixedDeltaTime(run.fixedDeltaTime);
  const Layout layout = MakeLayout(config);
  const Bellmoor::RunArt& runArt = layout.art;
  const int blockPx = runArt.Pixels(layout.blockSize);

  auto looks = std::make_shared<BlockLooks>();
  for (int t = 0; t < art::kDirtTintCount; ++t) {
    auto tint = static_cast<art::DirtTint>(t);
    // Without a back-end these are empty textures; they still count as pictures, so blocks
    // draw their pictures at random the same way with and without one.
    looks->dirt[tint] = runArt.Dirt(tint, blockPx);
  }
  looks->surface = runArt.SurfaceDirt(blockPx);
  looks->rock = runArt.Rock(blockPx);
  looks->coin = runArt.CoinBlock(blockPx);
  RegisterBlockTemplate(looks);
  RegisterSkinTemplates(runArt, run.drillSize);

  // Camera, and the holder of what stays fixed on the screen.
  auto* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = config.camera.orthographicSize;
  camera->backgroundColor = Color::RGBA8(40, 26, 18);
  auto* follow = cameraObject->AddComponent<Bellmoor::CameraController>();
  follow->followByX = config.camera.followByX;
  follow->followByY = config.camera.followByY;
  follow->speed = config.camera.followSpeed;

  auto* holder = GameObject::Create("AnimationHolder");
  auto* vignette = GameObject::Create("Vignette", holder)->AddComponent<engine::SpriteRenderer>();
  vignette->texture = runArt.Vignette(engine::Screen::Width(), engine::Screen::Height());
  vignette->size = {layout.viewWidth, layout.viewHeight};
  vignette->sortingOrder = kVignette;
  if (!runArt.HasTextures()) vignette->color = Color::Clear();

  // The world's tuning; the main camera gives its borders.
  auto* valuesObject = GameObject::Create("GameValues");
  auto* values = valuesObject->AddComponent<Bellmoor::GameValues>();
  values->speedPlayer.value = run.speedValue;
  values->speedPlayer.max = run.speedMax;
  values->speedPlayer.changeByPercent = run.speedChangeByPercent;
  values->playerAngle = run.playerAngle;
  values->playerAtDistanceMax = run.playerAtDistanceMax;
  values->setRockAfterStart = run.setRockAfterStart;
  values->setCoinAfter = Bellmoor::Counter(run.setCoinAfter);
  values->worldWidth = run.worldWidth;
  values->distanceToChangeValues = run.distanceToChangeValues;

  // Sound: the scene's effects controller and the forwarders the run calls. The music
  // controller lives across scenes; a copy made here goes away when one exists already.
  engine::Instantiate(SoundTemplates::kSoundsController);
  GameObject* sounds = engine::Instantiate(SoundTemplates::kSoundPlayingInterface);
  GameObject* music = engine::Instantiate(SoundTemplates::kMusicPlayInterface);
  if (!Bellmoor::MusicController::Instance()) engine::Instantiate(SoundTemplates::kMusicController);

  // The in-run interface; its pause button is bound once the pause controller exists.
  auto pauseRef = std::make_shared<engine::Ref<Bellmoor::PauseController>>();
  Hud hud = BuildHud([pauseRef] {
    if (auto* pause = pauseRef->Get()) pause->PauseBegin();
  });

  Bellmoor::GameController::Design design;
  design.textStepWait = hud.countdown;
  design.soundPlayingInterface = sounds->GetComponent<Bellmoor::SoundPlayingInterface>();
  design.musicPlayInterface = music->GetComponent<Bellmoor::MusicPlayInterface>();
  design.gameValues = values;
  design.scaleSAO = config.scale;
  design.isWaitToStart = run.isWaitToStart;
  design.timeAnimationWait = run.timeAnimationWait;
  design.timeToStart = run.timeToStart;
  design.increaseScoreSound = run.increaseScoreSound;
  design.increaseCoinsSound = run.increaseCoinsSound;
  GameObject::Create("GameController")->AddComponent<Bellmoor::GameController>(design);

  // The drill.
  auto* playerObject = GameObject::Create("Player");
  playerObject->GetTransform().localPosition = run.drillStart;
  auto* body = playerObject->AddComponent<engine::Rigidbody2D>();
  body->bodyType = engine::RigidbodyType2D::Kinematic;
  auto* bit = playerObject->AddComponent<engine::CircleCollider2D>();
  bit->isTrigger = true;
  bit->radius = run.drillColliderRadius;
  bit->offset = run.drillColliderOffset;
  auto* container = GameObject::Create("SkinContainer", playerObject);
  auto* digBurst = GameObject::Create("BlockExplosion", playerObject);
  BuildBursts(*digBurst, config.particles.digBurst, kDigBurst, layout);
  auto* explosion = GameObject::Create("Explosion", playerObject);
  BuildBursts(*explosion, config.particles.explosion, kExplosion, layout);
  playerObject->AddComponent<Bellmoor::PlayerSkinLoader>(container, SkinAssets());
  auto* player = playerObject->AddComponent<Bellmoor::Player>();
  player->particleSystemBlockExplosion = digBurst;
  player->particleSystemExplosion = explosion;
  follow->target = playerObject;

  // The rows, laid ahead of the camera.
  auto* generator = GameObject::Create("Generator")->AddComponent<Bellmoor::Generator>();
  generator->obstacleSpawnConfigSAO = config.obstacles;
  generator->generatorTarget = cameraObject;
  generator->generatorDistance = run.generatorDistance;
  generator->generatorPositionY = run.firstRowY;
  generator->blockScaler = run.blockScaler;
  const float surfaceY = run.firstRowY + layout.blockSize * 0.5f;
  const float firstRowY = run.firstRowY;
  const float removeDistance = run.removeWhenDistanceMoreThan;
  generator->blockLook = [looks, surfaceY, firstRowY, removeDistance](Bellmoor::Block& block) {
    block.removeWhenDistanceMoreThan = removeDistance;
    const Vec2 at = block.GetGameObject().GetTransform().localPosition;
    const float depth = surfaceY - at.y;
    engine::SpriteRenderer* sprite = block.GetComponent<engine::SpriteRenderer>();
    if (block.type == Bellmoor::Block::Type::Normal) {
      if (std::fabs(at.y - firstRowY) < 1e-3f) {
        block.sprites = looks->surface;
      } else {
        // Band edges are ragged: each cell moves its depth by up to 3 units.
        const uint32_t cell = static_cast<uint32_t>(std::lround(at.x * 7.0f)) * 73856093u ^
                              static_cast<uint32_t>(std::lround(at.y * 11.0f)) * 19349663u;
        const float jitter = static_cast<float>(cell % 601u) / 100.0f - 3.0f;
        block.sprites = looks->dirt.at(Bellmoor::DirtTintAtDepth(depth + jitter));
      }
    }
    if (sprite) {
      const Color shade = Bellmoor::DepthShade(depth);
      // Rocks keep their own colours, so they stand out more the deeper the dirt darkens.
      sprite->color = block.type == Bellmoor::Block::Type::Rock
                          ? Color::White()
                          : engine::art::Mix(shade, Color::White(), 0.45f);
    }
  };

  auto* backdrop = GameObject::Create("Backdrop")->AddComponent<Bellmoor::DepthBackdrop>();
  backdrop->camera = camera;
  backdrop->surfaceY = surfaceY;
  backdrop->width = layout.viewWidth;
  // The sky fills the view above the surface at the start, with its hills on the horizon.
  backdrop->skyHeight = std::max(2.0f, config.camera.orthographicSize - surfaceY + 0.4f);
  backdrop->sky = runArt.Sky(engine::Screen::Width(), runArt.Pixels(backdrop->skyHeight));
  backdrop->underground =
      runArt.Underground(engine::Screen::Width(), runArt.Pixels(backdrop->tileHeight));
  backdrop->sortingOrder = kBackdrop;

  auto* pauseObject = GameObject::Create("PauseController");
  BuildPauseScreen([pauseRef] {
    if (auto* pause = pauseRef->Get()) pause->PauseEnd();
  });
  *pauseRef = pauseObject->AddComponent<Bellmoor::PauseController>();

  GameObject::Create("IndicatorController")->AddComponent<Bellmoor::IndicatorController>();
  auto* meter = GameObject::Create("DepthMeter")->AddComponent<Bellmoor::DepthMeter>();
  meter->drill = playerObject;
  meter->label = hud.depth;
  meter->surfaceY = surfaceY;
}

void Register(std::optional<GameSceneConfig> fixed) {
  SoundTemplates::Register();
  engine::SceneManager::Register("GameScene", [fixed] {
    GameSceneConfig config;
    if (fixed) {
      config = *fixed;
    } else {
      try {
        config = GameSceneConfig::Load();
      } catch (const std::exception& error) {
        engine::Log::Error(std::string("GameScene: ") + error.what());
        return;
      }
    }
    BuildScene(config);
  });
}

}  // namespace

void RegisterGameScene() {
  Register(std::nullopt);
}

void RegisterGameScene(const Bellmoor::GameSceneConfig& config) {
  Register(config);
}

}  // namespace game
