REM String searching and building over records, kept as parallel arrays of fields: names made
REM of syllables, searched for pieces of text, and the matches joined into a line kept short.
WIDTH 200
DIM nam$(1000), city$(1000), age(1000)
syllables$ = "karitomonaseluvi"
cities$ = "Almera Bodrum Celano Dorset Evora  "
hits = 0
older = 0
line$ = ""
FOR i = 0 TO 999
  nam$(i) = MID$(syllables$, (i MOD 8) * 2 + 1, 2) + MID$(syllables$, (INT(i / 8) MOD 8) * 2 + 1, 2) + MID$(syllables$, (INT(i / 64) MOD 8) * 2 + 1, 2) + MID$(STR$(i), 2)
  c$ = MID$(cities$, (i MOD 5) * 7 + 1, 7)
  WHILE RIGHT$(c$, 1) = " "
    c$ = LEFT$(c$, LEN(c$) - 1)
  WEND
  city$(i) = c$
  age(i) = ((i * 37) MOD 80) + 10
NEXT i
FOR q = 0 TO 2999
  find$ = MID$(syllables$, (q MOD 8) * 2 + 1, 2) + MID$(syllables$, (INT(q / 8) MOD 8) * 2 + 1, 2)
  FOR i = 0 TO 999
    IF INSTR(nam$(i), find$) > 0 THEN GOSUB 1000
  NEXT i
NEXT q
PRINT "hits "; MID$(STR$(hits), 2); " older in Evora "; MID$(STR$(older), 2); " "
PRINT "last matches "; line$
SYSTEM
1000 REM a match (a one-line IF inside a block IF is refused here, so this is a GOSUB)
hits = hits + 1
line$ = line$ + LEFT$(city$(i), 3) + ":" + nam$(i) + ";"
IF LEN(line$) > 120 THEN line$ = RIGHT$(line$, 60)
IF age(i) > 40 AND city$(i) = "Evora" THEN older = older + 1
RETURN
