// The start countdown: "3", "2", "1", then play, at a steady and at a ragged frame rate.
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "tests/game/play/run_fixture.h"

namespace {

struct Shown {
  std::string text;
  double time;  // clock time of the frame that showed it
  double dt;    // that frame's length
};

}  // namespace

class CountdownTest : public RunTest {
 protected:
  // Runs frames of the given lengths (cycled) until play starts; records each new number.
  std::vector<Shown> Record(const std::vector<double>& dts, double* playAt, double* playDt) {
    Load();
    engine::Ref<engine::Label> label = Find("TextStepWait")->GetComponent<engine::Label>();
    std::vector<Shown> shown;
    std::string last = label->Text();
    double clock = 0;
    for (size_t i = 0; clock < 3; ++i) {
      const double dt = dts[i % dts.size()];
      driver.Step(dt);
      clock += dt;
      if (label && label->Text() != last) {
        last = label->Text();
        shown.push_back({last, clock, dt});
      }
      if (Controller()->isPlay) {
        *playAt = clock;
        *playDt = dt;
        EXPECT_FALSE(label->GetGameObject().ActiveSelf());
        break;
      }
    }
    return shown;
  }

  // The frame of `at` is the first one at or after `due`.
  static void ExpectFirstFrameAfter(double at, double dt, double due, const std::string& what) {
    EXPECT_GE(at, due - 1e-5) << what;
    EXPECT_LT(at - dt, due + 1e-5) << what;
  }

  void Check(const std::vector<double>& dts) {
    double playAt = -1, playDt = 0;
    std::vector<Shown> shown = Record(dts, &playAt, &playDt);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "3");
    EXPECT_EQ(shown[1].text, "2");
    EXPECT_EQ(shown[2].text, "1");
    ExpectFirstFrameAfter(shown[0].time, shown[0].dt, 0.25, "3");
    // Each later number waits a third of 0.65 s from the frame of the one before.
    ExpectFirstFrameAfter(shown[1].time, shown[1].dt, shown[0].time + 0.65 / 3, "2");
    ExpectFirstFrameAfter(shown[2].time, shown[2].dt, shown[1].time + 0.65 / 3, "1");
    ExpectFirstFrameAfter(playAt, playDt, 0.9, "play");
    EXPECT_EQ(SoundCount(Bellmoor::SoundName::Ting), 3);
  }
};

TEST_F(CountdownTest, ShowsThreeTwoOneThenPlaysAtSixtyFramesPerSecond) {
  Check({1.0 / 60});
}

TEST_F(CountdownTest, ShowsThreeTwoOneThenPlaysAtARaggedFrameRate) {
  Check({0.007, 0.031, 0.016, 0.045, 0.012, 0.022});
}

TEST_F(CountdownTest, NumbersPunchTheLabel) {
  Load();
  engine::GameObject* label = Find("TextStepWait");
  driver.RunFor(0.27);
  ASSERT_EQ(label->GetComponent<engine::Label>()->Text(), "3");
  driver.Step();
  EXPECT_NE(label->GetTransform().localScale.x, 1.0f);
  driver.RunFor(0.15);  // the punch takes half of the 0.217 s of a number
  EXPECT_NEAR(label->GetTransform().localScale.x, 1.0f, 1e-4f);
}
