REM Does nothing: the start-up of the runner.
SYSTEM
