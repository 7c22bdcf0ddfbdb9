/*
 * Builds a name pair 200000 times, forms bracketed initials and sums string scores from length and
 * match position, printing the total and the last bracketed initials.
 */
#include <stdio.h>
#include <string.h>
static void Initials(char *out, size_t size, const char *first, const char *last) {
  snprintf(out, size, "%.1s%.1s", first, last);
}
static void Wrap(char *out, size_t size, const char *s) { snprintf(out, size, "[%.250s]", s); }
static int Score(const char *s, const char *c) {
  const char *at = strstr(s, c);
  /* Twice the length plus the 1-based position of c, or 0 when absent: "[AJ]" with "]" gives 8 + 4
     = 12. */
  return (int)strlen(s) * 2 + (at ? (int)(at - s) + 1 : 0);
}
int main(void) {
  const char *firsts[] = {"Ada", "Boris", "Clara", "Dmitri", "Elena", "Farid", "Greta", "Hugo"};
  const char *lasts[] = {"Ivers", "Jansen", "Kowal", "Lund", "Moreau", "Novak", "Oduya", "Petrov"};
  char a[255], b[255], initials[255], t[255];
  int total = 0;
  for (int i = 1; i <= 200000; ++i) {
    snprintf(a, sizeof a, "%s", firsts[i % 8]);
    snprintf(b, sizeof b, "%s", lasts[i * 3 % 8]);
    Initials(initials, sizeof initials, a, b);
    Wrap(t, sizeof t, initials);
    total = total + Score(t, "]") + Score(a, "e") + Score(b, "o");
  }
  printf("total %d last %s\n", total, t);
  return 0;
}
