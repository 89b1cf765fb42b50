/*
 * Converts between instants, civil dates and round-trip text. Civil fields are first counted as if
 * they were UTC, and the zone offset is then applied separately. Offsets come from the installed
 * clock, so a manual clock controls these results too.
 */
#include "engine/core/local_time.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/time.h"

namespace engine {

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
constexpr int64_t kTicksPerSecond = 10'000'000;

int OffsetAt(WallTime utc) {
  return Time::GetClock().LocalOffsetAt(utc);
}

// The civil time read as if it were UTC: a calendar count with no zone.
WallTime AsIfUtc(const CivilTime& c) {
  using namespace std::chrono;
  // Counts months from year 0, so that an overflowing month carries into the year: month 14 of
  // 2026 becomes February 2027. The division rounds down for negative counts as well, which keeps
  // month0 within 0 to 11.
  const int64_t months = int64_t(c.year) * 12 + (c.month - 1);
  const int64_t year = months >= 0 ? months / 12 : -((-months + 11) / 12);
  const int month0 = int(months - year * 12);
  const sys_days first = year_month_day{
      std::chrono::year{int(year)}, std::chrono::month{unsigned(month0 + 1)}, std::chrono::day{1}};
  // Days and times are plain seconds from the first of the month, so day 0 is the last day of the
  // previous month and hour 30 is 6:00 the next day.
  const int64_t seconds =
      (int64_t(c.day) - 1) * 86400 + int64_t(c.hour) * 3600 + int64_t(c.minute) * 60 + c.second;
  return WallTime(duration_cast<system_clock::duration>(
      first.time_since_epoch() + std::chrono::seconds(seconds) + Ticks(c.ticks)));
}

CivilTime FromAsIfUtc(WallTime local) {
  using namespace std::chrono;
  const auto ticks = duration_cast<Ticks>(local.time_since_epoch()).count();
  int64_t secs = ticks / kTicksPerSecond;
  int64_t sub = ticks % kTicksPerSecond;
  // Division truncates toward zero, so instants before 1970 need a borrow here and again for the
  // days. One tick before the epoch becomes 23:59:59.9999999 on 31 December 1969.
  if (sub < 0) {
    sub += kTicksPerSecond;
    --secs;
  }
  int64_t days = secs / 86400;
  int64_t rest = secs % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const year_month_day date{sys_days{std::chrono::days{days}}};
  CivilTime c;
  c.year = int(date.year());
  c.month = int(unsigned(date.month()));
  c.day = int(unsigned(date.day()));
  c.hour = int(rest / 3600);
  c.minute = int(rest % 3600 / 60);
  c.second = int(rest % 60);
  c.ticks = int(sub);
  return c;
}

// Reads exactly `count` decimal digits, with no sign or spaces. `value` may already be changed
// when this returns false.
bool Digits(const std::string& text, size_t at, size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

CivilTime LocalTime::Now() {
  return FromUtc(Time::UtcNow());
}

CivilTime LocalTime::Midnight() {
  CivilTime today = Now();
  today.hour = today.minute = today.second = today.ticks = 0;
  return today;
}

CivilTime LocalTime::FromUtc(WallTime utc) {
  return FromAsIfUtc(utc + std::chrono::seconds(OffsetAt(utc)));
}

WallTime LocalTime::ToUtc(const CivilTime& civil) {
  using std::chrono::seconds;
  const WallTime local = AsIfUtc(civil);
  // The offsets a day either side; a zone changes its offset at most once in two days.
  const int before = OffsetAt(local - std::chrono::hours(24));
  const int after = OffsetAt(local + std::chrono::hours(24));
  const WallTime early = local - seconds(before);
  const WallTime late = local - seconds(after);
  // A candidate fits only if the zone really has the assumed offset at that instant. Going from +2
  // h to +1 h at 01:00 UTC, local 02:30 fits both 00:30 and 01:30 UTC. Going from +1 h to +2 h at
  // that instant, it fits neither, and the result, 01:30 UTC, shows as 03:30.
  const bool earlyFits = OffsetAt(early) == before;
  const bool lateFits = OffsetAt(late) == after;
  if (earlyFits && lateFits) return std::min(early, late);  // a repeated hour: the first
  if (lateFits) return late;
  return early;  // also a skipped hour: read with the offset before the change
}

std::string LocalTime::Format(WallTime utc) {
  const int offset = OffsetAt(utc);
  const CivilTime c = FromUtc(utc);
  // The sign is printed separately, so the division works on the magnitude: -12600 gives 210
  // minutes, written -03:30.
  const int minutes = (offset < 0 ? -offset : offset) / 60;
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%c%02d:%02d", c.year, c.month,
                c.day, c.hour, c.minute, c.second, c.ticks, offset < 0 ? '-' : '+', minutes / 60,
                minutes % 60);
  return text;
}

std::optional<WallTime> LocalTime::Parse(const std::string& text) {
  CivilTime c;
  // The length test must come before the indexed characters; the checks after it read only the
  // first 19.
  if (!Digits(text, 0, 4, c.year) || text.size() < 19 || text[4] != '-' ||
      !Digits(text, 5, 2, c.month) || text[7] != '-' || !Digits(text, 8, 2, c.day) ||
      text[10] != 'T' || !Digits(text, 11, 2, c.hour) || text[13] != ':' ||
      !Digits(text, 14, 2, c.minute) || text[16] != ':' || !Digits(text, 17, 2, c.second)) {
    return std::nullopt;
  }
  if (c.month < 1 || c.month > 12 || c.day < 1 || c.hour > 23 || c.minute > 59 || c.second > 59) {
    return std::nullopt;
  }
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{c.year}, std::chrono::month{unsigned(c.month)},
                            std::chrono::day{unsigned(c.day)}};
  // Refuses dates such as 30 February, which ToUtc would otherwise roll over into March.
  if (!date.ok()) return std::nullopt;
  size_t at = 19;
  if (at < text.size() && text[at] == '.') {
    size_t digits = 0;
    // The first fractional digit is worth 1,000,000 ticks, so ".25" gives 2,500,000. An eighth
    // digit is refused, not rounded.
    int scale = kTicksPerSecond / 10;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
      if (digits >= 7) return std::nullopt;
      c.ticks += (text[at] - '0') * scale;
      scale /= 10;
    }
    if (digits == 0) return std::nullopt;
  }
  if (at == text.size()) return ToUtc(c);  // no offset: local time
  if (text[at] == 'Z' && at + 1 == text.size()) return AsIfUtc(c);
  int hours = 0, minutes = 0;
  // Exactly six characters must remain, as in "+07:00", which also keeps the indexing below in
  // range.
  if ((text[at] != '+' && text[at] != '-') || at + 6 != text.size() ||
      !Digits(text, at + 1, 2, hours) || text[at + 3] != ':' || !Digits(text, at + 4, 2, minutes) ||
      hours > 23 || minutes > 59) {
    return std::nullopt;
  }
  const int offset = (hours * 3600 + minutes * 60) * (text[at] == '-' ? -1 : 1);
  // Local time is ahead of UTC by the offset, so it is subtracted: 09:00+07:00 is 02:00 UTC.
  return AsIfUtc(c) - seconds(offset);
}

}  // namespace engine
