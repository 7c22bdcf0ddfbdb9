/*
 * Sieves primes below 100000 fourteen times over and prints their count, sum and split by
 * remainder modulo 4.
 */
#include <stdio.h>
int main(void) {
  static int flags[100000];
  int primes = 0, ones = 0, threes = 0, sum = 0;
  for (int rounds = 1; rounds <= 14; ++rounds) {
    for (int i = 2; i <= 99999; ++i) {
      flags[i] = 1;
    }
    /* 316 is floor(sqrt(99999)), so every composite below 100000 has a prime factor handled here. */
    for (int i = 2; i <= 316; ++i) {
      if (flags[i] == 1) {
        for (int j = i * i; j <= 99999; j += i) {
          flags[j] = 0;
        }
      }
    }
    primes = ones = threes = sum = 0;
    for (int i = 2; i <= 99999; ++i) {
      if (flags[i] == 1) {
        ++primes;
        sum += i;
        if (i % 4 == 1) {
          ++ones;
        } else {
          ++threes;
        }
      }
    }
  }
  printf("primes %d sum %d \n", primes, sum);
  printf("of the form 4k+1 %d others %d \n", ones, threes);
  return 0;
}
