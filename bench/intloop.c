#include <stdio.h>
/* Sums 7 * i for i up to one million, modulo 1000003, and prints it. */
int main(void) {
  int sum = 0;
  for (int i = 1; i <= 1000000; ++i) sum = (int)(((long long)sum + (long long)i * 7) % 1000003);
  printf("%d \n", sum);
  return 0;
}
