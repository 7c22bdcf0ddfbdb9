REM Recursive backtracking: the N-queens solutions counted, occupied columns and diagonals
REM tested at computed indexes; the routine is a GOSUB with a stack of column counters
REM (a FUNCTION cannot call itself here).
DIM cols(12), up(24), dn(24), cs(12)
total = 0
FOR size = 4 TO 11
  n = size
  solutions = 0
  row = 0
  GOSUB 1000
  total = total + solutions
  PRINT "queens "; MID$(STR$(n), 2); " solutions "; MID$(STR$(solutions), 2); " "
NEXT size
PRINT "total "; MID$(STR$(total), 2); " "
SYSTEM
1000 REM place: a queen on row row, counter cs(row)
IF row = n THEN solutions = solutions + 1 : RETURN
cs(row) = 0
1010 IF cs(row) > n - 1 THEN RETURN
c = cs(row)
IF cols(c) = 0 AND up(row + c) = 0 AND dn(row - c + n - 1) = 0 THEN GOSUB 1100
cs(row) = cs(row) + 1
GOTO 1010
1100 REM occupy, go one row deeper, free again
cols(c) = 1
up(row + c) = 1
dn(row - c + n - 1) = 1
row = row + 1
GOSUB 1000
row = row - 1
c = cs(row)
cols(c) = 0
up(row + c) = 0
dn(row - c + n - 1) = 0
RETURN
