REM String building and slicing: texts grown, cut and measured.
total = 0
FOR i = 1 TO 100000
  s$ = "item" + STR$(i MOD 97) + "-" + MID$("abcdefghij", (i MOD 10) + 1, 3)
  t$ = LEFT$(s$, 5) + RIGHT$(s$, 3)
  total = total + LEN(t$) + INSTR(s$, "-")
NEXT i
PRINT MID$(STR$(total), 2); " "
SYSTEM
