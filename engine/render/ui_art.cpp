/*
 * Paints the interface's pictures from code, each into a new PixelImage that is returned by value.
 * A painter first clamps the requested size, derives its measures from the clamped sides, then
 * lays shapes from back to front; an outline follows the shapes, and a drop shadow comes last.
 * Pictures that must fit each other share their measures through a helper, so Panel agrees with
 * PanelSlices, and ProgressFill with ProgressTrack. Coordinates have y growing downwards, so an
 * angle of -pi/2 points up.
 */
#include "engine/render/ui_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/art_tools.h"

namespace engine::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Keeps a side between 8 and PixelImage::kMaxSide, so a zero or negative request still gives a
// picture. The result can therefore differ in size from the request, and measures must come from
// the clamped side.
int Side(int v) {
  return std::clamp(v, 8, PixelImage::kMaxSide);
}

// Moves all four edges inwards by `d`: a 20 by 10 rectangle at (0, 0) with `d` 3 becomes 14 by 4
// at (3, 3). More than half a side turns that side negative.
Rect Inset(Rect r, float d) {
  return {r.x + d, r.y + d, r.width - 2 * d, r.height - 2 * d};
}

const Color kShadowColor = {0, 0, 0, 0.32f};

// Distance to an arc of radius `r` around `c` covering angles [from, to] (radians, screen
// orientation), with round caps.
float ArcDistance(Vec2 p, Vec2 c, float r, float from, float to) {
  Vec2 d = p - c;
  // The angle lies between -pi and pi, so `from` and `to` must stay in that range with `from` the
  // smaller; an arc crossing the left-hand direction cannot be given.
  float a = std::atan2(d.y, d.x);
  // Inside the span the nearest point of the arc is on the same ray from the centre. Outside it
  // the nearest is one of the two ends, and measuring to a point is what rounds the caps.
  if (a >= from && a <= to) return std::fabs(d.Length() - r);
  Vec2 e0{c.x + std::cos(from) * r, c.y + std::sin(from) * r};
  Vec2 e1{c.x + std::cos(to) * r, c.y + std::sin(to) * r};
  return std::min((p - e0).Length(), (p - e1).Length());
}

void FillPill(PixelImage& img, Rect r, Color color) {
  // Half the height, which makes both ends semicircles.
  float radius = r.height / 2;
  img.FillRoundedRect(
      r, radius,
      Paint::Linear({0, r.y}, {0, r.y + r.height},
                    {{0, Lighten(color, 0.35f)}, {0.55f, color}, {1, Darken(color, 0.18f)}}));
  // A 100 by 20 pill has radius 10, so its gloss starts 5 in from the left and is 90 wide and 6.4
  // high. A pill no wider than half its height has no room for one, and the test below skips it.
  Rect gloss{r.x + radius * 0.5f, r.y + r.height * 0.12f, r.width - radius, r.height * 0.32f};
  if (gloss.width > 0)
    img.FillRoundedRect(
        gloss, gloss.height / 2,
        Paint::Vertical(gloss.y, gloss.y + gloss.height, WithAlpha(Hex(0xFFFFFF), 0.5f),
                        WithAlpha(Hex(0xFFFFFF), 0.1f)));
}

}  // namespace

ButtonPalette PaletteOf(ButtonColor color) {
  switch (color) {
    case ButtonColor::Green:
      return {Hex(0x9BE85F), Hex(0x4DBF3A), Hex(0x2E8A25), Hex(0x1B5216)};
    case ButtonColor::Blue:
      return {Hex(0x74CDFF), Hex(0x2F8FE8), Hex(0x1C5FAF), Hex(0x123C70)};
    case ButtonColor::Orange:
      return {Hex(0xFFC75E), Hex(0xFF8F22), Hex(0xC7610F), Hex(0x7F3D08)};
    case ButtonColor::Red:
      return {Hex(0xFF8070), Hex(0xE8413A), Hex(0xA82424), Hex(0x661414)};
    case ButtonColor::Grey:
      return {Hex(0xE1E5EA), Hex(0xA9B1BB), Hex(0x737C87), Hex(0x454B53)};
    case ButtonColor::Yellow:
      return {Hex(0xFFEC8A), Hex(0xFFC933), Hex(0xC99212), Hex(0x7D5A06)};
    case ButtonColor::Purple:
      return {Hex(0xCC9BFF), Hex(0x9152E0), Hex(0x6233A8), Hex(0x3B1E66)};
  }
  // Reached only by a value outside the cases above. Grey has a case of its own, so this call goes
  // one level deep.
  return PaletteOf(ButtonColor::Grey);
}

PixelImage Button(int width, int height, ButtonColor color, bool pressed) {
  return Button(width, height, PaletteOf(color), pressed);
}

// Two rounded rectangles of the same size make the button: a dark base, and a face above it that
// leaves the base's lower edge showing as a lip. Pressing moves the face alone, so the picture
// keeps its size and the base its place, and the two states can be swapped without a jump.
PixelImage Button(int width, int height, const ButtonPalette& p, bool pressed) {
  const int w = Side(width), h = Side(height);
  PixelImage img(w, h);
  const float pad = std::max(3.0f, h * 0.07f);
  const float lip = std::max(2.0f, h * 0.09f);
  const float faceH = h - 2 * pad - lip;
  // At height 100 the pad is 7, the lip 9 and the face 77 high. Pressed, the face sinks by 6.3 and
  // 2.7 of the lip stays visible.
  const float sink = pressed ? lip * 0.7f : 0;
  const Rect face{pad, pad + sink, w - 2 * pad, faceH};
  const Rect base{pad, pad + lip, w - 2 * pad, faceH};
  // Capped at half the width, so that the corners of a narrow button do not run into each other.
  const float radius = std::min(face.height * 0.38f, face.width / 2);

  img.FillRoundedRect(base, radius,
                      Paint::Vertical(base.y, base.y + base.height, Darken(p.dark, 0.05f), p.dark));
  img.FillRoundedRect(face, radius,
                      Paint::Linear({0, face.y}, {0, face.y + face.height},
                                    {{0, p.light}, {0.55f, p.base}, {1, Darken(p.base, 0.08f)}}));
  Rect gloss{face.x + radius * 0.45f, face.y + face.height * 0.08f, face.width - radius * 0.9f,
             face.height * 0.4f};
  // The padding follows the height, so a tall and very narrow button can leave the face no width
  // for a gloss.
  if (gloss.width > 0)
    img.FillRoundedRect(
        gloss, std::min(radius * 0.8f, gloss.height / 2),
        Paint::Vertical(gloss.y, gloss.y + gloss.height, WithAlpha(Hex(0xFFFFFF), 0.42f),
                        WithAlpha(Hex(0xFFFFFF), 0.06f)));
  // The rim is moved in by its own width and its radius reduced by the same amount, which keeps
  // its corners concentric with the face's. The paint fades to clear halfway down, so the light
  // stays on the upper edge.
  const float rim = std::max(1.2f, h * 0.022f);
  img.StrokeRoundedRect(
      Inset(face, rim), radius - rim, rim,
      Paint::Vertical(face.y, face.y + face.height * 0.5f, WithAlpha(Hex(0xFFFFFF), 0.55f),
                      WithAlpha(Hex(0xFFFFFF), 0)));
  img.Outline(std::max(1.5f, h * 0.028f), p.outline);
  img.DropShadow({0, h * 0.035f}, h * 0.05f, kShadowColor);
  return img;
}

namespace {
struct PanelMetrics {
  float pad, radius, border;
};
// Works from the shorter side, so a long panel gets the frame of a square one. A shorter side of
// 300 gives pad 10.5, radius 21 and border 8.4; at 1000 all three have reached their upper limits
// of 24, 56 and 16.
PanelMetrics MetricsOf(int w, int h) {
  const float m = static_cast<float>(std::min(w, h));
  return {std::clamp(m * 0.035f, 4.0f, 24.0f), std::clamp(m * 0.07f, 6.0f, 56.0f),
          std::clamp(m * 0.028f, 3.0f, 16.0f)};
}
}  // namespace

PixelImage Panel(int width, int height, PanelStyle style) {
  const int w = Side(width), h = Side(height);
  PixelImage img(w, h);
  const PanelMetrics k = MetricsOf(w, h);
  const float pad = k.pad, radius = k.radius, border = k.border;
  // The top margin is 0.7 of the pad, and as the height loses two pads the bottom margin is 1.3,
  // leaving more room on the side the shadow falls. PanelSlices repeats both factors and must
  // change with them.
  const Rect outer{pad, pad * 0.7f, w - 2 * pad, h - 2 * pad};
  const bool light = style == PanelStyle::Light;
  const Color frameTop = light ? Hex(0xF8BC68) : Hex(0x55699A);
  const Color frameBottom = light ? Hex(0xC27532) : Hex(0x2C3857);
  const Color fillTop = light ? Hex(0xFFFAF0) : Hex(0x2A3654);
  const Color fillBottom = light ? Hex(0xF3DDB6) : Hex(0x192136);
  const Color outline = light ? Hex(0x6A3A14) : Hex(0x0C1120);

  img.FillRoundedRect(outer, radius,
                      Paint::Vertical(outer.y, outer.y + outer.height, frameTop, frameBottom));
  const Rect inner = Inset(outer, border);
  // A little more than the radius less the border, which would be concentric, so the frame is
  // slightly thicker at the corners: with radius 21 and border 8.4 it is 14.28 rather than 12.6.
  const float innerRadius = std::max(2.0f, radius - border * 0.8f);
  img.FillRoundedRect(inner, innerRadius,
                      Paint::Vertical(inner.y, inner.y + inner.height, fillTop, fillBottom));
  // A sunken edge inside the frame and a lit edge on the frame's top.
  img.StrokeRoundedRect(Inset(inner, 1), innerRadius - 1, 2.5f,
                        WithAlpha(light ? Hex(0x8A5A2B) : Hex(0x000000), 0.22f));
  img.StrokeRoundedRect(
      Inset(outer, 1.5f), radius - 1.5f, 2,
      Paint::Vertical(outer.y, outer.y + border * 3, WithAlpha(Hex(0xFFFFFF), 0.6f),
                      WithAlpha(Hex(0xFFFFFF), 0)));
  img.Outline(std::max(1.5f, border * 0.4f), outline);
  img.DropShadow({0, pad * 0.45f}, pad * 0.9f, {0, 0, 0, 0.38f});
  return img;
}

// Gives the margins within which Panel's corners lie, so the panel can be stretched between them
// without bending the curves. It takes the same size arguments as Panel and clamps them the same
// way. For 300 by 300 the sides are 34, the top 31 and the bottom 37, each rounded up after 2
// spare texels.
Insets PanelSlices(int width, int height) {
  const PanelMetrics k = MetricsOf(Side(width), Side(height));
  const float side = std::ceil(k.pad + k.radius + 2);
  return {side, std::ceil(k.pad * 0.7f + k.radius + 2), side,
          std::ceil(k.pad * 1.3f + k.radius + 2)};
}

PixelImage Ribbon(int width, int height, Color color) {
  const int w = Side(width), h = Side(height);
  PixelImage img(w, h);
  const float pad = std::max(3.0f, h * 0.06f);
  // The height limits the tails, so a long ribbon grows in its band instead: at height 100 a tail
  // stops widening at 90, from a width of 562.5 on.
  const float tailW = std::min(w * 0.16f, h * 0.9f);
  const float bandTop = pad, bandBottom = h - pad - h * 0.2f;
  const float tailTop = h * 0.24f, tailBottom = h - pad;
  const float notch = tailW * 0.35f;
  const float bandLeft = tailW * 0.75f, bandRight = w - tailW * 0.75f;
  const Color tail = Darken(color, 0.22f);
  const Color fold = Darken(color, 0.5f);

  // The fifth point pulls the middle of the outer edge inwards and cuts the swallowtail. The inner
  // edge reaches beneath the band, which hides it: at 400 by 100 the tail runs to 86.4 and the
  // band starts at 48. The right tail mirrors this one.
  const Vec2 left[] = {{pad, tailTop},
                       {tailW + notch, tailTop},
                       {tailW + notch, tailBottom},
                       {pad, tailBottom},
                       {pad + notch, (tailTop + tailBottom) / 2}};
  const Vec2 right[] = {{w - pad, tailTop},
                        {w - tailW - notch, tailTop},
                        {w - tailW - notch, tailBottom},
                        {w - pad, tailBottom},
                        {w - pad - notch, (tailTop + tailBottom) / 2}};
  img.FillPolygon(left, Paint::Vertical(tailTop, tailBottom, tail, Darken(tail, 0.15f)));
  img.FillPolygon(right, Paint::Vertical(tailTop, tailBottom, tail, Darken(tail, 0.15f)));
  // A dark triangle between the band's lower edge and the tail's, where the ribbon seems to turn
  // behind itself. At 400 by 100 it spans y 74 to 94. It is drawn over the tail, so the order of
  // these fills matters.
  const Vec2 foldL[] = {
      {bandLeft, bandBottom}, {tailW + notch, bandBottom}, {tailW + notch, tailBottom}};
  const Vec2 foldR[] = {
      {bandRight, bandBottom}, {w - tailW - notch, bandBottom}, {w - tailW - notch, tailBottom}};
  img.FillPolygon(foldL, fold);
  img.FillPolygon(foldR, fold);
  const Rect band{bandLeft, bandTop, bandRight - bandLeft, bandBottom - bandTop};
  img.FillRoundedRect(
      band, h * 0.08f,
      Paint::Linear({0, band.y}, {0, band.y + band.height},
                    {{0, Lighten(color, 0.3f)}, {0.6f, color}, {1, Darken(color, 0.12f)}}));
  // The paint starts at the band's top but the rectangle a tenth lower, so the light begins
  // slightly faded. Both end at 0.45 of the band's height, where it has reached clear and shows no
  // edge.
  img.FillRect({band.x + 2, band.y + band.height * 0.1f, band.width - 4, band.height * 0.35f},
               Paint::Vertical(band.y, band.y + band.height * 0.45f,
                               WithAlpha(Hex(0xFFFFFF), 0.35f), WithAlpha(Hex(0xFFFFFF), 0)));
  img.Outline(std::max(1.5f, h * 0.035f), Darken(color, 0.6f));
  img.DropShadow({0, h * 0.04f}, h * 0.06f, kShadowColor);
  return img;
}

PixelImage ProgressTrack(int width, int height) {
  const int w = Side(width), h = Side(height);
  PixelImage img(w, h);
  const float pad = std::max(2.0f, h * 0.08f);
  const Rect r{pad, pad, w - 2 * pad, h - 2 * pad};
  // Half the height as the radius gives the track the same round ends as the pill laid inside it.
  img.FillRoundedRect(r, r.height / 2,
                      Paint::Vertical(r.y, r.y + r.height, Hex(0x1C120C), Hex(0x3D2B1F)));
  // The sunken look: shade on the top inner edge, a faint light line at the bottom.
  img.StrokeRoundedRect(Inset(r, 1.5f), r.height / 2 - 1.5f, 3,
                        Paint::Vertical(r.y, r.y + r.height, WithAlpha(Hex(0x000000), 0.45f),
                                        WithAlpha(Hex(0xFFFFFF), 0.18f)));
  img.Outline(std::max(1.5f, h * 0.06f), Hex(0xFFF3DC));
  img.Outline(std::max(1.0f, h * 0.04f), Hex(0x5A3A1E));
  return img;
}

namespace {
// The part of a track that a full fill covers. `pad` repeats ProgressTrack's margin and must
// change with it, while `inset` is the groove left around the fill. At 200 by 40 they are 3.2 and
// 4.8, giving an area of 184 by 24 at (8, 8).
Rect FillArea(int w, int h) {
  const float pad = std::max(2.0f, h * 0.08f);
  const float inset = std::max(2.0f, h * 0.12f);
  return {pad + inset, pad + inset, w - 2 * (pad + inset), h - 2 * (pad + inset)};
}
}  // namespace

// A full pill alone on a clear picture as large as the track of the same size, so laying one over
// the other at the same place lines them up.
PixelImage ProgressFill(int width, int height, Color color) {
  const int w = Side(width), h = Side(height);
  PixelImage img(w, h);
  FillPill(img, FillArea(w, h), color);
  return img;
}

PixelImage ProgressBar(int width, int height, float fraction, Color color) {
  PixelImage img = ProgressTrack(width, height);
  // Measured from the picture, not from the arguments, since the track may have clamped them.
  Rect area = FillArea(img.Width(), img.Height());
  float f = Clamp01(fraction);
  // At zero no pill is drawn, while the smallest fraction above it already shows a round dot. On a
  // 200 by 40 bar 0.5 gives a width of 92, but 0.05 gives 9.2, which is raised to the pill's
  // height of 24.
  if (f > 0) {
    // Below the pill's own height the fill keeps its round ends and just shrinks.
    area.width = std::max(area.height, area.width * f);
    FillPill(img, area, color);
  }
  return img;
}

PixelImage Coin(int size) {
  const int s = Side(size);
  PixelImage img(s, s);
  // Raised by a fiftieth of the size to leave room for the shadow: at size 100 the disc runs from
  // y 6 to 90.
  const Vec2 c{s / 2.0f, s / 2.0f - s * 0.02f};
  const float r = s * 0.42f;
  img.FillCircle(c, r, Paint::Vertical(c.y - r, c.y + r, Hex(0xFFE46E), Hex(0xEE8F16)));
  const float ri = r * 0.76f;
  // This gradient goes from dark to light, against the rim's light to dark, which makes the middle
  // look pressed in.
  img.FillCircle(c, ri, Paint::Vertical(c.y - ri, c.y + ri, Hex(0xF2A21F), Hex(0xFFD95A)));
  img.StrokeCircle(c, ri, std::max(1.0f, s * 0.025f), WithAlpha(Hex(0xB8650C), 0.85f));
  // The same star as the next one, moved down by 0.025 of the size and drawn first, so only a thin
  // lower edge of it shows.
  const auto shadowStar = StarPoints({c.x, c.y + s * 0.025f}, r * 0.5f, r * 0.22f, 5, -kPi / 2);
  const auto star = StarPoints(c, r * 0.5f, r * 0.22f, 5, -kPi / 2);
  img.FillPolygon(shadowStar, WithAlpha(Hex(0xA8560A), 0.8f));
  img.FillPolygon(star,
                  Paint::Vertical(c.y - r * 0.5f, c.y + r * 0.4f, Hex(0xFFF4B8), Hex(0xFFCE3A)));
  // A crescent of light along the upper-left rim.
  const Vec2 off{c.x + r * 0.1f, c.y + r * 0.12f};
  // The larger of one distance and another negated is the first disc with the second cut out. The
  // cutting disc is shifted down and right, so what remains lies at the upper left: at size 100 it
  // is nearly 7 thick there, and nothing is left opposite.
  img.FillShape(
      [&](Vec2 p) {
        return std::max(shape::Circle(p, c, r - 1), -shape::Circle(p, off, r * 0.97f));
      },
      {c.x - r, c.y - r, 2 * r, 2 * r}, WithAlpha(Hex(0xFFFFFF), 0.55f));
  img.Outline(std::max(1.5f, s * 0.035f), Hex(0x7E420A));
  img.DropShadow({0, s * 0.03f}, s * 0.05f, kShadowColor);
  return img;
}

PixelImage Gem(int size, Color color) {
  const int s = Side(size);
  PixelImage img(s, s);
  // Turns fractions of the side into texels, so the gem keeps its shape at any size.
  auto P = [&](float x, float y) { return Vec2{x * s, y * s}; };
  // Seven points carry the whole gem: two on the top edge, four across the widest line at y 0.4
  // and one at the bottom. Facets are built from these shared points, so moving one moves its
  // neighbours too.
  const Vec2 tl = P(0.3f, 0.2f), tr = P(0.7f, 0.2f), l = P(0.1f, 0.4f), r = P(0.9f, 0.4f);
  const Vec2 ml = P(0.37f, 0.4f), mr = P(0.63f, 0.4f), bottom = P(0.5f, 0.86f);
  const Vec2 crownL[] = {l, tl, ml};
  const Vec2 crownM[] = {tl, tr, mr, ml};
  const Vec2 crownR[] = {tr, r, mr};
  const Vec2 pavL[] = {l, ml, bottom};
  const Vec2 pavM[] = {ml, mr, bottom};
  const Vec2 pavR[] = {mr, r, bottom};
  // Facets share edges; drawing each slightly grown hides the seams between them.
  auto facet = [&](std::span<const Vec2> pts, Color c) {
    img.FillPolygon(pts, c);
    img.StrokePolyline(pts, 1.0f, c, true);
  };
  // The shades place the light at the upper left: the top middle facet is the brightest, and the
  // lower right one is the only one darkened.
  facet(crownL, Lighten(color, 0.3f));
  facet(crownM, Lighten(color, 0.55f));
  facet(crownR, Lighten(color, 0.15f));
  facet(pavL, color);
  facet(pavM, Lighten(color, 0.22f));
  facet(pavR, Darken(color, 0.3f));
  const Color edge = WithAlpha(Lighten(color, 0.75f), 0.7f);
  const float ew = std::max(1.0f, s * 0.015f);
  // The edge lines wait until the facets are done, since a facet's grown border would cover part
  // of a line drawn earlier.
  img.Line(l, r, ew, edge);
  img.Line(ml, bottom, ew, edge);
  img.Line(mr, bottom, ew, edge);
  img.Line(tl, ml, ew, edge);
  img.Line(tr, mr, ew, edge);
  // Four points from angle 0 lie along the axes, and the small inner radius makes them thin: 9
  // against 2.5 at size 100.
  const auto spark = StarPoints(P(0.38f, 0.29f), s * 0.09f, s * 0.025f, 4, 0);
  img.FillPolygon(spark, WithAlpha(Hex(0xFFFFFF), 0.95f));
  img.Outline(std::max(1.5f, s * 0.035f), Darken(color, 0.65f));
  img.DropShadow({0, s * 0.03f}, s * 0.05f, kShadowColor);
  return img;
}

// Without a default label a compiler can warn about an icon that has no name here; a value outside
// the cases gives "?".
const char* ToString(Icon icon) {
  switch (icon) {
    case Icon::Pause:
      return "pause";
    case Icon::Play:
      return "play";
    case Icon::Close:
      return "close";
    case Icon::Check:
      return "check";
    case Icon::Plus:
      return "plus";
    case Icon::Star:
      return "star";
    case Icon::Home:
      return "home";
    case Icon::Gear:
      return "gear";
    case Icon::Sound:
      return "sound";
    case Icon::SoundOff:
      return "sound-off";
    case Icon::Music:
      return "music";
    case Icon::MusicOff:
      return "music-off";
    case Icon::Lock:
      return "lock";
    case Icon::Video:
      return "video";
    case Icon::ArrowLeft:
      return "arrow-left";
    case Icon::ArrowRight:
      return "arrow-right";
  }
  return "?";
}

namespace {

void Speaker(PixelImage& img, float s, Color color) {
  auto P = [&](float x, float y) { return Vec2{x * s, y * s}; };
  const Vec2 body[] = {P(0.14f, 0.38f), P(0.3f, 0.38f), P(0.5f, 0.2f),
                       P(0.5f, 0.8f),   P(0.3f, 0.62f), P(0.14f, 0.62f)};
  img.FillPolygon(body, color);
  // The closed stroke over the outline fattens the body by half the stroke's width, here 0.025 of
  // the side.
  img.StrokePolyline(body, s * 0.05f, color, true);
}

void Note(PixelImage& img, float s, Color color) {
  auto P = [&](float x, float y) { return Vec2{x * s, y * s}; };
  const float stem = s * 0.07f;
  img.FillEllipse(P(0.31f, 0.72f), {s * 0.13f, s * 0.1f}, color);
  img.FillEllipse(P(0.69f, 0.64f), {s * 0.13f, s * 0.1f}, color);
  // The stems end flush with the right of the heads: the first head reaches 0.31 + 0.13 = 0.44,
  // and its stem 0.405 + 0.035 = 0.44. The second pair meets at 0.82, where the beam ends too, so
  // these numbers have to move together.
  img.Line(P(0.405f, 0.72f), P(0.405f, 0.27f), stem, color);
  img.Line(P(0.785f, 0.64f), P(0.785f, 0.19f), stem, color);
  const Vec2 beam[] = {P(0.37f, 0.22f), P(0.82f, 0.12f), P(0.82f, 0.27f), P(0.37f, 0.37f)};
  img.FillPolygon(beam, color);
}

void Slash(PixelImage& img, float s, Color color) {
  auto P = [&](float x, float y) { return Vec2{x * s, y * s}; };
  // A gap on each side keeps the slash readable over the glyph.
  img.EraseShape(
      [&](Vec2 p) { return shape::Segment(p, P(0.14f, 0.14f), P(0.86f, 0.86f)) - s * 0.1f; },
      {0, 0, s, s});
  // Drawn after the erasing, which would otherwise remove it. The cut reaches 0.1 of the side from
  // the centre line and the slash 0.045, so a clear gap of 0.055 remains on both sides.
  img.Line(P(0.14f, 0.14f), P(0.86f, 0.86f), s * 0.09f, color);
}

}  // namespace

// Draws the glyph in a single colour at fractions of the side, so one set of numbers serves all
// sizes. Details inside a shape are holes, not a second colour, and whatever lies behind the icon
// shows through them.
PixelImage IconImage(Icon icon, int size, Color color) {
  const int si = Side(size);
  const float s = static_cast<float>(si);
  PixelImage img(si, si);
  auto P = [&](float x, float y) { return Vec2{x * s, y * s}; };
  const Rect all{0, 0, s, s};
  switch (icon) {
    case Icon::Pause:
      // The bars cover 0.27 to 0.43 and 0.57 to 0.73, evenly placed about the middle.
      img.FillRoundedRect({0.27f * s, 0.2f * s, 0.16f * s, 0.6f * s}, 0.05f * s, color);
      img.FillRoundedRect({0.57f * s, 0.2f * s, 0.16f * s, 0.6f * s}, 0.05f * s, color);
      break;
    case Icon::Play: {
      const Vec2 tri[] = {P(0.34f, 0.22f), P(0.34f, 0.78f), P(0.78f, 0.5f)};
      img.FillPolygon(tri, color);
      img.StrokePolyline(tri, s * 0.09f, color, true);
      break;
    }
    case Icon::Close:
      img.Line(P(0.26f, 0.26f), P(0.74f, 0.74f), s * 0.15f, color);
      img.Line(P(0.74f, 0.26f), P(0.26f, 0.74f), s * 0.15f, color);
      break;
    case Icon::Check: {
      const Vec2 pts[] = {P(0.2f, 0.52f), P(0.42f, 0.73f), P(0.8f, 0.3f)};
      img.StrokePolyline(pts, s * 0.15f, color);
      break;
    }
    case Icon::Plus:
      img.Line(P(0.5f, 0.2f), P(0.5f, 0.8f), s * 0.16f, color);
      img.Line(P(0.2f, 0.5f), P(0.8f, 0.5f), s * 0.16f, color);
      break;
    case Icon::Star: {
      // Centred below the middle because a star standing on two points reaches less far down than
      // up: with radius 0.4 it spans about 0.13 to 0.85.
      const auto star = StarPoints(P(0.5f, 0.53f), s * 0.4f, s * 0.18f, 5, -kPi / 2);
      img.FillPolygon(star, color);
      img.StrokePolyline(star, s * 0.05f, color, true);
      break;
    }
    case Icon::Home: {
      const Vec2 roof[] = {P(0.5f, 0.15f), P(0.88f, 0.5f), P(0.12f, 0.5f)};
      img.FillPolygon(roof, color);
      img.StrokePolyline(roof, s * 0.06f, color, true);
      const Rect body{0.23f * s, 0.45f * s, 0.54f * s, 0.4f * s};
      // The door ends at 0.9, below the body's bottom at 0.85, so the hole is open downwards and
      // no sill is left.
      const Rect door{0.43f * s, 0.6f * s, 0.14f * s, 0.3f * s};
      img.FillRoundedRect(body, 0.04f * s, color);
      img.EraseShape([&](Vec2 p) { return shape::RoundedRect(p, door, 0.03f * s); }, door);
      break;
    }
    case Icon::Gear: {
      std::vector<Vec2> gear;
      const int teeth = 8;
      const Vec2 c = P(0.5f, 0.5f);
      for (int i = 0; i < teeth; ++i) {
        float a = i * 2 * kPi / teeth;
        // Each tooth adds four points, root, tip, tip and root, at offsets in parts of the 45
        // degrees between teeth, widened by 1.1. The roots fall 17.8 degrees either side of the
        // tooth's middle, and the next tooth begins at 27.2, so the points go round in order and
        // the outline does not cross itself.
        const float spans[4] = {-0.36f, -0.2f, 0.2f, 0.36f};
        const float radii[4] = {0.32f, 0.44f, 0.44f, 0.32f};
        for (int k = 0; k < 4; ++k) {
          float aa = a + spans[k] * (2 * kPi / teeth) * 1.1f;
          gear.push_back({c.x + std::cos(aa) * radii[k] * s, c.y + std::sin(aa) * radii[k] * s});
        }
      }
      img.FillShape(
          [&](Vec2 p) {
            // Negating the circle's distance cuts it out of the gear, which leaves the hole in the
            // hub.
            return std::max(shape::Polygon(p, gear), -shape::Circle(p, c, 0.14f * s));
          },
          all, color);
      break;
    }
    case Icon::Sound:
    case Icon::SoundOff: {
      Speaker(img, s, color);
      if (icon == Icon::Sound) {
        const Vec2 c = P(0.5f, 0.5f);
        // Subtracting 0.035 of the side from the distance to a thin arc gives it that
        // half-thickness. The span of 0.9 radians, about 52 degrees, lies above and below the
        // direction to the right, away from the speaker.
        img.FillShape(
            [&](Vec2 p) { return ArcDistance(p, c, 0.16f * s, -0.9f, 0.9f) - 0.035f * s; }, all,
            color);
        img.FillShape([&](Vec2 p) { return ArcDistance(p, c, 0.3f * s, -0.9f, 0.9f) - 0.035f * s; },
                      all, color);
      } else {
        // The cross takes the place of the waves, to the right of the body's edge at 0.5.
        img.Line(P(0.62f, 0.38f), P(0.86f, 0.62f), s * 0.08f, color);
        img.Line(P(0.86f, 0.38f), P(0.62f, 0.62f), s * 0.08f, color);
      }
      break;
    }
    case Icon::Music:
      Note(img, s, color);
      break;
    case Icon::MusicOff:
      Note(img, s, color);
      // After the note, as the slash has to erase its gap out of the finished glyph.
      Slash(img, s, color);
      break;
    case Icon::Lock: {
      const Vec2 c = P(0.5f, 0.42f);
      // From -pi to 0 is the upper half of the circle, as y grows downwards. The two lines
      // continue its ends at 0.5 - 0.19 = 0.31 and 0.69 with the same thickness, and run to 0.52,
      // past the body's top at 0.46, so no gap opens.
      img.FillShape([&](Vec2 p) { return ArcDistance(p, c, 0.19f * s, -kPi, 0) - 0.05f * s; }, all,
                    color);
      img.Line(P(0.31f, 0.42f), P(0.31f, 0.52f), 0.1f * s, color);
      img.Line(P(0.69f, 0.42f), P(0.69f, 0.52f), 0.1f * s, color);
      const Rect body{0.2f * s, 0.46f * s, 0.6f * s, 0.42f * s};
      img.FillRoundedRect(body, 0.08f * s, color);
      // The circle and the short slot below it join into a keyhole. They must follow the body's
      // fill, which would close them again.
      img.EraseShape([&](Vec2 p) { return shape::Circle(p, P(0.5f, 0.62f), 0.06f * s); }, body);
      img.EraseShape(
          [&](Vec2 p) { return shape::Segment(p, P(0.5f, 0.62f), P(0.5f, 0.76f)) - 0.025f * s; },
          body);
      break;
    }
    case Icon::Video: {
      img.FillRoundedRect({0.1f * s, 0.3f * s, 0.52f * s, 0.4f * s}, 0.08f * s, color);
      const Vec2 lens[] = {P(0.64f, 0.5f), P(0.88f, 0.32f), P(0.88f, 0.68f)};
      img.FillPolygon(lens, color);
      img.StrokePolyline(lens, s * 0.05f, color, true);
      const Vec2 play[] = {P(0.29f, 0.4f), P(0.29f, 0.6f), P(0.45f, 0.5f)};
      // Cuts the play triangle through the camera's body, so this too must come after the fill.
      img.EraseShape([&](Vec2 p) { return shape::Polygon(p, play); }, all);
      break;
    }
    case Icon::ArrowLeft:
    case Icon::ArrowRight: {
      const bool left = icon == Icon::ArrowLeft;
      // The two arrows mirror each other about 0.5: 0.62 pairs with 0.38, and 0.32 with 0.68.
      const float x0 = left ? 0.62f : 0.38f, x1 = left ? 0.32f : 0.68f;
      const Vec2 pts[] = {P(x0, 0.2f), P(x1, 0.5f), P(x0, 0.8f)};
      img.StrokePolyline(pts, s * 0.16f, color);
      break;
    }
  }
  // One shadow for whichever glyph was drawn, added after the holes are cut; erasing later would
  // take pieces out of the shadow as well.
  img.DropShadow({0, s * 0.04f}, s * 0.06f, {0, 0, 0, 0.35f});
  return img;
}

}  // namespace engine::art
