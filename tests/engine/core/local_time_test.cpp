// Local civil time on the injectable clock: the round-trip text form with its offset, and
// calendar arithmetic that keeps the time of day across midnight and daylight-saving changes.
#include "engine/core/local_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/time.h"

namespace {

using engine::CivilTime;
using engine::LocalTime;
using engine::ManualClock;
using engine::WallTime;
using namespace std::chrono;

// Builds the instant from UTC calendar fields by adding the time of day to the date, so expected
// values do not depend on the zone under test.
WallTime Utc(int y, unsigned m, unsigned d, int h, int min = 0, int s = 0) {
  return WallTime(sys_days{year{y} / month{m} / day{d}} + hours(h) + minutes(min) + seconds(s));
}

// Time holds only a pointer to the clock, which the fixture owns. TearDown takes it back before
// clock_ is destroyed; otherwise Time would keep a dangling pointer. The clock starts at 02:00 UTC
// with an offset of seven hours, so it is 09:00 local time on 26 December.
class LocalTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Time::SetClock(&clock_); }
  void TearDown() override { engine::Time::SetClock(nullptr); }
  ManualClock clock_{Utc(2026, 12, 26, 2), 7 * 3600};
};

// Runs the test in a zone with daylight saving, read from the system's zone data.
class BerlinTest : public LocalTimeTest {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // Copied because the setenv below may invalidate the pointer getenv returned. had_ tells an
    // unset variable from an empty one, so TearDown restores the right one of the two.
    saved_ = tz ? tz : "";
    had_ = tz != nullptr;
    setenv("TZ", "Europe/Berlin", 1);
    // Makes the C library read TZ again. It has to come before UseSystemZone, which replaces the
    // fixed offset with the zone of the process.
    tzset();
    LocalTimeTest::SetUp();
    clock_.UseSystemZone();
  }
  void TearDown() override {
    LocalTimeTest::TearDown();
    if (had_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  std::string saved_;
  bool had_ = false;
};

TEST_F(LocalTimeTest, FormatsTheRoundTripFormWithSevenDigitsAndTheOffset) {
  EXPECT_EQ(LocalTime::Format(clock_.UtcNow()), "2026-12-26T09:00:00.0000000+07:00");
  clock_.Advance(0.25);
  EXPECT_EQ(LocalTime::Format(clock_.UtcNow()), "2026-12-26T09:00:00.2500000+07:00");
  // A negative offset with a half hour: 02:00 UTC less 3:30 is 22:30 on the day before, here also
  // in the year before.
  clock_.SetLocalOffsetSeconds(-(3 * 3600 + 30 * 60));
  EXPECT_EQ(LocalTime::Format(Utc(2026, 1, 1, 2)), "2025-12-31T22:30:00.0000000-03:30");
}

TEST_F(LocalTimeTest, ParsesWhatItFormatsAndTheOtherForms) {
  // 1234 ms fits in seven fractional digits, so the round trip can be compared for exact equality.
  const WallTime now = clock_.UtcNow() + milliseconds(1234);
  EXPECT_EQ(LocalTime::Parse(LocalTime::Format(now)), now);
  EXPECT_EQ(LocalTime::Parse("2026-12-26T02:00:00Z"), Utc(2026, 12, 26, 2));
  EXPECT_EQ(LocalTime::Parse("2026-12-26T09:00:00"), Utc(2026, 12, 26, 2));  // local
  // The offset in the text wins over the clock's: 10:00:00.5 at +08:00 is 02:00:00.5 UTC. The line
  // above has no offset and so uses the clock's +07:00.
  EXPECT_EQ(LocalTime::Parse("2026-12-26T10:00:00.5+08:00"),
            Utc(2026, 12, 26, 2) + milliseconds(500));
  // Impossible dates, a space in place of the T, a cut-off offset, a point without digits, an
  // eighth digit, hour 24 and trailing text are refused outright, not rounded or partly read.
  for (const char* bad :
       {"", "yesterday", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z", "2026-12-26 09:00:00",
        "2026-12-26T09:00:00+7", "2026-12-26T09:00:00.Z", "2026-12-26T09:00:00.12345678Z",
        "2026-12-26T24:00:00Z", "2026-12-26T09:00:00+07:00junk"}) {
    EXPECT_EQ(LocalTime::Parse(bad), std::nullopt) << bad;
  }
}

TEST_F(LocalTimeTest, MidnightPlusDaysAndTimeOfDayNormalisesAcrossMonthsAndYears) {
  struct Case {
    int days, hour, minute, second;
    const char* expected;
  } cases[] = {
      {0, 0, 0, 0, "2026-12-26T00:00:00.0000000+07:00"},
      {0, 9, 30, 15, "2026-12-26T09:30:15.0000000+07:00"},
      {1, 23, 59, 59, "2026-12-27T23:59:59.0000000+07:00"},
      {6, 12, 0, 0, "2027-01-01T12:00:00.0000000+07:00"},  // across the year
      {0, 30, 0, 0, "2026-12-27T06:00:00.0000000+07:00"},  // hours past a day
      {36, 0, 0, 0, "2027-01-31T00:00:00.0000000+07:00"},
      {37, 0, 0, 0, "2027-02-01T00:00:00.0000000+07:00"},
  };
  for (const Case& c : cases) {
    CivilTime fire = LocalTime::Midnight();
    // The fields are added without any carry and may leave their usual range; ToUtc normalises
    // them. Day 26 + 6 is 32 December, which becomes 1 January, and 26 + 37 is 63, which becomes 1
    // February.
    fire.day += c.days;
    fire.hour += c.hour;
    fire.minute += c.minute;
    fire.second += c.second;
    EXPECT_EQ(LocalTime::Format(LocalTime::ToUtc(fire)), c.expected) << c.days << " " << c.hour;
  }
}

TEST_F(BerlinTest, TheTimeOfDayStaysAcrossADaylightSavingChange) {
  // Summer time begins on 2026-03-29 at 02:00 local (01:00 UTC), ends on 2026-10-25 at 03:00.
  clock_.SetUtc(Utc(2026, 3, 28, 20));  // 21:00 winter time
  EXPECT_EQ(LocalTime::Format(clock_.UtcNow()), "2026-03-28T21:00:00.0000000+01:00");
  // Adding to the civil fields differs from adding elapsed time: 33 hours after this midnight
  // would be 08:00 UTC, or 10:00 in summer time.
  CivilTime fire = LocalTime::Midnight();
  fire.day += 1;
  fire.hour += 9;
  EXPECT_EQ(LocalTime::ToUtc(fire), Utc(2026, 3, 29, 7));  // 9:00 summer time, not 10:00
  EXPECT_EQ(LocalTime::Format(LocalTime::ToUtc(fire)), "2026-03-29T09:00:00.0000000+02:00");

  CivilTime skipped = fire;
  skipped.hour = 2;
  skipped.minute = 30;  // does not exist: read with the winter offset
  // 02:30 less the winter hour is 01:30 UTC, an instant that the local clock shows as 03:30.
  EXPECT_EQ(LocalTime::ToUtc(skipped), Utc(2026, 3, 29, 1, 30));

  clock_.SetUtc(Utc(2026, 10, 24, 20));
  CivilTime repeated = LocalTime::Midnight();
  repeated.day += 1;
  repeated.hour = 2;
  repeated.minute = 30;  // happens twice: the first, still in summer time
  // With the summer offset of two hours, 02:30 is 00:30 UTC. The second 02:30 of that night is at
  // 01:30 UTC.
  EXPECT_EQ(LocalTime::ToUtc(repeated), Utc(2026, 10, 25, 0, 30));
  CivilTime evening = LocalTime::Midnight();
  evening.day += 1;
  evening.hour += 18;
  EXPECT_EQ(LocalTime::Format(LocalTime::ToUtc(evening)), "2026-10-25T18:00:00.0000000+01:00");
}

}  // namespace
