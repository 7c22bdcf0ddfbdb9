// The sweep's own process: starts the processes that run the jobs, picks up after each crash
// or hang, and prints the table of outcomes.
#pragma once
#include <string>
#include <vector>

#include "tests/sweep/sweep_jobs.h"

namespace sweep {

// Runs every job through child processes of the executable self (arguments tail passed on);
// prints the table; returns 1 when anything crashed, hung, showed a stray box or leaked.
int Supervise(const std::string &self, const std::string &tail, const std::vector<Job> &jobs);

}  // namespace sweep
