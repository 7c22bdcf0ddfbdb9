REM Many calls of small routines that take string parameters and give a text or a number.
DEF FNinitials$(first$, last$) = LEFT$(first$, 1) + LEFT$(last$, 1)
DEF FNwrap$(s$) = "[" + s$ + "]"
DEF FNscore(s$, c$) = LEN(s$) * 2 + INSTR(s$, c$)
REM (an index computed inside the brackets of a string array reads element 0 here)
DIM given$(8), family$(8)
FOR i = 0 TO 7
  READ given$(i)
NEXT i
FOR i = 0 TO 7
  READ family$(i)
NEXT i
DATA "Ada", "Boris", "Clara", "Dmitri", "Elena", "Farid", "Greta", "Hugo"
DATA "Ivers", "Jansen", "Kowal", "Lund", "Moreau", "Novak", "Oduya", "Petrov"
total = 0
FOR i = 1 TO 200000
  k = i MOD 8
  a$ = given$(k)
  k = (i * 3) MOD 8
  b$ = family$(k)
  t$ = FNwrap$(FNinitials$(a$, b$))
  total = total + FNscore(t$, "]") + FNscore(a$, "e") + FNscore(b$, "o")
NEXT i
PRINT "total "; MID$(STR$(total), 2); " last "; t$
SYSTEM
