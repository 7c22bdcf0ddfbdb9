// The process that runs jobs of the sweep in-process, one interpreter each, and reports on its
// standard output; the sweep starts it again after a crash or a hang.
#pragma once
#include <vector>

#include "tests/sweep/sweep_jobs.h"

namespace sweep {

// Runs jobs[first] to jobs[last - 1]; returns the process's exit code.
int RunChild(const std::vector<Job> &jobs, int first, int last);

// Prints every job's program as source, each after a line naming the job.
int ListJobs(const std::vector<Job> &jobs);

}  // namespace sweep
