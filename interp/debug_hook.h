// What the run loops tell an attached debugger: each line about to run, and the error a run
// loop stops for. The debugger itself lives outside the portable core (debug/).
#pragma once
#include <cstdint>

class Vantor;

class LineObserver {
 public:
  virtual ~LineObserver() = default;
  // Before the line at vm->currentLine runs; false ends the run quietly.
  virtual bool OnLine(Vantor *vm) = 0;
  // A run loop stops for vm->errorCode at the line of the given index.
  virtual void OnFailure(Vantor *vm, uint32_t index) = 0;
  // The program runs no line until an event comes: it waits in EVENT_WAIT or in a modal
  // dialog. The next line clears it; a handler that ran while it waited restores it.
  virtual void OnWaiting() = 0;
  virtual bool Waiting() const = 0;
};

// A debugger that never was attached still leaves the run unlimited.
constexpr uint64_t kWatchedBudget = UINT64_MAX;
