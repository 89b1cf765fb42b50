/*
 * Draws the game's pictures in code: blocks, rocks, the drill, the depth background and effects.
 * Sizes pass through Side, and shapes are laid out in fractions of the result, so a picture
 * scales. Where pictures vary, an ArtRandom seeded from the arguments supplies the variation, in
 * one running sequence, so adding or moving a random draw changes what follows it. Solid pictures
 * such as DirtBlock and Rock fill a silhouette, detail it with alpha preserved so that nothing
 * spills outside, then lift that for the outline.
 */
#include "game/art/game_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/art_tools.h"

namespace game::art {

// The drawing kit's tools and shapes.
using namespace engine;
using namespace engine::art;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kWhite = Hex(0xFFFFFF);
const Color kBlack = Hex(0x000000);

// Sizes below 8, zero and negatives included, become 8, so the image can differ in size from the
// request; later arithmetic must use the clamped value.
int Side(int v) {
  return std::clamp(v, 8, PixelImage::kMaxSide);
}

Rect Inset(Rect r, float d) {
  return {r.x + d, r.y + d, r.width - 2 * d, r.height - 2 * d};
}

struct DirtPalette {
  Color light, base, dark, pebble, outline;
};

DirtPalette PaletteOf(DirtTint tint) {
  switch (tint) {
    case DirtTint::Brown:
      return {Hex(0xC08A55), Hex(0x9A6539), Hex(0x6E4424), Hex(0x5A3820), Hex(0x4A2C16)};
    case DirtTint::Clay:
      return {Hex(0xE29563), Hex(0xC0683A), Hex(0x8C4424), Hex(0x7A3A20), Hex(0x5C2813)};
    case DirtTint::Sand:
      return {Hex(0xF0CF8E), Hex(0xD4A760), Hex(0xA57A3E), Hex(0x8E6A3A), Hex(0x6E4E22)};
    case DirtTint::Loam:
      return {Hex(0x92684A), Hex(0x6E4A33), Hex(0x4B3022), Hex(0x3A251A), Hex(0x2C1A10)};
  }
  return PaletteOf(DirtTint::Brown);
}

// A lumpy closed outline around `c`: `n` corners at radii in [r0, r1].
std::vector<Vec2> Lump(ArtRandom& rng, Vec2 c, float r0, float r1, int n) {
  std::vector<Vec2> pts;
  const float start = rng.Range(0, 2 * kPi);
  for (int i = 0; i < n; ++i) {
    // Jitter is at most a quarter step each way, so neighbouring corners stay at least half a step
    // apart and keep their order around the centre. With 7 corners a step is about 51 degrees and
    // the smallest gap about 26.
    float a = start + (i + rng.Range(-0.25f, 0.25f)) * 2 * kPi / n;
    float r = rng.Range(r0, r1);
    pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return pts;
}

}  // namespace

const char* ToString(DirtTint tint) {
  switch (tint) {
    case DirtTint::Brown:
      return "brown";
    case DirtTint::Clay:
      return "clay";
    case DirtTint::Sand:
      return "sand";
    case DirtTint::Loam:
      return "loam";
  }
  return "?";
}

PixelImage DirtBlock(int size, DirtTint tint, uint32_t variant) {
  const int si = Side(size);
  const float s = static_cast<float>(si);
  const DirtPalette p = PaletteOf(tint);
  // Variant and tint both feed the seed, so the same variant is laid out differently in each tint.
  // Variant 2 of a tint whose value is 1 seeds with 15838 + 31 + 17 = 15886.
  ArtRandom rng(variant * 7919u + static_cast<uint32_t>(tint) * 31u + 17u);
  PixelImage img(si, si);
  const float m = std::max(0.5f, s * 0.015f);
  const Rect cell{m, m, s - 2 * m, s - 2 * m};
  const float radius = s * 0.13f;
  img.FillRoundedRect(cell, radius,
                      Paint::Linear({0, cell.y}, {0, cell.y + cell.height},
                                    {{0, p.light}, {0.3f, p.base}, {1, p.dark}}));
  img.Noise(0.16f, s / 7, rng.Next(), 3);

  // From here on paint changes colour but not coverage, so the smudges, pebbles and full-width
  // bevel strips stay inside the rounded corners.
  img.SetPreserveAlpha(true);
  // Darker smudges, then pebbles with a lit top, then small light grains.
  for (int i = 0; i < 3; ++i) {
    // Braced initialisers evaluate left to right, so x takes its random number before y, whatever
    // the compiler.
    Vec2 c{rng.Range(0.2f, 0.8f) * s, rng.Range(0.25f, 0.85f) * s};
    img.FillEllipse(c, {rng.Range(0.12f, 0.22f) * s, rng.Range(0.05f, 0.09f) * s},
                    WithAlpha(p.dark, 0.22f));
  }
  const int pebbles = rng.Int(4, 6);
  for (int i = 0; i < pebbles; ++i) {
    Vec2 c{rng.Range(0.18f, 0.82f) * s, rng.Range(0.2f, 0.82f) * s};
    float r = rng.Range(0.035f, 0.07f) * s;
    auto lump = Lump(rng, c, r * 0.75f, r, 7);
    img.FillPolygon(lump, Paint::Vertical(c.y - r, c.y + r, Mix(p.pebble, p.light, 0.25f),
                                          Darken(p.pebble, 0.2f)));
    img.FillEllipse({c.x - r * 0.25f, c.y - r * 0.35f}, {r * 0.45f, r * 0.25f},
                    WithAlpha(kWhite, 0.28f));
  }
  const int grains = rng.Int(6, 10);
  for (int i = 0; i < grains; ++i) {
    Vec2 c{rng.Range(0.12f, 0.88f) * s, rng.Range(0.12f, 0.88f) * s};
    img.FillCircle(c, rng.Range(0.012f, 0.022f) * s, WithAlpha(Lighten(p.light, 0.3f), 0.55f));
  }
  // Bevel: lit top edge, shaded bottom edge.
  img.FillRect({0, 0, s, s * 0.14f},
               Paint::Vertical(0, s * 0.14f, WithAlpha(kWhite, 0.3f), WithAlpha(kWhite, 0)));
  img.FillRect({0, s * 0.8f, s, s * 0.2f},
               Paint::Vertical(s * 0.8f, s, WithAlpha(kBlack, 0), WithAlpha(kBlack, 0.25f)));
  // Restored for the outline and also for the caller: CoinBlock goes on painting on the returned
  // image.
  img.SetPreserveAlpha(false);
  img.StrokeRoundedRect(Inset(cell, 1), radius - 1, std::max(1.5f, s * 0.03f),
                        WithAlpha(p.outline, 0.9f));
  return img;
}

// Paints discs from the largest down on a brown block, so each leaves a ring of the one before: at
// 100 pixels the radii 30, 26 and 17 leave a 4-pixel rim and a 9-pixel gold band.
PixelImage CoinBlock(int size) {
  PixelImage img = DirtBlock(size, DirtTint::Brown, 0);
  const float s = static_cast<float>(img.Width());
  const Vec2 c{s * 0.5f, s * 0.5f};
  img.FillCircle(c, s * 0.3f, Hex(0x8A5A12));
  img.FillCircle(c, s * 0.26f, Hex(0xF2C230));
  img.FillCircle(c, s * 0.17f, Hex(0xD9A21E));
  img.FillCircle({c.x - s * 0.09f, c.y - s * 0.1f}, s * 0.05f, Hex(0xFFF3B0));
  return img;
}

PixelImage Rock(int size, uint32_t variant) {
  const int si = Side(size);
  const float s = static_cast<float>(si);
  ArtRandom rng(variant * 104729u + 5u);
  PixelImage img(si, si);
  const Vec2 c{s * 0.5f, s * 0.52f};
  const Vec2 light{c.x - s * 0.16f, c.y - s * 0.2f};
  // With y pointing down, minus 135 degrees is the upper left, the side on which `light` lies too.
  const float lightAngle = -kPi * 0.75f;

  // Spikes behind the boulder, each split along its axis into a lit and a shaded half.
  const int spikes = 6 + static_cast<int>(variant % 2);
  const float start = rng.Range(0, 2 * kPi);
  for (int i = 0; i < spikes; ++i) {
    float a = start + (i + rng.Range(-0.2f, 0.2f)) * 2 * kPi / spikes;
    float half = rng.Range(0.2f, 0.27f);
    // The centre sits at 0.52 of the height, so the longest spike ends at 0.98 and stays inside
    // the image.
    float reach = rng.Range(0.41f, 0.46f) * s;
    Vec2 tip{c.x + std::cos(a) * reach, c.y + std::sin(a) * reach};
    Vec2 mid{c.x + std::cos(a) * s * 0.2f, c.y + std::sin(a) * s * 0.2f};
    Vec2 b0{c.x + std::cos(a - half) * s * 0.27f, c.y + std::sin(a - half) * s * 0.27f};
    Vec2 b1{c.x + std::cos(a + half) * s * 0.27f, c.y + std::sin(a + half) * s * 0.27f};
    // Runs from 1 for a spike that points at the light to -1 for one pointing away, which puts the
    // mix at 0.9 and 0.1 of the way to the light grey.
    float facing = std::cos(a - lightAngle);
    const Vec2 sideA[] = {mid, b0, tip};
    const Vec2 sideB[] = {mid, tip, b1};
    Color base = Mix(Hex(0x5C616B), Hex(0xA7ADB7), 0.5f + 0.4f * facing);
    img.FillPolygon(sideA, Lighten(base, 0.18f));
    // The one-pixel stroke in the fill's own colour widens each half a little, which closes the
    // seam between them.
    img.StrokePolyline(sideA, 1, Lighten(base, 0.18f), true);
    img.FillPolygon(sideB, Darken(base, 0.2f));
    img.StrokePolyline(sideB, 1, Darken(base, 0.2f), true);
  }

  // The boulder: a lumpy disc, lit from the upper left, with facets, cracks and a glint.
  auto body = Lump(rng, c, s * 0.27f, s * 0.32f, 11);
  img.FillPolygon(body,
                  Paint::Radial(light, s * 0.5f,
                                {{0, Hex(0xCDD2DA)}, {0.5f, Hex(0x8D939D)}, {1, Hex(0x4E535C)}}));
  img.Noise(0.12f, s / 10, rng.Next(), 3);
  img.SetPreserveAlpha(true);
  const size_t n = body.size();
  // Shades every second wedge. With 11 corners the last one, from corner 10 back to corner 0, lies
  // next to the first, so two shaded wedges meet there; the modulo closes the ring.
  for (size_t i = 0; i < n; i += 2) {
    const Vec2 f[] = {c, body[i], body[(i + 1) % n]};
    Vec2 m{(body[i].x + body[(i + 1) % n].x) / 2 - c.x,
           (body[i].y + body[(i + 1) % n].y) / 2 - c.y};
    float facing = std::cos(std::atan2(m.y, m.x) - lightAngle);
    img.FillPolygon(f, WithAlpha(facing > 0 ? kWhite : kBlack, 0.06f + 0.1f * std::fabs(facing)));
  }
  const int cracks = 2 + static_cast<int>(variant % 2);
  for (int k = 0; k < cracks; ++k) {
    std::vector<Vec2> crack, lip;
    float a = start + k * 2 * kPi / cracks + rng.Range(-0.5f, 0.5f);
    Vec2 p{c.x + rng.Range(-0.06f, 0.06f) * s, c.y + rng.Range(-0.06f, 0.06f) * s};
    for (int j = 0; j < 4; ++j) {
      crack.push_back(p);
      // The lip is the crack shifted down and right. Stroked first, it is mostly covered by the
      // dark crack and shows as a lit edge on one side.
      lip.push_back({p.x + s * 0.01f, p.y + s * 0.014f});
      a += rng.Range(-0.7f, 0.7f);
      float step = rng.Range(0.06f, 0.085f) * s;
      p = {p.x + std::cos(a) * step, p.y + std::sin(a) * step};
    }
    img.StrokePolyline(lip, std::max(1.0f, s * 0.016f), WithAlpha(Hex(0xE2E6EC), 0.5f));
    img.StrokePolyline(crack, std::max(1.2f, s * 0.026f), Hex(0x2A2D33));
  }
  img.FillEllipse({c.x - s * 0.1f, c.y - s * 0.15f}, {s * 0.085f, s * 0.04f},
                  WithAlpha(kWhite, 0.4f));
  // Outline and glow paint beyond the silhouette, so preserved alpha would suppress them. The
  // outline goes first, and the glow then follows the outlined shape.
  img.SetPreserveAlpha(false);
  img.Outline(std::max(1.5f, s * 0.028f), Hex(0x1E2025));
  // A red glow behind it marks it as the thing to avoid.
  img.DropShadow({0, 0}, s * 0.1f, WithAlpha(Hex(0xFF3020), 0.9f));
  return img;
}

// Built on the first call and shared, so the reference stays valid. The red entry leaves bit and
// pattern to DrillSkin's defaults.
const std::vector<DrillSkin>& DrillSkins() {
  static const std::vector<DrillSkin> skins = {
      {"red", Hex(0xE8483B), Hex(0xFFD23F), Hex(0xC9CED6)},
      {"blue", Hex(0x3A8DEB), Hex(0xFFFFFF), Hex(0xC9CED6), DrillBit::Cone, DrillPattern::Zigzag},
      {"green", Hex(0x4BBE4F), Hex(0xFFE14D), Hex(0xC9CED6), DrillBit::Twin, DrillPattern::Dots},
      {"gold", Hex(0xF2B632), Hex(0xB5651D), Hex(0xF7D77C), DrillBit::Crystal,
       DrillPattern::Checks},
      {"purple", Hex(0x8E55D8), Hex(0x4DE3E0), Hex(0xB8F4F2), DrillBit::Crystal,
       DrillPattern::Zigzag},
      {"black", Hex(0x3A3F4A), Hex(0xFF4D4D), Hex(0x9AA3AE), DrillBit::Twin, DrillPattern::Flames},
      {"orange", Hex(0xFF8A2A), Hex(0x3A3F4A), Hex(0xC9CED6), DrillBit::Cone, DrillPattern::Checks},
      {"pink", Hex(0xFF6FAE), Hex(0xFFFFFF), Hex(0xD8DCE3), DrillBit::Cone, DrillPattern::Dots},
  };
  return skins;
}

namespace {

// A cylinder lit from the left: dark rim, bright band, dark rim.
Paint Cylinder(float x0, float x1, Color c) {
  return Paint::Linear({x0, 0}, {x1, 0},
                       {{0, Darken(c, 0.35f)},
                        {0.22f, c},
                        {0.38f, Lighten(c, 0.35f)},
                        {0.6f, c},
                        {1, Darken(c, 0.4f)}});
}

// The thread's pitch on a drill `h` pixels tall.
float ThreadPitch(float h) {
  // Drill and ThreadedCone must share this value: Drill advances the thread by one pitch over the
  // spin frames, so the last frame leads back into the first.
  return h * 0.075f;
}

// A threaded cone from `left` to `right` at `top`, its tip at `tipY`; the thread's lines run
// from `threadLeft` to `threadRight` (clipped to the cone), `phase` pixels down.
void ThreadedCone(PixelImage& img, float left, float right, float threadLeft, float threadRight,
                  float top, float tipY, float h, float phase, Color metal) {
  const Vec2 cone[] = {{left, top}, {right, top}, {(left + right) / 2, tipY}};
  img.FillPolygon(cone, Cylinder(left, right, metal));
  // Lets the lines overrun the cone's slanting sides, since only pixels painted already take
  // colour.
  img.SetPreserveAlpha(true);
  const float pitch = ThreadPitch(h);
  const float slant = h * 0.05f;
  // Starts one pitch above the cone so that a shifted thread leaves no bare strip at the top. At h
  // = 200 the pitch is 15: with top 110 and phase 5 the lines start at y 100, 115, 130.
  for (float y = top - pitch + phase; y < tipY; y += pitch) {
    const Vec2 a{threadLeft, y}, b{threadRight, y + slant};
    img.Line({a.x, a.y + h * 0.012f}, {b.x, b.y + h * 0.012f}, h * 0.016f,
             WithAlpha(kWhite, 0.45f));
    img.Line(a, b, h * 0.022f, WithAlpha(Darken(metal, 0.6f), 0.75f));
  }
  img.SetPreserveAlpha(false);
}

// A cut crystal pointing down: facets lit in turn as it spins.
void CrystalBit(PixelImage& img, float cx, float halfWidth, float top, float tipY, int turn,
                Color metal) {
  const float shoulder = top + (tipY - top) * 0.22f;
  const Vec2 outline[] = {{cx - halfWidth * 0.7f, top},
                          {cx + halfWidth * 0.7f, top},
                          {cx + halfWidth, shoulder},
                          {cx, tipY},
                          {cx - halfWidth, shoulder}};
  img.FillPolygon(outline, Darken(metal, 0.25f));
  constexpr int kFacets = 4;
  for (int i = 0; i < kFacets; ++i) {
    const float x0 = cx - halfWidth + 2 * halfWidth * i / kFacets;
    const float x1 = cx - halfWidth + 2 * halfWidth * (i + 1) / kFacets;
    const Vec2 facet[] = {{x0, shoulder}, {x1, shoulder}, {cx, tipY}};
    // Adding kFacets after the first modulo keeps negative values in range. At turn 1, facet 0
    // gives -1, then 3, the darkest, and facet 1 gives 0, the brightest, so the highlight moves
    // one facet to the right per frame. The spin loops without a jump only if kDrillSpinFrames is
    // a multiple of 4.
    const int lit = ((i - turn) % kFacets + kFacets) % kFacets;
    img.FillPolygon(facet, lit == 0   ? Lighten(metal, 0.55f)
                           : lit == 1 ? metal
                           : lit == 2 ? Darken(metal, 0.2f)
                                      : Darken(metal, 0.4f));
  }
  const Vec2 crown[] = {{cx - halfWidth * 0.7f, top},
                        {cx + halfWidth * 0.7f, top},
                        {cx + halfWidth, shoulder},
                        {cx - halfWidth, shoulder}};
  img.FillPolygon(crown, Lighten(metal, 0.3f));
  img.Line({cx - halfWidth * 0.45f, top + (shoulder - top) * 0.4f},
           {cx - halfWidth * 0.1f, top + (shoulder - top) * 0.4f}, (shoulder - top) * 0.18f,
           WithAlpha(kWhite, 0.8f));
}

// The accent's pattern over the cab (alpha preserved by the caller).
void CabPattern(PixelImage& img, const Rect& cab, float w, float h, float bob,
                const DrillSkin& skin) {
  // One gradient over the whole cab, so that the pattern is shaded with the cab's curve, not piece
  // by piece.
  const Paint accent = Cylinder(cab.x, cab.x + cab.width, skin.accent);
  switch (skin.pattern) {
    case DrillPattern::Stripe:
      img.FillRect({cab.x, 0.36f * h + bob, cab.width, 0.06f * h}, accent);
      break;
    case DrillPattern::Zigzag: {
      std::vector<Vec2> zig;
      constexpr int kTeeth = 6;
      for (int i = 0; i <= kTeeth; ++i)
        zig.push_back({cab.x + cab.width * i / kTeeth, (i % 2 ? 0.35f : 0.42f) * h + bob});
      img.StrokePolyline(zig, h * 0.035f, accent);
      break;
    }
    case DrillPattern::Checks: {
      const float side = cab.width / 8;
      for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 8; ++col) {
          if ((row + col) % 2) continue;
          img.FillRect({cab.x + col * side, 0.34f * h + bob + row * side, side, side}, accent);
        }
      }
      break;
    }
    case DrillPattern::Dots:
      for (int i = 0; i < 5; ++i) {
        const Vec2 dot{cab.x + cab.width * (0.12f + 0.19f * i), (i % 2 ? 0.41f : 0.36f) * h + bob};
        img.FillCircle(dot, w * 0.045f, accent);
      }
      break;
    case DrillPattern::Flames:
      for (int i = 0; i < 4; ++i) {
        const float x = cab.x + cab.width * (0.125f + 0.25f * i);
        const float base = cab.y + cab.height;
        const Vec2 flame[] = {{x - cab.width * 0.11f, base},
                              {x + cab.width * 0.11f, base},
                              {x + cab.width * 0.03f, base - 0.12f * h},
                              {x, base - 0.19f * h},
                              {x - cab.width * 0.05f, base - 0.1f * h}};
        img.FillPolygon(flame, accent);
      }
      break;
  }
}

}  // namespace

PixelImage Drill(int width, int height, const DrillSkin& skin, DrillPose pose, int frame) {
  const int wi = Side(width), hi = Side(height);
  const float w = static_cast<float>(wi), h = static_cast<float>(hi);
  const int frames = pose == DrillPose::Idle ? kDrillIdleFrames : kDrillSpinFrames;
  // Any frame number is accepted: the remainder is made positive, so -1 gives the last frame.
  frame = ((frame % frames) + frames) % frames;
  PixelImage img(wi, hi);
  auto X = [&](float u) { return u * w; };
  auto Y = [&](float v) { return v * h; };

  // Idle frame 1 lifts the cab, collar and fins, not the bit. At 200 pixels that is 1.6 pixels;
  // the collar reaches down to 0.575 of the height and the bit starts at 0.55, so no gap opens.
  const float bob = pose == DrillPose::Idle && frame == 1 ? -h * 0.008f : 0;
  const float shake = pose == DrillPose::Drill ? (frame % 2 == 0 ? 1 : -1) * w * 0.012f : 0;

  // The bit, turning while it drills.
  const float coneTop = Y(0.55f), tipY = Y(0.965f);
  const float pitch = ThreadPitch(h);
  const float phase = pose == DrillPose::Drill ? frame * pitch / kDrillSpinFrames : 0;
  switch (skin.bit) {
    case DrillBit::Cone:
      ThreadedCone(img, X(0.22f) + shake, X(0.78f) + shake, X(0.15f) + shake, X(0.85f) + shake,
                   coneTop, tipY, h, phase, skin.metal);
      break;
    case DrillBit::Twin:
      // Two cones turning against each other.
      ThreadedCone(img, X(0.2f) + shake, X(0.5f) + shake, X(0.16f) + shake, X(0.54f) + shake,
                   coneTop, Y(0.9f), h, phase, skin.metal);
      // The phase runs backwards from a full pitch, so this thread climbs while the other
      // descends; at frame 0 the two match, since a full pitch looks like none.
      ThreadedCone(img, X(0.5f) + shake, X(0.8f) + shake, X(0.46f) + shake, X(0.84f) + shake,
                   coneTop, Y(0.9f), h, pitch - phase, skin.metal);
      break;
    case DrillBit::Crystal:
      CrystalBit(img, X(0.5f) + shake, X(0.3f), coneTop, tipY, pose == DrillPose::Drill ? frame : 0,
                 skin.metal);
      break;
  }

  // Collar between the cab and the bit, with bolts.
  const Rect collar{X(0.19f), Y(0.5f) + bob, X(0.62f), Y(0.075f)};
  img.FillRoundedRect(collar, h * 0.02f,
                      Cylinder(collar.x, collar.x + collar.width, Hex(0x6B717B)));
  for (int i = 0; i < 4; ++i) {
    Vec2 bolt{collar.x + collar.width * (0.16f + 0.227f * i), collar.y + collar.height / 2};
    img.FillCircle(bolt, h * 0.011f, Hex(0xD5DAE2));
  }

  // The cab, its fins, its stripe and a porthole.
  const Rect finL{X(0.05f), Y(0.2f) + bob, X(0.16f), Y(0.24f)};
  const Rect finR{X(0.79f), Y(0.2f) + bob, X(0.16f), Y(0.24f)};
  img.FillRoundedRect(finL, w * 0.05f, Cylinder(finL.x, finL.x + finL.width, skin.accent));
  img.FillRoundedRect(finR, w * 0.05f, Cylinder(finR.x, finR.x + finR.width, skin.accent));
  const Rect cab{X(0.14f), Y(0.05f) + bob, X(0.72f), Y(0.47f)};
  img.FillRoundedRect(cab, w * 0.2f, Cylinder(cab.x, cab.x + cab.width, skin.body));
  img.SetPreserveAlpha(true);
  CabPattern(img, cab, w, h, bob, skin);
  img.FillRect(
      {cab.x, cab.y, cab.width, Y(0.06f)},
      Paint::Vertical(cab.y, cab.y + Y(0.06f), WithAlpha(kWhite, 0.35f), WithAlpha(kWhite, 0)));
  img.SetPreserveAlpha(false);
  const Vec2 port{X(0.5f), Y(0.21f) + bob};
  const float pr = w * 0.15f;
  img.FillCircle(port, pr, Cylinder(port.x - pr, port.x + pr, Hex(0x8C939E)));
  img.FillCircle(port, pr * 0.72f,
                 Paint::Radial({port.x - pr * 0.25f, port.y - pr * 0.3f}, pr,
                               {{0, Hex(0xC8F4FF)}, {0.5f, Hex(0x4FB6E8)}, {1, Hex(0x1D5C8F)}}));
  const float glint = pose == DrillPose::Idle && frame == 1 ? 0.04f : 0;
  img.FillEllipse({port.x - pr * (0.25f - glint), port.y - pr * 0.3f}, {pr * 0.22f, pr * 0.13f},
                  WithAlpha(kWhite, 0.85f));

  // Comes before the dust, so the specks get no outline.
  img.Outline(std::max(1.5f, w * 0.025f), Darken(skin.body, 0.75f));

  if (pose == DrillPose::Drill) {
    // Dust thrown from the tip; the pattern changes every frame.
    ArtRandom rng(static_cast<uint32_t>(frame) * 977u + 3u);
    // The seed depends on the frame number alone, so all skins share one cloud per frame; sides
    // alternate, giving four specks left and three right.
    for (int i = 0; i < 7; ++i) {
      float side = i % 2 == 0 ? -1.0f : 1.0f;
      Vec2 p{X(0.5f) + side * rng.Range(0.08f, 0.34f) * w, Y(rng.Range(0.8f, 0.97f))};
      img.FillCircle(p, rng.Range(0.018f, 0.035f) * w,
                     WithAlpha(Mix(Hex(0xC89B6A), Hex(0x8A5E3A), rng.Unit()), 0.9f));
    }
  }
  return img;
}

Color DepthColor(float depth) {
  static const GradientStop stops[] = {{0.0f, Hex(0xA8774D)}, {0.3f, Hex(0x83573A)},
                                       {0.6f, Hex(0x5E3D2A)}, {1.0f, Hex(0x3B271F)},
                                       {1.6f, Hex(0x241820)}, {3.0f, Hex(0x150F17)}};
  // Written as a negation so that NaN, as well as zero and below, takes the first colour.
  if (!(depth > 0)) return stops[0].color;
  for (size_t i = 1; i < std::size(stops); ++i) {
    // Depth 0.45 lies between the stops 0.3 and 0.6 and mixes them half and half; beyond 3 the
    // last colour holds.
    if (depth <= stops[i].t)
      return Mix(stops[i - 1].color, stops[i].color,
                 (depth - stops[i - 1].t) / (stops[i].t - stops[i - 1].t));
  }
  return stops[std::size(stops) - 1].color;
}

PixelImage DepthBackground(int width, int height, float depthTop, float depthBottom,
                           uint32_t seed) {
  const int w = Side(width), h = Side(height);
  PixelImage img(w, h);
  const float span = depthBottom - depthTop;
  const float pxPerUnit = std::fabs(span) > 1e-6f ? h / span : 1.0f;
  const float bandsPerUnit = 10;
  for (int y = 0; y < h; ++y) {
    const float depth = depthTop + (y + 0.5f) / h * span;
    const Color base = DepthColor(depth);
    // Noise is sampled at this absolute position, so neighbouring tiles match only with the same
    // seed, width and pixels per unit.
    const float dy = depth * pxPerUnit;  // vertical position in pixels, the same across tiles
    for (int x = 0; x < w; ++x) {
      const float fx = x + 0.5f;
      // Wavy strata: the band index follows a gentle wave plus a little noise.
      float wave = std::sin(fx / w * 2 * kPi * 1.3f + seed) * 0.18f +
                   (FractalNoise(fx / 60, dy / 60, seed + 9, 2) - 0.5f) * 0.5f;
      // At depth 0.47 with wave 0.1 the band is 4.8: index 4 sets the shade for the whole layer,
      // and the fraction 0.8 is the place within it.
      float band = depth * bandsPerUnit + wave;
      int index = static_cast<int>(std::floor(band));
      float shade = 0.9f + 0.16f * ValueNoise(static_cast<float>(index) * 7.31f, 0.5f, seed + 3);
      // The seam darkens to 0.88 at the band's top and is back to 1 at a fraction of 0.06, so it
      // ends without a step.
      float frac = band - std::floor(band);
      // A thin dark seam at the top of each band.
      if (frac < 0.06f) shade *= 0.88f + frac * 2;
      float grain = 0.94f + 0.12f * FractalNoise(fx / 9, dy / 9, seed + 21, 3);
      float edge = std::fabs(fx - w / 2.0f) / (w / 2.0f);
      // Squared, so that the darkening gathers at the sides: none at the centre, 7 percent halfway
      // out and 28 percent at the edge.
      float vignette = 1 - 0.28f * edge * edge;
      float k = shade * grain * vignette;
      img.Set(x, y, Rgba8::From({base.r * k, base.g * k, base.b * k, 1}));
    }
  }
  // A few buried stones, placed by depth so adjacent tiles agree.
  const int first = static_cast<int>(std::floor(depthTop * 20));
  // Depth is cut into cells of 1/20 unit, so depths 0.5 to 1 visit cells 10 to 20.
  const int last = static_cast<int>(std::ceil(depthBottom * 20));
  for (int cell = first; cell <= last; ++cell) {
    // Each cell has a generator of its own, so a stone's place depends on its cell and the seed,
    // not on the tile, and a skipped cell does not disturb the others.
    ArtRandom rng(static_cast<uint32_t>(cell) * 2654435761u + seed);
    if (rng.Unit() < 0.4f) continue;
    float depth = (cell + rng.Unit()) / 20.0f;
    Vec2 c{rng.Range(0.05f, 0.95f) * w, (depth - depthTop) * pxPerUnit};
    float r = rng.Range(0.015f, 0.035f) * w;
    Color stone = Darken(DepthColor(depth), 0.3f);
    img.FillEllipse(c, {r * 1.4f, r}, WithAlpha(stone, 0.55f));
    img.FillEllipse({c.x - r * 0.3f, c.y - r * 0.35f}, {r * 0.6f, r * 0.3f},
                    WithAlpha(kWhite, 0.08f));
  }
  return img;
}

PixelImage DirtChunk(int size, DirtTint tint, uint32_t variant) {
  const int si = Side(size);
  const float s = static_cast<float>(si);
  const DirtPalette p = PaletteOf(tint);
  // The tint stays out of the seed, so a variant has the same shape in every tint.
  ArtRandom rng(variant * 31u + 11u);
  PixelImage img(si, si);
  auto lump = Lump(rng, {s / 2, s / 2}, s * 0.26f, s * 0.4f, 6);
  img.FillPolygon(lump, Paint::Vertical(s * 0.1f, s * 0.9f, p.light, p.dark));
  img.Noise(0.15f, s / 4, rng.Next(), 2);
  img.SetPreserveAlpha(true);
  img.FillEllipse({s * 0.42f, s * 0.36f}, {s * 0.16f, s * 0.08f}, WithAlpha(kWhite, 0.3f));
  img.SetPreserveAlpha(false);
  img.Outline(std::max(1.0f, s * 0.05f), p.outline);
  return img;
}

PixelImage RockShard(int size, uint32_t variant) {
  const int si = Side(size);
  const float s = static_cast<float>(si);
  ArtRandom rng(variant * 53u + 7u);
  PixelImage img(si, si);
  // Few corners and a wide spread of radii give a splinter instead of a pebble. The reach of 0.42
  // leaves room for the outline: at 40 pixels, 16.8 plus 2 stays below 20.
  auto shard = Lump(rng, {s / 2, s / 2}, s * 0.2f, s * 0.42f, 4);
  img.FillPolygon(shard, Paint::Linear({s * 0.2f, s * 0.1f}, {s * 0.8f, s * 0.9f}, Hex(0xC3C8D0),
                                       Hex(0x5A5F68)));
  img.Outline(std::max(1.0f, s * 0.05f), Hex(0x202227));
  return img;
}

PixelImage Spark(int size) {
  const int si = Side(size);
  const float s = static_cast<float>(si);
  PixelImage img(si, si);
  const Vec2 c{s / 2, s / 2};
  // The last stop has zero alpha at the rim, so the glow ends without a visible edge.
  img.FillCircle(c, s * 0.5f,
                 Paint::Radial(c, s * 0.5f,
                               {{0, Hex(0xFFFFFF)},
                                {0.18f, Hex(0xFFF3B0, 0.95f)},
                                {0.45f, Hex(0xFFA53A, 0.55f)},
                                {1, Hex(0xFF5A1F, 0)}}));
  const auto glint = StarPoints(c, s * 0.48f, s * 0.05f, 4, 0);
  img.FillPolygon(glint,
                  Paint::Radial(c, s * 0.48f, WithAlpha(kWhite, 0.9f), WithAlpha(kWhite, 0)));
  return img;
}

PixelImage Fireball(int size) {
  const int si = Side(size);
  const float s = static_cast<float>(si);
  PixelImage img(si, si);
  // A fixed seed, so every fireball of one size is the same picture.
  ArtRandom rng(99);
  const Vec2 c{s / 2, s / 2};
  for (int i = 0; i < 6; ++i) {
    float a = i * 2 * kPi / 6 + rng.Range(-0.3f, 0.3f);
    Vec2 p{c.x + std::cos(a) * s * 0.17f, c.y + std::sin(a) * s * 0.17f};
    // The blobs' centres lie 0.17 out and the largest radius is 0.27, so they reach 0.44 and stay
    // clear of the image's edge.
    float r = rng.Range(0.2f, 0.27f) * s;
    img.FillCircle(
        p, r,
        Paint::Radial(p, r, {{0, Hex(0xFFB347)}, {0.7f, Hex(0xF0642A)}, {1, Hex(0xC23A1C, 0)}}));
  }
  img.FillCircle(c, s * 0.3f,
                 Paint::Radial(c, s * 0.3f,
                               {{0, Hex(0xFFFBE0)}, {0.5f, Hex(0xFFD45A)}, {1, Hex(0xFF9A2E, 0)}}));
  return img;
}

PixelImage Smoke(int size) {
  const int si = Side(size);
  const float s = static_cast<float>(si);
  PixelImage img(si, si);
  const Vec2 centres[] = {{0.38f, 0.55f}, {0.62f, 0.55f}, {0.5f, 0.4f}, {0.5f, 0.6f}};
  const float radii[] = {0.26f, 0.26f, 0.28f, 0.24f};
  for (int i = 0; i < 4; ++i) {
    Vec2 p{centres[i].x * s, centres[i].y * s};
    float r = radii[i] * s;
    // Each disc's gradient is centred up and to the left, so the puff is lit from there and fades
    // towards the lower right.
    img.FillCircle(
        p, r,
        Paint::Radial(
            {p.x - r * 0.2f, p.y - r * 0.3f}, r * 1.1f,
            {{0, Hex(0xF2ECE4, 0.85f)}, {0.6f, Hex(0xB9AFA4, 0.6f)}, {1, Hex(0x8C8279, 0)}}));
  }
  return img;
}

PixelImage Sparkle(int size) {
  const int si = Side(size);
  const float s = static_cast<float>(si);
  PixelImage img(si, si);
  const Vec2 c{s / 2, s / 2};
  img.FillCircle(
      c, s * 0.3f,
      Paint::Radial(c, s * 0.3f, WithAlpha(Hex(0xFFF6C0), 0.6f), WithAlpha(Hex(0xFFE066), 0)));
  // Twice the inner radius of Spark's star makes this one stouter, and its colours stay opaque out
  // to the points.
  const auto star = StarPoints(c, s * 0.48f, s * 0.1f, 4, -kPi / 2);
  img.FillPolygon(star, Paint::Radial(c, s * 0.48f, Hex(0xFFFFFF), Hex(0xFFE27A)));
  return img;
}

}  // namespace game::art
