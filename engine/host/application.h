#pragma once
// Settings of the running application that game code sets: the frame-rate target and the
// vertical sync count the host's live loop follows, and a quit request.
namespace engine {

class Application {
 public:
  // Frames per second the live loop aims at when vertical sync is off; at most 0 means the
  // default of 60. Clamped to [1, 1000] otherwise.
  static int TargetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps);
  // 0: no vertical sync (the loop paces itself at targetFrameRate); n > 0: one frame every
  // n display refreshes.
  static int VSyncCount() { return vSyncCount_; }
  static void SetVSyncCount(int count);
  // Frames per second the live loop paces itself at.
  static double FrameRateCap(double displayRefresh);

  // Asks the host to quit after the current frame (settings are saved).
  static void Quit();

  // Back to the defaults (a new host starts from them).
  static void Reset();

 private:
  static inline int targetFrameRate_ = -1;
  static inline int vSyncCount_ = 0;
};

}  // namespace engine
