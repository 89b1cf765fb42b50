#pragma once
// Clips the drawing of its object and every descendant to its rect, and keeps the pointer
// from hitting their parts outside it (a scroll view's viewport carries one).
#include "engine/core/object.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
