/*
 * Fills and sums a flat array ten times, then a 100 by 100 matrix, keeping the running sum modulo
 * 1000003 and printing it.
 */
#include <stdio.h>
static int a[10000];
static int m[100][100];
int main(void) {
  int sum = 0;
  for (int r = 1; r <= 10; ++r) {
    for (int i = 0; i <= 9999; ++i) a[i] = i * r;
    for (int i = 0; i <= 9999; ++i) sum = (sum + a[i]) % 1000003;
  }
  for (int i = 0; i <= 99; ++i)
    for (int j = 0; j <= 99; ++j) m[i][j] = i + j;
  for (int i = 0; i <= 99; ++i)
    for (int j = 0; j <= 99; ++j) sum = (sum + m[i][j]) % 1000003;
  printf("%d \n", sum);
  return 0;
}
