// The work list: every case of the table, then each statement's repetition.
#include "tests/sweep/sweep_jobs.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <set>

namespace sweep {
namespace {

// Walks a name list that ends in nullptr and compares each entry with strcmp. It returns true on
// the first match and false once the terminator is reached, so a list holding only nullptr matches
// nothing.
bool Named(const Signature &s, const char *const *names) {
  for (; *names != nullptr; ++names) {
    if (strcmp(s.name, *names) == 0) return true;
  }
  return false;
}

}  // namespace

bool ShowsDialog(const Signature &s) {
  static const char *const kNames[] = {"MESSAGE_BOX",      "FILE_DIALOG",  "COLOR_DIALOG",
                                       "FONT_DIALOG",      "PRINT_DIALOG", "PRINT_WINDOW",
                                       "DIALOG_RUN_MODAL", nullptr};
  return Named(s, kNames);
}

bool WaitsByDesign(const Signature &s) {
  static const char *const kNames[] = {"EVENT_WAIT", "WAIT_UNTIL", nullptr};
  return Named(s, kNames);
}

// For example, with 500 cases and sample 50: the seeded shuffle keeps 50 cases, and repeated is
// max(1, 50/10) = 5. The statements of the first five jobs are therefore collected. With sample 0
// every case's statement is collected.
std::vector<Job> MakeJobs(unsigned seed, int sample, const char *only) {
  std::vector<Case> cases = AllCases();
  if (only != nullptr) {
    cases.erase(std::remove_if(cases.begin(), cases.end(),
                               [&](const Case &c) { return strcmp(c.statement->name, only) != 0; }),
                cases.end());
  }
  // A sample at or above the case count skips the shuffle, so the cases keep table order, though
  // repeated is still a tenth.
  if (sample > 0 && sample < static_cast<int>(cases.size())) {
    std::mt19937 random(seed);
    std::shuffle(cases.begin(), cases.end(), random);
    cases.resize(sample);
  }
  // a sample repeats the statements of its first tenth of cases, so that it ends soon
  size_t repeated = sample > 0 ? std::max<size_t>(1, cases.size() / 10) : cases.size();
  std::vector<Job> jobs;
  // The set holds each statement once, so two cases of one statement still give a single
  // repetition.
  std::set<const Signature *> statements;
  for (const Case &c : cases) {
    jobs.push_back({c.statement, c.what, c.arguments, false});
    if (jobs.size() <= repeated) statements.insert(c.statement);
  }
  size_t count = 0;
  const Signature *table = Signatures(&count);
  // Repetitions follow the signature table's order, not the order of the cases, and all of them
  // come after every case job.
  for (size_t i = 0; i < count; ++i) {
    const Signature &s = table[i];
    if (statements.count(&s) == 0 || ShowsDialog(s) || WaitsByDesign(s)) continue;
    jobs.push_back({&s, "repeated " + std::to_string(kRepetitions) + " times", "", true});
  }
  return jobs;
}

}  // namespace sweep
