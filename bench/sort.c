/*
 * Generates 200000 pseudo-random values twice, sorts each with a radix sort on 9-bit digits, and
 * prints the disorder count, the extremes and a checksum over both sorted passes.
 */
#include <stdio.h>
static int a[200000], b[200000], place[512];
int main(void) {
  int n = 200000, disorder = 0, check = 0;
  for (int turn = 1; turn <= 2; ++turn) {
    int x = turn;
    for (int i = 0; i < n; ++i) {
      x = (x * 75 + 74) % 65537;
      a[i] = x;
    }
    /* Values are below 65537, so two passes, with shifts 1 and 512, cover all 18 bits. */
    for (int shift = 1; shift < 262144; shift *= 512) {
      for (int d = 0; d <= 511; ++d) {
        place[d] = 0;
      }
      for (int i = 0; i < n; ++i) {
        ++place[a[i] / shift % 512];
      }
      int sofar = 0;
      for (int d = 0; d <= 511; ++d) {
        int count = place[d];
        /* Turns counts into starting offsets: counts 3, 2 give starts 0, 3. */
        place[d] = sofar;
        sofar += count;
      }
      for (int i = 0; i < n; ++i) {
        int d = a[i] / shift % 512;
        b[place[d]] = a[i];
        ++place[d];
      }
      for (int i = 0; i < n; ++i) {
        a[i] = b[i];
      }
    }
    for (int i = 0; i <= n - 2; ++i) {
      if (a[i] > a[i + 1]) {
        ++disorder;
      }
      check = (check * 31 + a[i]) % 1000003;
    }
    check = (check * 31 + a[n - 1]) % 1000003;
  }
  printf("sorted %d out of order %d smallest %d largest %d \n", n, disorder, a[0], a[n - 1]);
  printf("checksum %d \n", check);
  return 0;
}
