/*
 * Fills five sales records 2000 times, adds their units times price to a grand total and prints
 * the last record line and the total.
 */
#include <stdio.h>
struct Sale {
  char region[255];
  int units;
  double price;
};
static double Total(int u, double p) { return u * p; }
int main(void) {
  struct Sale sales[5];
  double grand = 0;
  char line[300] = "";
  for (int k = 1; k <= 2000; ++k) {
    for (int i = 0; i <= 4; ++i) {
      snprintf(sales[i].region, sizeof sales[i].region, "R %d", i);
      sales[i].units = (k * (i + 3)) % 50;
      sales[i].price = 1.25 * (i + 1);
      grand = grand + Total(sales[i].units, sales[i].price);
      snprintf(line, sizeof line, "%s: %d", sales[i].region, sales[i].units);
    }
  }
  printf("last %s\n", line);
  /* Prints the total as an integer when it has no fractional part, otherwise with two decimals. */
  if (grand == (long long)grand) {
    printf("grand %lld \n", (long long)grand);
  } else {
    printf("grand  %.2f\n", grand);
  }
  return 0;
}
