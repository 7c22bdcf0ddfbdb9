// The sweep's work list and the protocol between the sweep and the processes that run it.
#pragma once
#include <string>
#include <vector>

#include "tests/sweep/sweep_cases.h"

namespace sweep {

// One case, or one statement's well-formed line repeated to count what it leaves behind.
struct Job {
  const Signature *statement;
  std::string what;
  std::string arguments;  // of a case; "" for a repetition
  bool repeat;
};

constexpr int kRepetitions = 1000;

// Statements whose documented behaviour is a modal box or dialog: the boxes they show are
// theirs, and they are not repeated a thousand times.
bool ShowsDialog(const Signature &s);
// Statements that wait for events by design: a case that still waits is ended, not a hang.
bool WaitsByDesign(const Signature &s);

// Every case and every repetition; with sample > 0 only that many cases, drawn with the seed,
// and the repetitions of the statements of a tenth of them; with only, those of that
// statement.
std::vector<Job> MakeJobs(unsigned seed, int sample, const char *only);

// Lines a running sweep process writes, one per event (fields separated by tabs):
//   B <job>                                     a job begins
//   E <job> <result> <boxes> <stray> <leak> <ms>  it ended: "ran", "error N", "setup N" (the
//                                               set-up failed) or "waits"; boxes of its own
//                                               answered; a stray box's caption; what it
//                                               left; how long it took
//   H <job>                                     it ran past the time limit; the process ends
//   X <job> <code>                              it crashed; the process ends
constexpr unsigned kHangMs = 5000;
constexpr unsigned kWaitMs = 2000;     // for statements that wait by design
constexpr unsigned kRepeatMs = 60000;  // a thousand runs of one line

}  // namespace sweep
