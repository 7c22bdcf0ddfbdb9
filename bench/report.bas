REM A small text report: records (as arrays of fields), a loop with a routine, formatted lines.
DIM region$(5), units(5), price(5)
DEF FNtotal(u, p) = u * p
grand = 0
FOR k = 1 TO 2000
  FOR i = 0 TO 4
    region$(i) = "R" + STR$(i)
    units(i) = (k * (i + 3)) MOD 50
    price(i) = 1.25 * (i + 1)
    grand = grand + FNtotal(units(i), price(i))
    line$ = region$(i) + ":" + STR$(units(i))
  NEXT i
NEXT k
PRINT "last "; line$
PRINT "grand "; MID$(STR$(grand), 2); " "
SYSTEM
