// Date and time: the current date and time of day as texts, and the seconds counter. All read
// the interpreter's clock, which tests replace with a fixed one.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "interp/platform.h"
#include "interp/vantor.h"
#include "statements/functions.h"

Vantor::ClockReading Vantor::ReadSystemClock() {
  time_t now = time(nullptr);
  ClockReading c{};
  c.seconds = static_cast<int64_t>(now);
  if (const struct tm *t = localtime(&now)) {
    c.year = t->tm_year + 1900;
    c.month = t->tm_mon + 1;
    c.day = t->tm_mday;
    c.hour = t->tm_hour;
    c.minute = t->tm_min;
    c.second = t->tm_sec;
    c.weekday = t->tm_wday;
  }
  return c;
}

// DATE [(picture)] -> STRING: MM-DD-YYYY, or the date in a system date picture. A picture the
// system rejects gives the empty text, not an error.
Statement *Vantor::Date(Statement *st) {
  if (st->count > 1) return Error(E_ARG_COUNT);
  ClockReading now = readClock();
  char text[256];
  if (st->count == 0) {
    // The calendar year in full: a two-digit year window would turn 1979 into 2079.
    snprintf(text, sizeof text, "%02d-%02d-%04d", now.month, now.day, now.year);
  } else {
    ArgValue picture;
    if (FetchArg(&picture, st, 0, T_STRING) == nullptr) return nullptr;
    if (picture.text == nullptr ||
        !platform::FormatDate(picture.text, now.year, now.month, now.day, now.weekday, text,
                              sizeof text)) {
      text[0] = '\0';
    }
  }
  return StringResult(st, text, strnlen(text, sizeof text));
}

// TIME -> STRING: HH:MM:SS of the local time, 24 hours
Statement *Vantor::Time(Statement *st) {
  if (st->count != 0) return Error(E_ARG_COUNT);
  ClockReading now = readClock();
  char text[32];
  snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
  return StringResult(st, text, strlen(text));
}

// TIMER -> FLOAT: whole seconds since the last midnight UTC (not local midnight)
Statement *Vantor::Timer(Statement *st) {
  if (st->count != 0) return Error(E_ARG_COUNT);
  int64_t s = readClock().seconds % 86400;
  if (s < 0) s += 86400;
  return FloatResult(st, static_cast<float>(s));
}
