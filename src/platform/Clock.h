// Local and universal wall clocks. Headless runs start them at a set moment and move them
// with game time so scripted runs are repeatable; the window follows the system clock.
#pragma once
#include <cstdint>

namespace gg {

class Clock {
 public:
  // Seconds since 1970-01-01T00:00:00Z, and the local zone's offset from UTC in seconds.
  void Set(int64_t utcSeconds, int localOffsetSeconds) {
    base_ = double(utcSeconds);
    offset_ = localOffsetSeconds;
    elapsed_ = 0;
    system_ = false;
  }
  void FollowSystemClock(bool follow) { system_ = follow; }
  void Advance(double unscaledSeconds) { elapsed_ += unscaledSeconds; }
  double UtcNow() const;
  // Following the system clock, the local time is the system's: its zone's offset at this
  // moment (daylight saving included), not the offset a headless start was given.
  double LocalNow() const { return UtcNow() + localOffsetSeconds(); }
  int localOffsetSeconds() const;

  // Parses "2026-12-23T21:15:30" (local == UTC), "...Z" or "...+02:00".
  static bool ParseIso8601(const char* text, int64_t* utcSeconds, int* offsetSeconds);

 private:
  double base_ = 1767258000.0;  // 2026-01-01T09:00:00Z
  double elapsed_ = 0;
  int offset_ = 0;
  bool system_ = false;
};

}  // namespace gg
