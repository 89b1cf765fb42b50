#pragma once
// Counts down a designer-set number of events and fires on the last one: the row builder
// counts rows between coin picks with it.

namespace Bellmoor {

class Counter {
 public:
  Counter() = default;
  explicit Counter(int value) : value(value) {}

  int value = 0;  // the count; designer-set, then counted down

  // Counts one down (the designer count is kept first, on the first call).
  void Decrease();
  // The count has run out.
  bool IsReady() const { return value <= 0; }
  // Back to the designer count kept by the first count-down (0 before any).
  void Restore() { value = valueDefault; }
  // Counts one down; when the count runs out it starts again from the designer count and
  // the answer is true.
  bool PerfomAndCheck();

 private:
  void TryToSetDefault();

  int valueDefault = 0;
  bool isValueDefaultSet = false;
};

}  // namespace Bellmoor
