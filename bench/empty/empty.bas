REM Prints one line and ends: the start-up of the runner, with its first output.
PRINT 0
SYSTEM
