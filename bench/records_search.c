/*
 * Builds 1000 people with syllable names, then for 3000 four-letter patterns counts name matches,
 * keeps a rolling tail of matched entries and counts Evora residents over 40.
 */
#include <stdio.h>
#include <string.h>
struct Person {
  char name[255];
  char city[255];
  int age;
};
static struct Person people[1000];
int main(void) {
  const char *syllables = "karitomonaseluvi";
  const char *cities[] = {"Almera", "Bodrum", "Celano", "Dorset", "Evora"};
  char find[8], line[400] = "", piece[300];
  int hits = 0, older = 0;
  for (int i = 0; i <= 999; ++i) {
    /* Each name takes three two-letter syllables picked by the base-8 digits of i, then i itself:
       i = 9 gives ririka9. */
    snprintf(people[i].name, sizeof people[i].name, "%.2s%.2s%.2s%d", syllables + i % 8 * 2,
             syllables + i / 8 % 8 * 2, syllables + i / 64 % 8 * 2, i);
    snprintf(people[i].city, sizeof people[i].city, "%s", cities[i % 5]);
    people[i].age = i * 37 % 80 + 10;
  }
  for (int q = 0; q <= 2999; ++q) {
    snprintf(find, sizeof find, "%.2s%.2s", syllables + q % 8 * 2, syllables + q / 8 % 8 * 2);
    for (int i = 0; i <= 999; ++i) {
      if (strstr(people[i].name, find)) {
        ++hits;
        snprintf(piece, sizeof piece, "%.3s:%.250s;", people[i].city, people[i].name);
        strcat(line, piece);
        size_t n = strlen(line);
        /* Past 120 characters only the last 60 and the terminator are kept, so the line plus the
           next piece of at most 255 characters stays within 400 bytes. */
        if (n > 120) {
          memmove(line, line + n - 60, 61);
        }
        if (people[i].age > 40 && strcmp(people[i].city, "Evora") == 0) {
          ++older;
        }
      }
    }
  }
  printf("hits %d older in Evora %d \n", hits, older);
  printf("last matches %s\n", line);
  return 0;
}
