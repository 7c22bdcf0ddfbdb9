/*
 * Formats 100000 short item strings, splices their first five and last three characters, and sums
 * the lengths plus the dash position.
 */
#include <stdio.h>
#include <string.h>
int main(void) {
  int total = 0;
  char s[300], t[300], num[32];
  for (int i = 1; i <= 100000; ++i) {
    snprintf(num, sizeof num, " %d", i % 97);
    snprintf(s, sizeof s, "item%s-%.3s", num, "abcdefghij" + i % 10);
    size_t n = strlen(s);
    snprintf(t, sizeof t, "%.5s%s", s, s + (n > 3 ? n - 3 : 0));
    total = total + (int)strlen(t) + (int)(strchr(s, '-') - s + 1);
  }
  printf("%d \n", total);
  return 0;
}
