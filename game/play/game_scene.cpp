#include "game/play/game_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/art_tools.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/block.h"
#include "game/play/camera_controller.h"
#include "game/play/depth_backdrop.h"
#include "game/play/depth_meter.h"
#include "game/play/game_controller.h"
#include "game/play/game_values.h"
#include "game/play/generator.h"
#include "game/play/indicator_controller.h"
#include "game/play/particle_bursts.h"
#include "game/play/pause_controller.h"
#include "game/play/player.h"
#include "game/play/player_skin_loader.h"
#include "game/play/run_art.h"
#include "game/play/run_drawing_order.h"
#include "game/play/run_hud.h"
#include "game/play/run_templates.h"
#include "game/shell/music_controller.h"
#include "game/shell/music_play_interface.h"
#include "game/shell/shop_assets.h"
#include "game/shell/sound_playing_interface.h"
#include "game/shell/sound_templates.h"

namespace Bellmoor {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Sizes of the world and its pictures on the current screen.
struct Layout {
  float viewWidth;   // world units
  float viewHeight;  // world units
  float blockSize;   // world units
  RunArt art;
  // The top of the surface row, where the depth counts from.
  float surfaceY;
};

Layout MakeLayout(const GameSceneConfig& config) {
  const float aspect = static_cast<float>(engine::Screen::Width()) /
                       static_cast<float>(std::max(1, engine::Screen::Height()));
  Layout layout{};
  layout.viewHeight = 2 * config.camera.orthographicSize;
  layout.viewWidth = layout.viewHeight * aspect;
  layout.blockSize = layout.viewWidth / static_cast<float>(config.run.worldWidth);
  layout.art = RunArt::ForScreen(config.camera.orthographicSize);
  layout.surfaceY = config.run.firstRowY + layout.blockSize * 0.5f;
  return layout;
}

// ---- The parts of the scene, each built from its definition ----

struct CameraParts {
  GameObject* object = nullptr;
  engine::Camera* camera = nullptr;
  CameraController* follow = nullptr;
};

// The main camera following the drill, and the holder of what stays fixed on the screen.
CameraParts BuildCamera(const CameraDesign& design, const Layout& layout) {
  CameraParts parts;
  parts.object = GameObject::Create("Main Camera");
  parts.object->SetTag("MainCamera");
  parts.camera = parts.object->AddComponent<engine::Camera>();
  parts.camera->orthographicSize = design.orthographicSize;
  parts.camera->backgroundColor = Color::RGBA8(40, 26, 18);
  parts.follow = parts.object->AddComponent<CameraController>();
  parts.follow->followByX = design.followByX;
  parts.follow->followByY = design.followByY;
  parts.follow->speed = design.followSpeed;

  auto* holder = GameObject::Create("AnimationHolder");
  auto* vignette = GameObject::Create("Vignette", holder)->AddComponent<engine::SpriteRenderer>();
  vignette->texture = layout.art.Vignette(engine::Screen::Width(), engine::Screen::Height());
  vignette->size = {layout.viewWidth, layout.viewHeight};
  vignette->sortingOrder = kVignette;
  if (!layout.art.HasTextures()) vignette->color = Color::Clear();
  return parts;
}

// The world's tuning; the main camera gives its borders.
GameValues* BuildWorldValues(const RunDesign& run) {
  auto* values = GameObject::Create("GameValues")->AddComponent<GameValues>();
  values->speedPlayer.value = run.speedValue;
  values->speedPlayer.max = run.speedMax;
  values->speedPlayer.changeByPercent = run.speedChangeByPercent;
  values->playerAngle = run.playerAngle;
  values->playerAtDistanceMax = run.playerAtDistanceMax;
  values->setRockAfterStart = run.setRockAfterStart;
  values->setCoinAfter = Counter(run.setCoinAfter);
  values->worldWidth = run.worldWidth;
  values->distanceToChangeValues = run.distanceToChangeValues;
  return values;
}

struct RunSounds {
  SoundPlayingInterface* effects = nullptr;
  MusicPlayInterface* music = nullptr;
};

// The scene's effects controller and the forwarders the run calls. The music controller
// lives across scenes; a copy made here goes away when one exists already.
RunSounds BuildSounds() {
  engine::Instantiate(game::SoundTemplates::kSoundsController);
  GameObject* sounds = engine::Instantiate(game::SoundTemplates::kSoundPlayingInterface);
  GameObject* music = engine::Instantiate(game::SoundTemplates::kMusicPlayInterface);
  if (!MusicController::Instance()) engine::Instantiate(game::SoundTemplates::kMusicController);
  return {sounds->GetComponent<SoundPlayingInterface>(), music->GetComponent<MusicPlayInterface>()};
}

struct ControllerDefinition {
  const RunDesign& run;
  const ::ScaleSAO& scale;
  GameValues* values;
  RunSounds sounds;
  engine::Label* countdown;
};

void BuildController(const ControllerDefinition& d) {
  GameController::Design design;
  design.textStepWait = d.countdown;
  design.soundPlayingInterface = d.sounds.effects;
  design.musicPlayInterface = d.sounds.music;
  design.gameValues = d.values;
  design.scaleSAO = d.scale;
  design.isWaitToStart = d.run.isWaitToStart;
  design.timeAnimationWait = d.run.timeAnimationWait;
  design.timeToStart = d.run.timeToStart;
  design.increaseScoreSound = d.run.increaseScoreSound;
  design.increaseCoinsSound = d.run.increaseCoinsSound;
  GameObject::Create("GameController")->AddComponent<GameController>(design);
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

struct DrillDefinition {
  const RunDesign& run;
  const ParticleDesign& particles;
  const Layout& layout;
};

// The drill with its digging bit, its skin and its two effects.
GameObject* BuildDrill(const DrillDefinition& d) {
  auto* playerObject = GameObject::Create("Player");
  playerObject->GetTransform().localPosition = d.run.drillStart;
  auto* body = playerObject->AddComponent<engine::Rigidbody2D>();
  body->bodyType = engine::RigidbodyType2D::Kinematic;
  auto* bit = playerObject->AddComponent<engine::CircleCollider2D>();
  bit->isTrigger = true;
  bit->radius = d.run.drillColliderRadius;
  bit->offset = d.run.drillColliderOffset;
  auto* container = GameObject::Create("SkinContainer", playerObject);
  auto* digBurst = GameObject::Create("BlockExplosion", playerObject);
  BuildParticleBursts(*digBurst, d.particles.digBurst, kDigBurst, d.layout.art, d.layout.blockSize);
  auto* explosion = GameObject::Create("Explosion", playerObject);
  BuildParticleBursts(*explosion, d.particles.explosion, kExplosion, d.layout.art,
                      d.layout.blockSize);
  playerObject->AddComponent<PlayerSkinLoader>(container, SkinAssets());
  auto* player = playerObject->AddComponent<Player>();
  player->particleSystemBlockExplosion = digBurst;
  player->particleSystemExplosion = explosion;
  return playerObject;
}

// Each new block's picture and shade by its depth: the surface row its own dirt, the bands
// below their tints with ragged edges, everything darker the deeper it lies.
std::function<void(Block&)> BlockLook(std::shared_ptr<const BlockLooks> looks, float surfaceY,
                                      float firstRowY, float removeDistance) {
  return [looks, surfaceY, firstRowY, removeDistance](Block& block) {
    block.removeWhenDistanceMoreThan = removeDistance;
    const Vec2 at = block.GetGameObject().GetTransform().localPosition;
    const float depth = surfaceY - at.y;
    engine::SpriteRenderer* sprite = block.GetComponent<engine::SpriteRenderer>();
    if (block.type == Block::Type::Normal) {
      if (std::fabs(at.y - firstRowY) < 1e-3f) {
        block.sprites = looks->surface;
      } else {
        // Band edges are ragged: each cell moves its depth by up to 3 units.
        const uint32_t cell = static_cast<uint32_t>(std::lround(at.x * 7.0f)) * 73856093u ^
                              static_cast<uint32_t>(std::lround(at.y * 11.0f)) * 19349663u;
        const float jitter = static_cast<float>(cell % 601u) / 100.0f - 3.0f;
        block.sprites = looks->dirt.at(DirtTintAtDepth(depth + jitter));
      }
    }
    if (sprite) {
      const Color shade = DepthShade(depth);
      // Rocks keep their own colours, so they stand out more the deeper the dirt darkens.
      sprite->color = block.type == Block::Type::Rock
                          ? Color::White()
                          : engine::art::Mix(shade, Color::White(), 0.45f);
    }
  };
}

struct GeneratorDefinition {
  const RunDesign& run;
  const ::ObstacleSpawnConfigSAO& obstacles;
  GameObject* target;  // rows are laid ahead of it
  std::shared_ptr<const BlockLooks> looks;
  float surfaceY;
};

// The rows, laid ahead of the camera.
void BuildGenerator(const GeneratorDefinition& d) {
  auto* generator = GameObject::Create("Generator")->AddComponent<Generator>();
  generator->obstacleSpawnConfigSAO = d.obstacles;
  generator->generatorTarget = d.target;
  generator->generatorDistance = d.run.generatorDistance;
  generator->generatorPositionY = d.run.firstRowY;
  generator->blockScaler = d.run.blockScaler;
  generator->blockLook =
      BlockLook(d.looks, d.surfaceY, d.run.firstRowY, d.run.removeWhenDistanceMoreThan);
}

struct BackdropDefinition {
  engine::Camera* camera;
  float orthographicSize;
  const Layout& layout;
};

// The sky above the surface and the underground behind the rows.
void BuildBackdrop(const BackdropDefinition& d) {
  const RunArt& runArt = d.layout.art;
  auto* backdrop = GameObject::Create("Backdrop")->AddComponent<DepthBackdrop>();
  backdrop->camera = d.camera;
  backdrop->surfaceY = d.layout.surfaceY;
  backdrop->width = d.layout.viewWidth;
  // The sky fills the view above the surface at the start, with its hills on the horizon.
  backdrop->skyHeight = std::max(2.0f, d.orthographicSize - d.layout.surfaceY + 0.4f);
  backdrop->sky = runArt.Sky(engine::Screen::Width(), runArt.Pixels(backdrop->skyHeight));
  backdrop->underground =
      runArt.Underground(engine::Screen::Width(), runArt.Pixels(backdrop->tileHeight));
  backdrop->sortingOrder = kBackdrop;
}

// The depth shown under the score, measured from the surface.
void BuildDepthMeter(GameObject* drill, engine::Label* label, float surfaceY) {
  auto* meter = GameObject::Create("DepthMeter")->AddComponent<DepthMeter>();
  meter->drill = drill;
  meter->label = label;
  meter->surfaceY = surfaceY;
}

// ---- The scene ----

void BuildScene(const GameSceneConfig& config) {
  const RunDesign& run = config.run;
  engine::Time::SetFixedDeltaTime(run.fixedDeltaTime);
  const Layout layout = MakeLayout(config);

  auto looks = BlockLooks::Make(layout.art, layout.art.Pixels(layout.blockSize));
  RegisterBlockTemplate(looks);
  RegisterSkinTemplates(layout.art, run.drillSize);

  const CameraParts camera = BuildCamera(config.camera, layout);
  GameValues* values = BuildWorldValues(run);
  const RunSounds sounds = BuildSounds();

  // The in-run interface; its pause button is bound once the pause controller exists.
  auto pauseRef = std::make_shared<engine::Ref<PauseController>>();
  const RunHud hud = BuildRunHud([pauseRef] {
    if (auto* pause = pauseRef->Get()) pause->PauseBegin();
  });

  BuildController({run, config.scale, values, sounds, hud.countdown});
  GameObject* drill = BuildDrill({run, config.particles, layout});
  camera.follow->target = drill;
  BuildGenerator({run, config.obstacles, camera.object, looks, layout.surfaceY});
  BuildBackdrop({camera.camera, config.camera.orthographicSize, layout});

  auto* pauseObject = GameObject::Create("PauseController");
  BuildPauseScreen([pauseRef] {
    if (auto* pause = pauseRef->Get()) pause->PauseEnd();
  });
  *pauseRef = pauseObject->AddComponent<PauseController>();

  GameObject::Create("IndicatorController")->AddComponent<IndicatorController>();
  BuildDepthMeter(drill, hud.depth, layout.surfaceY);
}

void Register(std::optional<GameSceneConfig> fixed) {
  game::SoundTemplates::Register();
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

void RegisterGameScene(const GameSceneConfig& config) {
  Register(config);
}

}  // namespace Bellmoor
