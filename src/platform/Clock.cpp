// Wall clocks.
#include "platform/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace gg {

// Tells the time from the system clock, or from a set base plus the advanced game time, and parses
// ISO 8601 texts into UTC seconds and an offset.
double Clock::UtcNow() const {
  if (system_) {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  }
  return base_ + elapsed_;
}

int Clock::localOffsetSeconds() const {
  if (!system_) return offset_;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return int(local.tm_gmtoff);
}

// Days since 1970-01-01. Years are counted from March, which puts the leap day at the year's end.
static int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

bool Clock::ParseIso8601(const char* text, int64_t* utcSeconds, int* offsetSeconds) {
  int y, mo, d, h = 0, mi = 0, s = 0, n = 0;
  if (std::sscanf(text, "%d-%d-%dT%d:%d:%d%n", &y, &mo, &d, &h, &mi, &s, &n) != 6) {
    // A date alone is accepted with the time at 00:00:00. After an incomplete time, the leftover
    // "T21" fails the end check below.
    n = 0;
    if (std::sscanf(text, "%d-%d-%d%n", &y, &mo, &d, &n) != 3) return false;
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return false;
  const char* rest = text + n;
  int offset = 0;
  if (*rest == 'Z') {
    ++rest;
  } else if (*rest == '+' || *rest == '-') {
    int oh = 0, om = 0, m2 = 0;
    if (std::sscanf(rest + 1, "%d:%d%n", &oh, &om, &m2) != 2) return false;
    // The sign covers hours and minutes alike: "-05:30" gives -19800.
    offset = (oh * 3600 + om * 60) * (*rest == '-' ? -1 : 1);
    rest += 1 + m2;
  }
  if (*rest != '\0') return false;
  // The fields are local time, so the offset is subtracted: 21:15:30+02:00 is 19:15:30 UTC.
  int64_t local = DaysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 + mi * 60 + s;
  *utcSeconds = local - offset;
  *offsetSeconds = offset;
  return true;
}

}  // namespace gg
