REM Recursive routine calls: Fibonacci by its definition, with a stack of its own
REM (a FUNCTION cannot call itself here).
DIM ns(100), rs(100)
sp = 1
ns(sp) = 22
GOSUB 1000
PRINT MID$(STR$(rs(sp)), 2); " "
SYSTEM
1000 REM fib: argument ns(sp), result rs(sp)
IF ns(sp) < 2 THEN rs(sp) = ns(sp) : RETURN
sp = sp + 1
ns(sp) = ns(sp - 1) - 1
GOSUB 1000
a = rs(sp)
ns(sp) = ns(sp - 1) - 2
rs(sp - 1) = a
GOSUB 1000
rs(sp - 1) = rs(sp - 1) + rs(sp)
sp = sp - 1
RETURN
