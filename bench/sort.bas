REM A radix sort of 200,000 numbers drawn from a small generator, twice: two passes of 512
REM buckets, each counted, placed and copied back; then checked for order and summed.
DIM a(200000), b(200000), place(512)
n = 200000
disorder = 0
check = 0
FOR turn = 1 TO 2
  x = turn
  FOR i = 0 TO n - 1
    x = (x * 75 + 74) MOD 65537
    a(i) = x
  NEXT i
  shift = 1
  WHILE shift < 262144
    FOR d = 0 TO 511
      place(d) = 0
    NEXT d
    FOR i = 0 TO n - 1
      d = INT(a(i) / shift) MOD 512
      place(d) = place(d) + 1
    NEXT i
    sofar = 0
    FOR d = 0 TO 511
      count = place(d)
      place(d) = sofar
      sofar = sofar + count
    NEXT d
    FOR i = 0 TO n - 1
      d = INT(a(i) / shift) MOD 512
      b(place(d)) = a(i)
      place(d) = place(d) + 1
    NEXT i
    FOR i = 0 TO n - 1
      a(i) = b(i)
    NEXT i
    shift = shift * 512
  WEND
  FOR i = 0 TO n - 2
    IF a(i) > a(i + 1) THEN disorder = disorder + 1
    check = (check * 31 + a(i)) MOD 1000003
  NEXT i
  check = (check * 31 + a(n - 1)) MOD 1000003
NEXT turn
PRINT "sorted "; MID$(STR$(n), 2); " out of order "; MID$(STR$(disorder), 2); " smallest "; MID$(STR$(a(0)), 2); " largest "; MID$(STR$(a(n - 1)), 2); " "
PRINT "checksum "; MID$(STR$(check), 2); " "
SYSTEM
