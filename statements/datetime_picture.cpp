// Date pictures where the system offers none: runs of d, M, y and g become parts of the date,
// text in single quotes is copied ('' is one quote), and every other character is copied.
#include <cstdio>
#include <cstring>

#include "statements/functions.h"

namespace {

const char *const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};
const char *const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// A name in full (run of four or more) or its first three letters.
int Name(char *part, size_t size, const char *name, int run) {
  return snprintf(part, size, "%.*s", run >= 4 ? 40 : 3, name);
}

// The text of one run of the letter c.
int Part(char *part, size_t size, char c, int run, int year, int month, int day, int weekday) {
  switch (c) {
    case 'd':
      if (run >= 3) return Name(part, size, kDays[(weekday % 7 + 7) % 7], run);
      return snprintf(part, size, run == 2 ? "%02d" : "%d", day);
    case 'M':
      if (run >= 3) return Name(part, size, kMonths[(month + 11) % 12], run);
      return snprintf(part, size, run == 2 ? "%02d" : "%d", month);
    case 'y':
      // y and yy alike: two digits, as the system's formatter gives them
      if (run >= 3) return snprintf(part, size, "%d", year);
      return snprintf(part, size, "%02d", ((year % 100) + 100) % 100);
    default: return snprintf(part, size, "A.D.");  // g, gg: the era
  }
}

}  // namespace

bool FormatDatePicture(const char *picture, int year, int month, int day, int weekday, char *out,
                       size_t size) {
  if (picture == nullptr || size == 0) return false;
  size_t n = 0;
  auto append = [&](const char *text, size_t length) {
    if (n + length >= size) return false;  // too long for the buffer: the system refuses it too
    memcpy(out + n, text, length);
    n += length;
    return true;
  };
  for (const char *p = picture; *p != '\0';) {
    char c = *p;
    if (c == '\'') {
      for (++p; *p != '\0'; ++p) {
        if (*p == '\'' && p[1] != '\'') break;
        if (*p == '\'') ++p;  // '' inside quotes: one quote
        if (!append(p, 1)) return false;
      }
      if (*p == '\'') ++p;
      continue;
    }
    if (strchr("dMyg", c) == nullptr) {
      if (!append(p++, 1)) return false;
      continue;
    }
    int run = 0;
    while (*p == c) ++p, ++run;
    char part[48];
    int length = Part(part, sizeof part, c, run, year, month, day, weekday);
    if (length < 0 || !append(part, strnlen(part, sizeof part))) return false;
  }
  out[n] = '\0';
  return true;
}
