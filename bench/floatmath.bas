REM Floating-point math: square roots and sines summed.
x = 0
FOR i = 1 TO 200000
  x = x + SQR(i) * SIN(i / 1000)
NEXT i
PRINT " ";
PRINT USING "#######.####"; x
SYSTEM
