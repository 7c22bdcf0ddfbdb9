// How a run of vantor-run is stopped from outside: Ctrl+C (SIGINT to the Wine process, which
// Wine hands over as a console control event), and vantor-run itself ending early.
#pragma once
#include <windows.h>

namespace run_stop {

// From now on Ctrl+C and Ctrl+Break are counted instead of ending this process.
void CountInterrupts();

// How many times Ctrl+C has been pressed so far.
int Interrupts();

// Starts the command line suspended in a job that ends it when this process ends, however
// that happens, then lets it run: the program never outlives its runner.
bool StartInJob(char *commandLine, PROCESS_INFORMATION *pi);

}  // namespace run_stop
