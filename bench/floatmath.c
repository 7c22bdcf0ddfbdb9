#include <math.h>
#include <stdio.h>
/* Sums sqrt(i) times sin(i / 1000) over i = 1..200000 and prints it. */
int main(void) {
  double x = 0;
  for (int i = 1; i <= 200000; ++i) x = x + sqrt(i) * sin(i / 1000.0);
  printf(" %.4f\n", x);
  return 0;
}
