REM Integer loop arithmetic: a checksum over a million steps.
sum = 0
FOR i = 1 TO 1000000
  sum = (sum + i * 7) MOD 1000003
NEXT i
PRINT MID$(STR$(sum), 2); " "
SYSTEM
