// The scene's drawing: camera mapping, sprites, sorting, the animator and particle bursts,
// drawn by the host's headless back-end on a manual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/image_file.h"
#include "engine/render/particle_burst.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/driver/test_driver.h"

namespace engine {
namespace {

using test_support::TestDriver;

// Builds small scenes from game objects, lets a TestDriver step them, and reads the finished frame
// back to compare pixels with the colours expected at world points. The fixture's helpers make a
// tagged camera and plain coloured sprites; changes to their fields show in the next stepped
// frame. Frame() advances the clock as well as drawing, so tests that depend on time count its
// step too. AnimatorTest adds a sprite with two states on top of this. World and screen
// coordinates run upwards from the bottom, while frame pixels count down from the top.
const Color kSky = Color::RGBA8(40, 80, 160);
const Color kRed = Color::RGBA8(255, 0, 0);
const Color kBlue = Color::RGBA8(0, 0, 255);
const Color kGreen = Color::RGBA8(0, 255, 0);

// Compares the three colour channels and ignores alpha. The tolerance is in 8-bit steps and
// absorbs rounding from blending and conversion.
bool Near(Rgba8 a, Color c, int tolerance = 3) {
  Rgba8 b = Rgba8::From(c);
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// 450 x 800 screen: with an orthographic size of 5 one world unit is 80 pixels.
class SceneRenderTest : public ::testing::Test {
 protected:
  // The tag matters: Camera::main() prefers a tagged camera, and PixelAt maps its points through
  // that one.
  Camera* MakeCamera(Vec2 at = {}, float size = 5) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->GetTransform().localPosition = at;
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = size;
    cam->backgroundColor = kSky;
    return cam;
  }
  SpriteRenderer* MakeSprite(const std::string& name, Vec2 at, Vec2 size, Color color,
                             int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().localPosition = at;
    auto* s = go->AddComponent<SpriteRenderer>();
    s->size = size;
    s->color = color;
    s->sortingOrder = order;
    return s;
  }
  // The pixel (top-left origin) under a world point.
  Rgba8 PixelAt(const PixelImage& frame, Vec2 world) {
    // Needs an enabled camera in the scene, which is why the test without a camera reads frame.At
    // directly. The cast drops the fraction and so picks the pixel that contains the point.
    Vec2 p = Camera::main()->WorldToPixel(world);
    return frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Steps before reading, so changes made since the last frame are in the picture. Each call also
  // moves animations and particles on by one frame.
  PixelImage Frame() {
    driver.Step();
    return driver.Host().Backend().ReadPixels();
  }
  Texture Solid(Color c) { return driver.Host().Backend().CreateTexture(PixelImage(4, 4, c)); }

  // GoogleTest builds a new fixture for each test, so every test starts with its own driver. As a
  // member it exists before SetUp runs, which AnimatorTest needs to create objects and textures
  // there.
  TestDriver driver;
};

TEST_F(SceneRenderTest, SpriteShowsItsColourAtItsWorldPlaceAndBackgroundElsewhere) {
  struct Case {
    Vec2 camera;
    float orthoSize;
    Vec2 sprite, size, pivot;
  };
  const Case cases[] = {
      {{0, 0}, 5, {1, 2}, {1, 1}, {0.5f, 0.5f}},
      {{3, -7}, 2.5f, {2.2f, -6}, {0.6f, 0.3f}, {0.5f, 0.5f}},
      {{0, 0}, 5, {-1, -1}, {1, 2}, {0, 0}},  // pivot at the bottom-left corner
      {{0, 0}, 5, {0, 0}, {1, 1}, {1, 1}},    // pivot at the top-right corner
  };
  // One camera and one sprite serve all cases, so each case also checks that changed fields reach
  // the next frame.
  Camera* cam = MakeCamera();
  SpriteRenderer* s = MakeSprite("Box", {}, {1, 1}, kRed);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "sprite at " << c.sprite.x << "," << c.sprite.y << " pivot "
                                    << c.pivot.x << "," << c.pivot.y);
    cam->GetGameObject().GetTransform().localPosition = c.camera;
    cam->orthographicSize = c.orthoSize;
    s->GetGameObject().GetTransform().localPosition = c.sprite;
    s->size = c.size;
    s->pivot = c.pivot;
    PixelImage frame = Frame();
    // The sprite's rectangle in world units, from its pivot.
    float left = c.sprite.x - c.pivot.x * c.size.x, bottom = c.sprite.y - c.pivot.y * c.size.y;
    // The inner probes scale with the sprite so that they stay inside a thin one: for 0.6 x 0.3
    // the inset is 0.03 units, nearly 5 pixels at 160 pixels per unit. The outer probes stand 0.1
    // units off each side, at least 8 pixels here.
    float inset = 0.1f * std::min(c.size.x, c.size.y), out = 0.1f;
    EXPECT_TRUE(Near(PixelAt(frame, {left + c.size.x / 2, bottom + c.size.y / 2}), kRed));
    EXPECT_TRUE(Near(PixelAt(frame, {left + inset, bottom + inset}), kRed));
    EXPECT_TRUE(Near(PixelAt(frame, {left + c.size.x - inset, bottom + c.size.y - inset}), kRed));
    EXPECT_TRUE(Near(PixelAt(frame, {left - out, bottom + c.size.y / 2}), kSky));
    EXPECT_TRUE(Near(PixelAt(frame, {left + c.size.x + out, bottom + c.size.y / 2}), kSky));
    EXPECT_TRUE(Near(PixelAt(frame, {left + c.size.x / 2, bottom - out}), kSky));
    EXPECT_TRUE(Near(PixelAt(frame, {left + c.size.x / 2, bottom + c.size.y + out}), kSky));
  }
}

TEST_F(SceneRenderTest, ScreenshotIsAPngOfTheFrame) {
  MakeCamera();
  // Off centre on purpose: (225, 240) and (225, 560) mirror each other about the middle row, so an
  // image written upside down fails both checks.
  MakeSprite("Box", {0, 2}, {1, 1}, kGreen);  // in the upper half of the screen
  driver.Step();
  auto file = driver.Screenshot("scene_render_sprite.png");
  ASSERT_FALSE(file.empty());
  auto image = LoadImageFile(file.string());
  ASSERT_TRUE(image);
  ASSERT_EQ(image->Width(), 450);
  ASSERT_EQ(image->Height(), 800);
  EXPECT_TRUE(Near(image->At(225, 240), kGreen));  // 2 units up: 160 pixels above the centre
  EXPECT_TRUE(Near(image->At(225, 560), kSky));
}

TEST_F(SceneRenderTest, ScaleRotationAndParentsPlaceTheSprite) {
  MakeCamera();
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform().localPosition = {1, 0};
  parent->GetTransform().localScale = {2, 2};
  SpriteRenderer* s = MakeSprite("Bar", {}, {1, 0.25f}, kRed);
  s->GetGameObject().SetParent(parent);
  // Set after SetParent, so the value is relative to the parent whatever parenting does to the
  // position.
  s->GetGameObject().GetTransform().localPosition = {0.5f, 0};
  s->GetGameObject().GetTransform().localRotation = 90;  // the bar stands upright
  PixelImage frame = Frame();
  // Centre at 1 + 0.5 * 2 = 2; the 2-unit bar turned upright spans y -1..1, x 1.75..2.25.
  EXPECT_TRUE(Near(PixelAt(frame, {2, 0.8f}), kRed));
  EXPECT_TRUE(Near(PixelAt(frame, {2, -0.8f}), kRed));
  EXPECT_TRUE(Near(PixelAt(frame, {2.4f, 0}), kSky));
  EXPECT_TRUE(Near(PixelAt(frame, {2, 1.2f}), kSky));
  // Bounds cover the sprite as it stands after scale and rotation: its length 1 doubled by the
  // parent is now the height. Unrotated, the height would be 0.25 * 2 = 0.5.
  EXPECT_EQ(s->Bounds().height, 2.0f);
}

TEST_F(SceneRenderTest, ScreenToWorldAndBackIsTheIdentityAtTheCorners) {
  Camera* cam = MakeCamera({3, -7}, 4);
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // The half height is the orthographic size and the half width follows the screen's shape: 4 *
  // 450 / 800 = 2.25. The view then runs from x 0.75 to 5.25 and y -11 to -3.
  const float halfW = 4 * w / h;
  struct Corner {
    Vec2 screen, world;
  };
  const Corner corners[] = {
      {{0, 0}, {3 - halfW, -11}},  // bottom-left: the screen's origin
      {{w, 0}, {3 + halfW, -11}},
      {{0, h}, {3 - halfW, -3}},
      {{w, h}, {3 + halfW, -3}},
  };
  for (const auto& c : corners) {
    Vec2 world = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-4);
    EXPECT_NEAR(world.y, c.world.y, 1e-4);
    Vec2 back = cam->WorldToScreenPoint(world);
    // Looser than the world check because a unit is 100 pixels here (800 / 8), which magnifies
    // float error on the way back.
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
  }
  EXPECT_EQ(cam->PixelWidth(), 450);
  EXPECT_EQ(cam->PixelHeight(), 800);
  Rect view = cam->ViewRect();
  EXPECT_NEAR(view.width, 2 * halfW, 1e-4);
  EXPECT_NEAR(view.height, 8, 1e-4);
}

TEST_F(SceneRenderTest, SortingOrderDecidesWhatIsOnTopAndTiesKeepHierarchyOrder) {
  struct Case {
    int firstOrder, secondOrder;
    Color top;
  };
  const Case cases[] = {
      {1, 0, kRed},   // the first made, with the higher order, wins
      {0, 1, kBlue},  // the second made, with the higher order
      {0, 0, kBlue},  // a tie: the later object is drawn later
      {-5, -5, kBlue},
  };
  MakeCamera();
  // The first square spans x -1 to 1 and the second -0.5 to 1.5. That leaves a strip of each
  // uncovered, so the probes also show that the lower one is still drawn.
  SpriteRenderer* first = MakeSprite("First", {0, 0}, {2, 2}, kRed);
  SpriteRenderer* second = MakeSprite("Second", {0.5f, 0}, {2, 2}, kBlue);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstOrder << " vs " << c.secondOrder);
    first->sortingOrder = c.firstOrder;
    second->sortingOrder = c.secondOrder;
    PixelImage frame = Frame();
    EXPECT_TRUE(Near(PixelAt(frame, {0.25f, 0}), c.top));  // where both overlap
    EXPECT_TRUE(Near(PixelAt(frame, {-0.9f, 0}), kRed));   // only the first
    EXPECT_TRUE(Near(PixelAt(frame, {1.4f, 0}), kBlue));   // only the second
  }
}

TEST_F(SceneRenderTest, HiddenAndTransparentSpritesAreNotDrawn) {
  MakeCamera();
  SpriteRenderer* disabled = MakeSprite("Disabled", {-1, 0}, {1, 1}, kRed);
  disabled->SetEnabled(false);
  SpriteRenderer* inactive = MakeSprite("Inactive", {0, 0}, {1, 1}, kRed);
  GameObject* holder = GameObject::Create("Holder");
  inactive->GetGameObject().SetParent(holder);
  // Turning off the parent must hide the sprite even though the sprite's own object was not
  // switched off.
  holder->SetActive(false);
  MakeSprite("Clear", {1, 0}, {1, 1}, {1, 0, 0, 0});
  MakeSprite("Half", {0, 2}, {1, 1}, {1, 0, 0, 0.5f});
  PixelImage frame = Frame();
  for (Vec2 p : {Vec2{-1, 0}, Vec2{0, 0}, Vec2{1, 0}}) EXPECT_TRUE(Near(PixelAt(frame, p), kSky));
  Rgba8 blended = PixelAt(frame, {0, 2});
  // Half red over the sky: red (255 + 40) / 2 = 147, blue (0 + 160) / 2 = 80.
  EXPECT_NEAR(blended.r, (255 + 40) / 2, 3);
  EXPECT_NEAR(blended.b, 160 / 2, 3);
  // A sprite with alpha 0 still goes through the draw list and just leaves no mark, whereas
  // disabled and inactive ones are dropped before it.
  EXPECT_EQ(driver.Host().GetGraphics().LastDrawn().size(), 2u);  // "Clear" and "Half"
}

TEST_F(SceneRenderTest, WithoutACameraTheFrameIsBlackAndOverlaysStillDraw) {
  MakeSprite("Box", {0, 0}, {10, 10}, kRed);
  // Overlays draw in frame pixels from the top-left corner, not in world units, so they need no
  // camera. The box is 10 units wide and would cover the centre if sprites were drawn without one.
  driver.Host().GetGraphics().AddOverlay([](RenderBackend& b) {
    b.FillRect({0, 0, 10, 10}, kGreen);
  });
  PixelImage frame = Frame();
  EXPECT_TRUE(Near(frame.At(225, 400), Color::Black()));
  EXPECT_TRUE(Near(frame.At(5, 5), kGreen));
}

TEST_F(SceneRenderTest, MainCameraPrefersTheTaggedOneAndForgetsDestroyedCameras) {
  GameObject* plain = GameObject::Create("Plain");
  auto* untagged = plain->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), untagged);
  Camera* tagged = MakeCamera();
  EXPECT_EQ(Camera::main(), tagged);
  // Disabling is enough to lose the role: the untagged camera takes over at once, with no step
  // between, and hands it back when the tagged one returns.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), untagged);
  tagged->SetEnabled(true);
  // The step after Destroy lets the removal take effect before the lookup. With the last camera
  // gone the answer must be null, not a pointer to a dead component.
  Destroy(&tagged->GetGameObject());
  driver.Step();
  EXPECT_EQ(Camera::main(), untagged);
  Destroy(plain);
  driver.Step();
  EXPECT_EQ(Camera::main(), nullptr);
}

// Gives a sprite two states at 2 frames per second: a looping "idle" with a then b, and a one-shot
// "drill" with c then a that also moves the pose. "idle" is added first, which makes it the
// default.
class AnimatorTest : public SceneRenderTest {
 protected:
  void SetUp() override {
    MakeCamera();
    sprite = MakeSprite("Skin", {0, 0}, {1, 1}, Color::White());
    animator = sprite->GetGameObject().AddComponent<Animator>();
    a = Solid(kRed);
    b = Solid(kGreen);
    c = Solid(kBlue);
    AnimatorState idle;
    idle.frames = {a, b};
    idle.frameRate = 2;  // a new frame every half second
    animator->AddState("idle", idle);
    AnimatorState drill;
    drill.frames = {c, a};
    drill.frameRate = 2;
    drill.loop = false;
    // The pose is computed from the time spent in the state, so the offset grows by 0.1 units per
    // second and does not depend on the frame rate.
    drill.procedural = [](float t, SpritePose& pose) { pose.offset = {0.1f * t, 0}; };
    animator->AddState("drill", drill);
  }
  // Compares the underlying SDL texture handles, so it tells which texture is set and not whether
  // the pixels look alike.
  bool Shows(const Texture& t) const { return sprite->texture.Sdl() == t.Sdl(); }

  SpriteRenderer* sprite = nullptr;
  Animator* animator = nullptr;
  Texture a, b, c;
};

TEST_F(AnimatorTest, PlaysItsStatesByName) {
  driver.Step();
  EXPECT_EQ(animator->CurrentState(), "idle");  // the first state is the default
  EXPECT_TRUE(Shows(a));
  driver.RunFor(0.5);
  EXPECT_TRUE(Shows(b));
  driver.RunFor(0.5);
  EXPECT_TRUE(Shows(a));  // looped

  animator->Play("drill");
  EXPECT_TRUE(animator->IsInState("drill"));
  EXPECT_TRUE(Shows(c));  // the first frame shows at once
  driver.RunFor(0.25);
  // The time before this call has to count: 0.25 + 0.3 = 0.55 s is past the half second, so the
  // second frame, a, shows. A restart would leave 0.3 s and still show c.
  animator->Play("drill");  // playing the current state again goes on
  driver.RunFor(0.3);
  EXPECT_TRUE(Shows(a));
  EXPECT_NEAR(sprite->pose.offset.x, 0.1 * animator->StateTime(), 1e-4);
  driver.RunFor(2);
  EXPECT_TRUE(Shows(a));  // not looping: holds its last frame
  EXPECT_TRUE(animator->IsFinished());

  animator->Play("idle");
  // "idle" has no procedural pose, so the offset left by "drill" must be cleared by Play itself;
  // no step runs in between.
  EXPECT_EQ(sprite->pose.offset.x, 0);  // the new state's pose replaces the old one
}

TEST_F(AnimatorTest, UnknownStateWarnsAndKeepsTheCurrentOne) {
  driver.Step();
  animator->Play("fly");
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_EQ(driver.Log().Count(LogLevel::Warning, "Animator on 'Skin': no state named 'fly'"), 1);
}

TEST_F(AnimatorTest, ScaledStatesStopAtTimeScaleZeroUnscaledOnesGoOn) {
  driver.Step();
  // At time scale 0 the state's time stands still, so after 0.6 s the first frame still shows. In
  // unscaled mode the same 0.6 s passes the half second and brings up b.
  Time::SetTimeScale(0);
  driver.RunFor(0.6);
  EXPECT_TRUE(Shows(a));
  animator->updateMode = Animator::UpdateMode::Unscaled;
  driver.RunFor(0.6);
  EXPECT_TRUE(Shows(b));
}

TEST_F(AnimatorTest, DrivesTheSpriteOfAChildWhenItsObjectHasNone) {
  GameObject* drill = GameObject::Create("Drill");
  // The second argument makes "Look" a child of "Drill". The animator's own object has no
  // SpriteRenderer, so it must find the one below it.
  GameObject* skin = GameObject::Create("Look", drill);
  auto* childSprite = skin->AddComponent<SpriteRenderer>();
  auto* anim = drill->AddComponent<Animator>();
  AnimatorState s;
  s.frames = {c};
  anim->AddState("idle", s);
  driver.Step();
  EXPECT_EQ(childSprite->texture.Sdl(), c.Sdl());
}

TEST_F(SceneRenderTest, ParticleBurstFliesFallsFadesAndCanDestroyItsObject) {
  MakeCamera();
  GameObject* go = GameObject::Create("Burst");
  go->GetTransform().localPosition = {0, 2};
  auto* burst = go->AddComponent<ParticleBurst>();
  burst->count = 1;
  // Equal ends turn each random range into a fixed value, so the particle's path can be worked out
  // exactly.
  burst->speedMin = burst->speedMax = 2;
  burst->directionMin = burst->directionMax = 0;  // all to the right
  burst->lifetimeMin = burst->lifetimeMax = 0.5f;
  burst->gravity = {0, -4};
  burst->sizeMin = burst->sizeMax = 0.5f;
  burst->color = kRed;
  burst->destroyWhenDone = true;
  // The Ref turns false once its object is destroyed. The raw pointers go and burst can't tell,
  // and must not be used after that.
  Ref<GameObject> ref(go);

  driver.Step();  // emitted at Start, then moved one frame
  ASSERT_EQ(burst->Particles().size(), 1u);
  // The step above already aged the particle by one frame, so this brings its total to 0.25 s,
  // half of its lifetime.
  driver.RunFor(0.25 - TestDriver::kFrame);
  const Particle& p = burst->Particles().front();
  EXPECT_NEAR(p.position.x, 0.5, 0.02);                   // 2 units/s for 0.25 s
  EXPECT_NEAR(p.position.y, 2 - 0.5 * 4 * 0.0625, 0.03);  // fell under gravity
  PixelImage frame = Frame();
  // Frame() has stepped the burst again, so the position is read afresh to probe where the
  // particle was drawn. At half opacity red is about 147; the limits rule out both bare sky (40)
  // and full red (255).
  Rgba8 mid = PixelAt(frame, burst->Particles().front().position);
  EXPECT_GT(mid.r, 60);  // half faded: between red and the sky
  EXPECT_LT(mid.r, 220);
  // Takes the age past the 0.5 s lifetime, so the last particle dies and destroyWhenDone removes
  // the object.
  driver.RunFor(0.3);
  EXPECT_FALSE(ref);  // died out and took its object along
}

TEST_F(SceneRenderTest, ParticleEmissionIsBounded) {
  GameObject* go = GameObject::Create("Burst");
  auto* burst = go->AddComponent<ParticleBurst>();
  // Without this a burst at Start could add particles of its own; the count should come from the
  // Emit calls alone.
  burst->playOnStart = false;
  burst->Emit(ParticleBurst::kMaxParticles + 50);
  // The limit holds for the particles alive together, not per call: the first call already fills
  // it, so these 10 add nothing.
  burst->Emit(10);
  EXPECT_EQ(static_cast<int>(burst->Particles().size()), ParticleBurst::kMaxParticles);
}

TEST_F(SceneRenderTest, SafeAreaIsTheWholeScreenUnlessSet) {
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 450, 800}));
  Screen::SetSafeArea(Rect{0, 40, 450, 700});
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 40, 450, 700}));
  // A rectangle with a negative side is refused with one log entry. The area goes back to the
  // whole screen instead of keeping the one set before.
  Screen::SetSafeArea(Rect{0, 0, -1, 10});
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 450, 800}));
  EXPECT_EQ(driver.Log().CountContaining("safe area"), 1);
  // Set again so that the restart has something to reset; the area is already the whole screen at
  // this point.
  Screen::SetSafeArea(Rect{0, 40, 450, 700});
  driver.RestartRuntime();  // a new host starts with the whole screen again
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 450, 800}));
}

}  // namespace
}  // namespace engine
