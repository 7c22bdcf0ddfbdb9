// Fuzz target: a whole program run twice, with the run's caches and working everything out
// from the text; both runs must print the same, end with the same error on the same line, and
// the run with caches must not do much more work than the one without.
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "tests/fuzz/fuzz_common.h"

namespace {

// A clock that stands still, so that both runs draw the same random numbers and dates.
Vantor::ClockReading FixedClock() {
  return {1700000000, 2023, 11, 14, 22, 13, 20, 2};
}

class RecordingVantor : public FuzzVantor {
 public:
  explicit RecordingVantor(char *text) : FuzzVantor(text) { readClock = &FixedClock; }
  void WriteConsoleText(const char *text, size_t length) override {
    if (output.size() < kMaxOutput) output.append(text, length);
  }
  static constexpr size_t kMaxOutput = 1 << 20;
  std::string output;
};

struct Outcome {
  std::string output;
  int error;
  uint32_t line;
  double seconds;  // processor time of the run's thread: its work, whatever else the machine does
};

double ThreadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Each run works in an empty folder of its own: a file that one run writes, reads or deletes
// must not change what the other finds.
void EnterEmptyFolder(const char *name) {
  namespace fs = std::filesystem;
  static const fs::path root = fs::current_path() / "differential";  // in the scratch folder
  std::error_code ignored;
  fs::path folder = root / name;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder, ignored);
  fs::current_path(folder, ignored);
}

Outcome RunOnce(const uint8_t *data, size_t size, bool caches) {
  EnterEmptyFolder(caches ? "cached" : "uncached");
  std::vector<char> text = InputText(data, size);  // the run changes its text: a copy each
  RecordingVantor vm(text.data());
  vm.useCaches = caches;
  double start = ThreadSeconds();
  if (vm.Init()) vm.Run(0, 0);
  double seconds = ThreadSeconds() - start;
  return {vm.output, vm.errorCode, vm.errorCode != 0 ? vm.CurrentSourceLine() : 0, seconds};
}

// The two ways take different native frames to the same call depth. With sanitizers the
// frames are large, and a program that calls itself would run into the guard of the native
// stack at a depth of its own in each way; on a stack this large both reach the language's own
// limit of nested calls, where they must agree.
constexpr size_t kRunStack = 512u << 20;

struct RunRequest {
  const uint8_t *data;
  size_t size;
  bool caches;
  unsigned shuffle;  // 0, or the seed of a heap laid out otherwise
  Outcome outcome;
};

// Frees blocks of every small size in a shuffled order on this thread: the allocator hands
// them out again in the reverse order, so what the program allocates lands in other places,
// in another order.
void ShuffleHeap(unsigned seed) {
  std::vector<void *> blocks;
  for (size_t bytes = 16; bytes <= 2048; bytes += 16) {
    for (int i = 0; i < 16; ++i) blocks.push_back(malloc(bytes));
  }
  for (size_t i = blocks.size(); i > 1; --i) {
    seed = seed * 1103515245u + 12345u;
    std::swap(blocks[i - 1], blocks[(seed >> 8) % i]);
  }
  for (void *p : blocks) free(p);
}

void *RunRequested(void *context) {
  RunRequest *r = static_cast<RunRequest *>(context);
  if (r->shuffle != 0) ShuffleHeap(r->shuffle);
  r->outcome = RunOnce(r->data, r->size, r->caches);
  return nullptr;
}

Outcome RunOnLargeStack(const uint8_t *data, size_t size, bool caches, unsigned shuffle = 0) {
  RunRequest request{data, size, caches, shuffle, {}};
  pthread_attr_t attr;
  pthread_t thread;
  bool started = pthread_attr_init(&attr) == 0 &&
                 pthread_attr_setstacksize(&attr, kRunStack) == 0 &&
                 pthread_create(&thread, &attr, RunRequested, &request) == 0;
  pthread_attr_destroy(&attr);
  if (!started) abort();  // both ways must run alike, or the comparison proves nothing
  pthread_join(thread, nullptr);
  return request.outcome;
}

bool Same(const Outcome &a, const Outcome &b) {
  return a.output == b.output && a.error == b.error && a.line == b.line;
}

// A program may print or compare addresses (of NEW's variables, of memory blocks and records,
// what a POINTER holds), which depend on where the heap put things, and the caches change that.
// Such a program gives something else again on a heap laid out otherwise, or when run once
// more on the heap as earlier runs left it; a fault of the caches gives the same each time.
bool ShowsAddresses(const uint8_t *data, size_t size, const Outcome &cached,
                    const Outcome &uncached) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    if (!Same(RunOnLargeStack(data, size, false, seed), uncached)) return true;
  }
  for (int again = 0; again < 3; ++again) {
    if (!Same(RunOnLargeStack(data, size, true), cached)) return true;
    if (!Same(RunOnLargeStack(data, size, false), uncached)) return true;
  }
  return false;
}

// The caches exist to save work: a cached run that needs several times the processor time of
// the uncached one (a table that grows without end, a lookup that walks what it should skip)
// is a fault even where the output agrees. Small runs are left alone, whose times are mostly
// noise; a slow run is timed twice more, and the quickest of each way compared.
constexpr double kMuchMoreWork = 4.0;
constexpr double kNoticeable = 0.1;  // seconds

bool MuchMoreWork(double cached, double uncached) {
  return cached > kMuchMoreWork * uncached && cached - uncached > kNoticeable;
}

bool CachedRunIsSlow(const uint8_t *data, size_t size, Outcome cached, Outcome uncached) {
  if (!MuchMoreWork(cached.seconds, uncached.seconds)) return false;
  for (int again = 0; again < 2; ++again) {
    cached.seconds = std::min(cached.seconds, RunOnLargeStack(data, size, true).seconds);
    uncached.seconds = std::min(uncached.seconds, RunOnLargeStack(data, size, false).seconds);
  }
  if (!MuchMoreWork(cached.seconds, uncached.seconds)) return false;
  fprintf(stderr, "the cached run works much longer: %.3f s of processor time against %.3f s\n",
          cached.seconds, uncached.seconds);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Outcome cached = RunOnLargeStack(data, size, true);
  Outcome uncached = RunOnLargeStack(data, size, false);
  if (!Same(cached, uncached) && !ShowsAddresses(data, size, cached, uncached)) {
    fprintf(stderr,
            "runs differ: cached error %d line %u, uncached error %d line %u\n"
            "cached output:\n%s\nuncached output:\n%s\n",
            cached.error, cached.line, uncached.error, uncached.line, cached.output.c_str(),
            uncached.output.c_str());
    abort();
  }
  if (CachedRunIsSlow(data, size, cached, uncached)) abort();
  return 0;
}
