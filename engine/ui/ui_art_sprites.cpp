/*
 * Pairs each picture with a text key and a function that draws it. The key spells out every
 * argument the drawing uses, to tell different pictures apart, so a new argument must join both.
 * The lambdas capture by value and can therefore run after the maker has returned.
 */
#include "engine/ui/ui_art_sprites.h"

#include <cstdio>
#include <string>

namespace engine::ui {

namespace {

std::string Size(int w, int h) {
  return std::to_string(w) + "x" + std::to_string(h);
}

// Alpha is part of the text, so a translucent and an opaque version get different keys; colours
// that become the same bytes share one. Eight digits and the terminator fit the buffer.
std::string Hex(Color c) {
  Rgba8 p = Rgba8::From(c);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", p.r, p.g, p.b, p.a);
  return buf;
}

Vec2 V(int w, int h) {
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

// A 200 by 80 button in the colour numbered 1 has the key "ui/button/1/200x80", with "/pressed"
// added for the pressed picture.
UiSprite ButtonSprite(art::ButtonColor color, int w, int h, bool pressed) {
  return UiSprite::Art(
      "ui/button/" + std::to_string(static_cast<int>(color)) + "/" + Size(w, h) +
          (pressed ? "/pressed" : ""),
      [=] { return art::Button(w, h, color, pressed); }, V(w, h));
}

UiSprite PanelSprite(art::PanelStyle style, int w, int h) {
  return UiSprite::Art(
      "ui/panel/" + std::to_string(static_cast<int>(style)) + "/" + Size(w, h),
      [=] { return art::Panel(w, h, style); }, V(w, h));
}

UiSprite RibbonSprite(Color color, int w, int h) {
  return UiSprite::Art(
      "ui/ribbon/" + Hex(color) + "/" + Size(w, h), [=] { return art::Ribbon(w, h, color); },
      V(w, h));
}

UiSprite ProgressTrackSprite(int w, int h) {
  return UiSprite::Art(
      "ui/progress-track/" + Size(w, h), [=] { return art::ProgressTrack(w, h); }, V(w, h));
}

UiSprite ProgressFillSprite(Color color, int w, int h) {
  return UiSprite::Art(
      "ui/progress-fill/" + Hex(color) + "/" + Size(w, h),
      [=] { return art::ProgressFill(w, h, color); }, V(w, h));
}

UiSprite CoinSprite(int size) {
  return UiSprite::Art(
      "ui/coin/" + std::to_string(size), [=] { return art::Coin(size); }, V(size, size));
}

UiSprite GemSprite(int size, Color color) {
  return UiSprite::Art(
      "ui/gem/" + Hex(color) + "/" + std::to_string(size), [=] { return art::Gem(size, color); },
      V(size, size));
}

UiSprite IconSprite(art::Icon icon, int size, Color color) {
  return UiSprite::Art(
      std::string("ui/icon/") + art::ToString(icon) + "/" + Hex(color) + "/" + std::to_string(size),
      [=] { return art::IconImage(icon, size, color); }, V(size, size));
}

}  // namespace engine::ui
