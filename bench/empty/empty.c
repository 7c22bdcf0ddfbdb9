/* Prints one line and ends: the start-up of the program, with its first output. */
#include <stdio.h>
int main(void) {
  printf("0\n");
  return 0;
}
