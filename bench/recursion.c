/*
 * Prints Fib(22), 17711, computed by plain double recursion with no memoising.
 */
#include <stdio.h>
static int Fib(int n) { return n < 2 ? n : Fib(n - 1) + Fib(n - 2); }
int main(void) {
  printf("%d \n", Fib(22));
  return 0;
}
