REM Nested loops over a 100,000-element array: a sieve of primes, its multiples struck out by
REM a STEP loop, then counted and summed by the remainder of each prime, in block IFs.
DIM flags(100000)
FOR rounds = 1 TO 14
  FOR i = 2 TO 99999
    flags(i) = 1
  NEXT i
  FOR i = 2 TO 316
    IF flags(i) = 1 THEN
      FOR j = i * i TO 99999 STEP i
        flags(j) = 0
      NEXT j
    END IF
  NEXT i
  primes = 0
  ones = 0
  threes = 0
  sum = 0
  FOR i = 2 TO 99999
    IF flags(i) = 1 THEN
      primes = primes + 1
      sum = sum + i
      IF i MOD 4 = 1 THEN
        ones = ones + 1
      ELSE
        threes = threes + 1
      END IF
    END IF
  NEXT i
NEXT rounds
PRINT "primes "; MID$(STR$(primes), 2); " sum "; MID$(STR$(sum), 2); " "
PRINT "of the form 4k+1 "; MID$(STR$(ones), 2); " others "; MID$(STR$(threes), 2); " "
SYSTEM
