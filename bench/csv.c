/*
 * Writes 60000 generated rows to csv_in.csv, reads them back field by field, writes name;value
 * rows to csv_out.csv and prints record counts, totals and sums grouped by id modulo 5.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
int main(void) {
  char line[300], name[300];
  int records = 0, units = 0, total = 0, kinds[5] = {0};
  FILE *f = fopen("csv_in.csv", "w");
  fprintf(f, "id,name,qty,price\n");
  for (int i = 1; i <= 60000; ++i) {
    fprintf(f, "%d,item%d,%d,%d\n", i, i % 97, i % 20 + 1, i * 7 % 990 + 10);
  }
  fclose(f);
  f = fopen("csv_in.csv", "r");
  FILE *g = fopen("csv_out.csv", "w");
  fprintf(g, "name;value\n");
  /* Skips the header line so the loop sees only records. */
  fgets(line, sizeof line, f);
  while (fgets(line, sizeof line, f)) {
    char *field = line, *comma = strchr(field, ',');
    int id = atoi(field);
    field = comma + 1;
    comma = strchr(field, ',');
    /* Copies the name field, the text between the first and second comma; for row 1 this gives
       item1. */
    snprintf(name, sizeof name, "%.*s", (int)(comma - field), field);
    field = comma + 1;
    comma = strchr(field, ',');
    int qty = atoi(field);
    /* Value is quantity times price: row 3 has qty 3 % 20 + 1 = 4 and price 21 % 990 + 10 = 31,
       value 124. */
    int price = atoi(comma + 1);
    int value = qty * price;
    ++records;
    units += qty;
    total += value;
    kinds[id % 5] += value;
    fprintf(g, "%s;%d\n", name, value);
  }
  fclose(f);
  fclose(g);
  printf("records %d units %d total %d \n", records, units, total);
  printf("by kind %d %d %d %d %d \n", kinds[0], kinds[1], kinds[2], kinds[3], kinds[4]);
  return 0;
}
