#pragma once
// Arranges the active children of its object in a column, a row or a grid, in sibling order,
// and can size its own rect to hold them (a scroll view's content). Children keep their
// sizes (sizeDelta) unless the group stretches them across the column or row, or gives them
// the grid's cell size. Groups are applied before each input pass and each draw, children's
// groups before their parents'.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  enum class Axis { Vertical, Horizontal, Grid };
  enum class Align { Start, Center, End };  // across the axis: left/top first

  Axis axis = Axis::Vertical;
  Padding padding;
  float spacing = 0;
  Align childAlignment = Align::Center;
  bool stretchAcross = false;  // children span the column's width or the row's height
  Vec2 cellSize{100, 100};     // grid
  Vec2 gridSpacing{0, 0};      // grid
  int columns = 0;             // grid; 0 fits as many as the width takes
  // Sizes this rect along the axis (vertically for a grid) to fit the children.
  bool fitContent = false;

  void Apply();
};

// Applies every active layout group under every root canvas.
void ApplyLayoutGroups();

}  // namespace engine
