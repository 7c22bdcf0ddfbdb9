REM Arrays: one and two dimensions filled and summed.
DIM a(10000)
DIM m(100, 100)
sum = 0
FOR r = 1 TO 10
  FOR i = 0 TO 9999
    a(i) = i * r
  NEXT i
  FOR i = 0 TO 9999
    sum = (sum + a(i)) MOD 1000003
  NEXT i
NEXT r
FOR i = 0 TO 99
  FOR j = 0 TO 99
    m(i, j) = i + j
  NEXT j
NEXT i
FOR i = 0 TO 99
  FOR j = 0 TO 99
    sum = (sum + m(i, j)) MOD 1000003
  NEXT j
NEXT i
PRINT MID$(STR$(sum), 2); " "
SYSTEM
