// Runs jobs in this process. A guard thread answers the boxes a job shows (they would wait
// for a person), wakes event waits, and ends the process when a job runs past its limit; an
// exception filter reports a crash before the process ends.
#include "tests/sweep/sweep_child.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "tests/sweep/sweep_baseline.h"
#include "tests/sweep/sweep_counts.h"
#include "tests/unit/test_vantor.h"
#include "tools/vantorc/compiler.h"

namespace sweep {
namespace {

HANDLE g_out;
std::mutex g_outLock;
DWORD g_mainThread;
std::atomic<int> g_job{-1};
std::atomic<DWORD> g_started{0};
std::atomic<unsigned> g_limitMs{kHangMs};
std::atomic<int> g_boxes{0};
std::mutex g_strayLock;
std::string g_boxCaption;  // the first box a job showed

void Say(const std::string &line) {
  std::lock_guard<std::mutex> lock(g_outLock);
  std::string text = line + "\n";
  DWORD written;
  WriteFile(g_out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS *e) {
  char line[64];
  snprintf(line, sizeof line, "X\t%d\t%08lx", g_job.load(), e->ExceptionRecord->ExceptionCode);
  Say(line);
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_EXECUTE_HANDLER;
}

// A visible dialog box of the running thread that has stood for a while: the job waits in it.
struct Box {
  HWND hwnd = nullptr;
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM found) {
  char cls[16];
  if (!IsWindowVisible(hwnd) || !GetClassNameA(hwnd, cls, sizeof cls) ||
      strcmp(cls, "#32770") != 0) {
    return TRUE;
  }
  reinterpret_cast<Box *>(found)->hwnd = hwnd;
  return FALSE;
}

// Answers a box as Esc would, then as its close button, then as OK.
void Answer(HWND box, int tries) {
  char caption[128] = "";
  GetWindowTextA(box, caption, sizeof caption);
  if (tries == 0) {
    g_boxes.fetch_add(1);
    std::lock_guard<std::mutex> lock(g_strayLock);
    if (g_boxCaption.empty()) g_boxCaption = caption[0] ? caption : "(untitled)";
  }
  static const UINT kAnswers[][2] = {{WM_COMMAND, IDCANCEL}, {WM_CLOSE, 0}, {WM_COMMAND, IDOK}};
  PostMessageA(box, kAnswers[tries % 3][0], kAnswers[tries % 3][1], 0);
}

DWORD WINAPI Guard(void *) {
  constexpr DWORD kLook = 50;     // how often the guard looks
  constexpr DWORD kBoxAge = 300;  // a box older than this is modal: the job waits in it
  int watched = -1;
  HWND box = nullptr;
  DWORD boxSeen = 0;
  int tries = 0;
  for (;;) {
    Sleep(kLook);
    int job = g_job.load();
    DWORD now = GetTickCount();
    if (job != watched) watched = job, box = nullptr, tries = 0;
    if (job < 0) continue;
    DWORD running = now - g_started.load();
    if (running > g_limitMs.load()) {
      Say((g_limitMs.load() == kWaitMs ? "W\t" : "H\t") + std::to_string(job));
      TerminateProcess(GetCurrentProcess(), 4);
    }
    Box found;
    EnumThreadWindows(g_mainThread, FindBox, reinterpret_cast<LPARAM>(&found));
    if (found.hwnd != box) box = found.hwnd, boxSeen = now, tries = 0;
    if (box != nullptr && now - boxSeen > kBoxAge * (tries + 1)) Answer(box, tries++);
    // an event wait with nothing to wait for gets a message that wakes it
    if (running > kBoxAge) PostThreadMessageA(g_mainThread, WM_NULL, 0, 0);
  }
}

class SweepVantor : public TestVantor {
 public:
  using TestVantor::TestVantor;
  void ReportError() override {
    if (errorCode == 0) return;
    code = errorCode;
    line = static_cast<int>(CurrentSourceLine()) + 1;
  }
  int code = 0;
  int line = 0;
};

// Runs an image once; "ran", "error N" or "setup N" (an error before the statement's line;
// labels are made before the first line runs, so a label's name meets the head's names).
std::string RunImage(const std::string &image, int statementLine, const Signature &s) {
  g_started = GetTickCount();  // each run has the whole limit
  SweepVantor vm(image);
  vm.InitAndRun();
  int code = vm.code != 0 ? vm.code : vm.errorCode;
  if (code == 0) return "ran";
  bool labels = s.opcode == OP_LABEL || s.opcode == OP_SUB;
  bool setup = vm.code != 0 && vm.line < statementLine && !labels;
  return (setup ? "setup " : "error ") + std::to_string(code);
}

std::string ImageOf(const Job &job, int times, int *line) {
  if (job.repeat) return RepeatImage(*job.statement, times, line);
  return CaseImage({job.statement, job.what, job.arguments}, line);
}

// What runs of an image leave behind, counted in full.
Counts Growth(const Job &job, const std::string &image, int line, int runs) {
  Counts first = CountObjects(g_mainThread, true);
  for (int i = 0; i < runs; ++i) RunImage(image, line, *job.statement);
  Counts last = CountObjects(g_mainThread, true);
  return {last.gdi - first.gdi, last.user - first.user, last.kernel - first.kernel};
}

// What the system's own dialog leaves per opening, for a statement whose documented
// behaviour is one (zero for others); measured once a process.
Counts DialogGrowth(const Signature &s) {
  static std::map<const Signature *, Counts> known;
  auto found = known.find(&s);
  if (found != known.end()) return found->second;
  constexpr int kOpenings = 4;
  Counts before, after, perOpening;
  g_started = GetTickCount();
  if (BareDialogCounts(s, kOpenings, nullptr, &before, &after)) {
    perOpening = {(after.gdi - before.gdi) / kOpenings, (after.user - before.user) / kOpenings,
                  (after.kernel - before.kernel) / kOpenings};
  }
  return known[&s] = perOpening;
}

// Grows by at least one object of some kind per run, beyond what the system's own dialog
// leaves.
bool GrowsPerRun(const Job &job, const Counts &grown, int runs) {
  Counts base = DialogGrowth(*job.statement);
  return grown.gdi - base.gdi * runs >= runs || grown.user - base.user * runs >= runs ||
         grown.kernel - base.kernel * runs >= runs;
}

// A change the system's dialog explains: only in kinds of object that it leaves itself.
bool DialogExplains(const Job &job, const Counts &before, const Counts &after) {
  Counts base = DialogGrowth(*job.statement);
  return (after.gdi == before.gdi || base.gdi > 0) &&
         (after.user == before.user || base.user > 0) &&
         (after.kernel == before.kernel || base.kernel > 0);
}

// What a job leaves behind. A first look around its run sees a change; two batches of more
// runs must then each grow by one object a run: what a first few runs set up for good (the
// caches of the system's dialogs) does not.
std::string Leak(const Job &job, const Counts &before) {
  char text[96];
  Counts after = CountObjects(g_mainThread, false);
  if (!Difference(before, after, text, sizeof text)[0] || DialogExplains(job, before, after))
    return "";
  constexpr int kRuns = 4;
  int line;
  std::string image = ImageOf(job, 1, &line);
  if (!GrowsPerRun(job, Growth(job, image, line, kRuns), kRuns)) return "";
  Counts grown = Growth(job, image, line, kRuns);
  if (!GrowsPerRun(job, grown, kRuns)) return "";
  return std::string(Difference(Counts{}, grown, text, sizeof text)) + " in " +
         std::to_string(kRuns) + " runs";
}

// A repetition: one run to settle what a first run sets up for good, then the counts around
// the thousand. A statement slow by nature (printing a page) is repeated fewer times, no
// fewer than kFewest, so that the repetition ends within its limit.
std::string RepeatLeak(const Job &job, std::string *result) {
  constexpr DWORD kBudgetMs = kRepeatMs / 4;
  constexpr int kFewest = 100;
  int line;
  std::string image = ImageOf(job, 1, &line);
  DWORD start = GetTickCount();
  RunImage(image, line, *job.statement);
  DWORD once = GetTickCount() - start;
  int times = once * kRepetitions <= kBudgetMs ? kRepetitions
                                               : std::max<int>(kFewest, kBudgetMs / (once + 1));
  image = ImageOf(job, times, &line);
  Counts before = CountObjects(g_mainThread, true);
  *result = RunImage(image, line, *job.statement);
  Counts after = CountObjects(g_mainThread, true);
  constexpr long kSlack = 10;  // caches that fill once, far below one per repetition
  if (after.gdi - before.gdi <= kSlack && after.user - before.user <= kSlack &&
      after.kernel - before.kernel <= kSlack) {
    return "";
  }
  char text[96];
  return std::string(Difference(before, after, text, sizeof text)) + " in " +
         std::to_string(times) + " runs";
}

void RunJob(const std::vector<Job> &jobs, int index) {
  const Job &job = jobs[index];
  g_boxes = 0;
  g_boxCaption.clear();
  g_limitMs = job.repeat ? kRepeatMs : WaitsByDesign(*job.statement) ? kWaitMs : kHangMs;
  Say("B\t" + std::to_string(index));
  g_started = GetTickCount();
  g_job = index;
  std::string result, leak;
  if (job.repeat) {
    leak = RepeatLeak(job, &result);
  } else {
    int line;
    std::string image = ImageOf(job, 1, &line);
    Counts before = CountObjects(g_mainThread, false);
    result = RunImage(image, line, *job.statement);
    leak = Leak(job, before);
  }
  g_job = -1;
  bool own = ShowsDialog(*job.statement);
  std::string stray = own || g_boxes == 0 ? "" : g_boxCaption;
  Say("E\t" + std::to_string(index) + "\t" + result + "\t" +
      std::to_string(own ? g_boxes.load() : 0) + "\t" + stray + "\t" + leak + "\t" +
      std::to_string(GetTickCount() - g_started));
}

}  // namespace

int ListJobs(const std::vector<Job> &jobs) {
  for (size_t i = 0; i < jobs.size(); ++i) {
    int line;
    std::string image = ImageOf(jobs[i], jobs[i].repeat ? kRepetitions : 1, &line);
    printf("' job %zu: %s %s (statement at line %d)\n%s", i, jobs[i].statement->name,
           jobs[i].what.c_str(), line, ListProgram(image).c_str());
  }
  return 0;
}

int RunChild(const std::vector<Job> &jobs, int first, int last) {
  g_out = GetStdHandle(STD_OUTPUT_HANDLE);
  g_mainThread = GetCurrentThreadId();
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  SetUnhandledExceptionFilter(ReportCrash);
  CloseHandle(CreateThread(nullptr, 0, Guard, nullptr, 0, nullptr));
  for (int i = first; i < last && i < static_cast<int>(jobs.size()); ++i) RunJob(jobs, i);
  return 0;
}

}  // namespace sweep
