#pragma once
// Local civil time: the date and time of day a player's device shows, read from the one
// injectable clock (its UTC time and its local offset at each instant), and the round-trip
// date-time text "2026-12-26T09:00:00.0000000+07:00" (seven fractional digits and the local
// offset) that saved schedules keep.
//
// Arithmetic in days and hours of the calendar is done on CivilTime and converted back to an
// instant with ToUtc, so "tomorrow at 9:00" stays 9:00 across a daylight-saving change.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/clock.h"

namespace engine {

// A local date and time of day. Fields may run out of their range (hour 30, day 0): ToUtc
// normalises them as a calendar would.
struct CivilTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int ticks = 0;  // 100 ns units within the second, 0..9'999'999
};

class LocalTime {
 public:
  // Now, on the installed clock.
  static CivilTime Now();
  // Today at 00:00.
  static CivilTime Midnight();

  // The local civil time at the instant `utc`.
  static CivilTime FromUtc(WallTime utc);
  // The instant at which the clock shows `civil` (normalised first). In the hour a
  // daylight-saving change skips, the time is read with the offset before the change; in the
  // hour it repeats, the earlier instant is taken.
  static WallTime ToUtc(const CivilTime& civil);

  // The round-trip form of the instant in local time with its offset.
  static std::string Format(WallTime utc);
  // Reads the round-trip form (also with "Z" or without fractional digits); nullopt when the
  // text is not one.
  static std::optional<WallTime> Parse(const std::string& text);
};

}  // namespace engine
