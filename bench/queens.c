/*
 * Counts N-queens solutions for board sizes 4 to 11 by backtracking and prints each count and
 * their total.
 */
#include <stdio.h>
static int n, solutions;
static int cols[12], up[24], down[24];
static void Place(int row) {
  if (row == n) {
    ++solutions;
    return;
  }
  for (int c = 0; c <= n - 1; ++c) {
    /* up marks the diagonal row + c and down the other diagonal row - c + n - 1, both in 0..2n-2,
       at most 20 for n = 11. */
    if (cols[c] == 0 && up[row + c] == 0 && down[row - c + n - 1] == 0) {
      cols[c] = 1;
      up[row + c] = 1;
      down[row - c + n - 1] = 1;
      Place(row + 1);
      cols[c] = 0;
      up[row + c] = 0;
      down[row - c + n - 1] = 0;
    }
  }
}
int main(void) {
  int total = 0;
  for (int size = 4; size <= 11; ++size) {
    n = size;
    solutions = 0;
    Place(0);
    total += solutions;
    printf("queens %d solutions %d \n", n, solutions);
  }
  printf("total %d \n", total);
  return 0;
}
