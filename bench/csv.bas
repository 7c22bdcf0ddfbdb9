REM A CSV file written, then read line by line and taken apart at its commas, each record's
REM value written to a result file, and the totals printed.
DIM kinds(5)
OPEN "csv_in.csv" FOR OUTPUT AS #1
PRINT #1, "id,name,qty,price"
FOR i = 1 TO 60000
  PRINT #1, MID$(STR$(i), 2) + ",item" + MID$(STR$(i MOD 97), 2) + "," + MID$(STR$((i MOD 20) + 1), 2) + "," + MID$(STR$(((i * 7) MOD 990) + 10), 2)
NEXT i
CLOSE #1
OPEN "csv_in.csv" FOR INPUT AS #1
OPEN "csv_out.csv" FOR OUTPUT AS #2
PRINT #2, "name;value"
LINE INPUT #1, line$
records = 0
units = 0
total = 0
WHILE NOT EOF(1)
  LINE INPUT #1, line$
  comma = INSTR(line$, ",")
  id = VAL(LEFT$(line$, comma - 1))
  line$ = MID$(line$, comma + 1)
  comma = INSTR(line$, ",")
  nam$ = LEFT$(line$, comma - 1)
  line$ = MID$(line$, comma + 1)
  comma = INSTR(line$, ",")
  qty = VAL(LEFT$(line$, comma - 1))
  price = VAL(MID$(line$, comma + 1))
  value = qty * price
  records = records + 1
  units = units + qty
  total = total + value
  k = id MOD 5
  kinds(k) = kinds(k) + value
  PRINT #2, nam$ + ";" + MID$(STR$(value), 2)
WEND
CLOSE #1
CLOSE #2
PRINT "records "; MID$(STR$(records), 2); " units "; MID$(STR$(units), 2); " total "; MID$(STR$(total), 2); " "
PRINT "by kind "; MID$(STR$(kinds(0)), 2); " "; MID$(STR$(kinds(1)), 2); " "; MID$(STR$(kinds(2)), 2); " "; MID$(STR$(kinds(3)), 2); " "; MID$(STR$(kinds(4)), 2); " "
SYSTEM
