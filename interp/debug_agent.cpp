// The debugger agent: the connection to the adapter, the stop decision of each line and the
// commands of a stopped program.
#include "interp/debug_agent.h"

#include <cstdlib>
#include <cstring>

#include "interp/debug_socket.h"
#include "interp/debug_values.h"
#include "interp/vantor.h"

using debug_values::Json;

namespace {

// The longest secret accepted after the colon in VANTOR_DEBUG; a longer one starts no agent.
constexpr size_t kMaxSecret = 128;

// Splits at every tab and keeps empty fields: "a\t\tb" gives "a", "" and "b"; a line without a tab
// gives one field.
std::vector<std::string> SplitFields(const std::string &line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// Turns a line index into the source line sent to the adapter, the stored number plus one; an
// index past the program gives 0.
uint32_t SourceLineOf(const Vantor *vm, uint32_t index) {
  return index < vm->lineCount ? vm->lineNumbers[index] + 1u : 0u;
}

void RemoveSetting(const char *name) {
#ifdef _WIN32
  // On Windows, an empty value removes the variable from the environment.
  _putenv_s(name, "");
#else
  unsetenv(name);
#endif
}

}  // namespace

DebugAgent *DebugAgent::StartFromEnvironment() {
  const char *setting = getenv("VANTOR_DEBUG");
  if (setting == nullptr) return nullptr;
  std::string text = setting;
  // Removed before any check, so a malformed setting does not reach child processes either.
  RemoveSetting("VANTOR_DEBUG");
  size_t colon = text.find(':');
  // A setting needs a colon and at most kMaxSecret characters after it: "4711:abc" passes, "4711"
  // starts nothing.
  if (colon == std::string::npos || text.size() - colon - 1 > kMaxSecret) return nullptr;
  // strtol reads the digits before the colon and stops there; "0:x" and "70000:x" fall outside 1
  // to 65535 and start nothing.
  long port = strtol(text.c_str(), nullptr, 10);
  if (port <= 0 || port > 65535) return nullptr;
  intptr_t socket = debug_socket::ConnectLoopback(static_cast<uint16_t>(port));
  if (socket == debug_socket::kNone) return nullptr;
  DebugAgent *agent = new DebugAgent(socket);
  // the adapter accepts nothing before the secret it made
  agent->Send("{\"event\":\"hello\",\"secret\":" + Json(text.substr(colon + 1)) + "}");
  return agent;
}

DebugAgent::DebugAgent(intptr_t socket) : socket_(socket) {
  // The reader thread starts as soon as the agent exists and runs until the connection ends.
  reader_ = std::thread([this] { ReadCommands(); });
}

DebugAgent::~DebugAgent() {
  // Closing the socket first makes the reader's blocking Receive return, so the join can finish.
  debug_socket::Close(socket_);
  if (reader_.joinable()) reader_.join();
}

void DebugAgent::Attach(Vantor *vm) {
  vm->debugger = this;
  // An attached debugger leaves the program's step budget unlimited.
  vm->stepBudget = kWatchedBudget;
}

// The reader thread: commands are queued for the program's thread, which alone touches the
// program; a pause only raises the flag the next line looks at.
void DebugAgent::ReadCommands() {
  std::string received;
  char buffer[4096];
  for (;;) {
    long n = debug_socket::Receive(socket_, buffer, sizeof buffer);
    // 0 or less means the adapter is gone: the loop ends and closed_ is set below.
    if (n <= 0) break;
    received.append(buffer, static_cast<size_t>(n));
    // Bytes are kept until a newline arrives; each complete line is one command, and a partial
    // line waits for the next Receive.
    for (size_t end; (end = received.find('\n')) != std::string::npos;) {
      std::string line = received.substr(0, end);
      received.erase(0, end + 1);
      // A pause skips the queue and only raises flags, so the program's thread sees it at its next
      // line; when the program waits for events, the adapter hears of that at once.
      if (line == "pause") {
        pauseRequested_ = true;
        news_ = true;
        if (waiting_.load()) {
          pausedWaiting_ = true;
          Send("{\"event\":\"waiting\"}");
        }
        continue;
      }
      // Other commands are queued under mutex_ and wake a TakeCommands that a stopped program is
      // waiting in.
      std::lock_guard<std::mutex> lock(mutex_);
      commands_.push_back(line);
      pending_ = true;
      news_ = true;
      arrived_.notify_one();
    }
  }
  // closed_ is set under the mutex, so a waiting TakeCommands wakes to an empty queue and returns
  // false.
  std::lock_guard<std::mutex> lock(mutex_);
  closed_ = true;
  news_ = true;
  arrived_.notify_one();
}

void DebugAgent::Send(const std::string &json) {
  // The reader thread and the program's thread both send; the lock keeps their lines from
  // interleaving.
  std::lock_guard<std::mutex> lock(sendMutex_);
  std::string line = json + "\n";
  debug_socket::SendAll(socket_, line.data(), line.size());
}

// The lines that run and the routines' first lines, by source line: the adapter puts
// breakpoints on them.
void DebugAgent::SendReady(Vantor *vm) {
  // marked_ gets one zero per line index; SetBreakpoint later marks the indexes that hold
  // breakpoints.
  marked_.assign(vm->lineCount, 0);
  std::string lines;
  for (uint32_t i = 0; i < vm->lineCount; ++i) {
    if (vm->lines[i][0] == '\0') continue;
    uint32_t line = SourceLineOf(vm, i);
    // Only the first index of each source line is kept, so a breakpoint on that line applies to
    // its first index.
    if (!indexOfSourceLine_.emplace(line, i).second) continue;
    lines += (lines.empty() ? "" : ",") + std::to_string(line);
  }
  std::string labels;
  Variable *globals = vm->MainScope() != nullptr ? vm->MainScope() : vm->CurrentScope();
  for (Variable *v = globals; v != nullptr; v = v->next) {
    if (v->type != T_LABEL_0 || v->external) continue;
    // The label's capacity field is read as its line index; the routine's first line is the next
    // non-empty line after it.
    uint32_t first = static_cast<uint32_t>(v->capacity) + 1;
    while (first < vm->lineCount && vm->lines[first][0] == '\0') ++first;
    if (first >= vm->lineCount) continue;
    labels += std::string(labels.empty() ? "" : ",") + "{\"name\":" + Json(v->name) +
              ",\"line\":" + std::to_string(SourceLineOf(vm, first)) + "}";
  }
  Send("{\"event\":\"ready\",\"lines\":[" + lines + "],\"labels\":[" + labels + "]}");
}

// A line the quick look in OnLine could not pass. The news flag goes down before the flags it
// stands for are read: one raised meanwhile raises it again.
bool DebugAgent::OnNotedLine(Vantor *vm, size_t depth) {
  news_ = false;
  bool goOn;
  std::string text;
  // The first noted line reports the breakable lines and stops with reason "entry"; watching_
  // starts true, so this happens on the program's first line.
  if (!ready_) {
    ready_ = true;
    SendReady(vm);
    goOn = Stop(vm, "entry", "");
  } else if (pending_ && !TakeCommands(vm, false)) {
    goOn = false;
  } else if (const char *reason = StopReason(vm, depth, &text)) {
    goOn = Stop(vm, reason, text);
  } else {
    goOn = !closed_;
  }
  // Recomputed after every decision, because a command or a stop may have changed the mode or the
  // watches.
  Rewatch();
  return goOn;
}

void DebugAgent::OnFailure(Vantor *vm, uint32_t index) {
  // Only the first failure stops, and a failure raised inside an evaluation does not.
  if (!breakOnError_ || failureSeen_ || evaluating_) return;
  failureSeen_ = true;
  size_t depth = vm->routineFrames.size();
  // The failing level's entry is set to the failing index, so the stop reports that line rather
  // than the last one OnLine saw.
  if (frames_.size() != depth + 1) frames_.resize(depth + 1);
  frames_[depth] = index;
  Stop(vm, "exception", debug_values::DescribeError(vm->errorCode));
  Rewatch();
}

const char *DebugAgent::StopReason(Vantor *vm, size_t depth, std::string *text) {
  if (pauseRequested_.load(std::memory_order_relaxed)) {
    // exchange clears the flag, so the note about waiting goes with one stop only.
    if (pausedWaiting_.exchange(false)) {
      *text = "Paused while the program waited for events: stopped at the next line that ran";
    }
    return "pause";
  }
  uint32_t at = vm->currentLine;
  // The cheap marked_ check comes before the map lookup.
  if (at < marked_.size() && marked_[at]) {
    auto found = breakpoints_.find(at);
    if (found != breakpoints_.end() && Hit(vm, &found->second)) {
      return found->second.function ? "function breakpoint" : "breakpoint";
    }
  }
  switch (mode_) {
    case Mode::kRun:
      break;
    case Mode::kStepIn:
      return "step";
    case Mode::kStepOver:
      // A step that began at depth 2 ends at the next line at depth 2 or less; a step out ends
      // only below depth 2.
      if (depth <= modeDepth_) return "step";
      break;
    case Mode::kStepOut:
      if (depth < modeDepth_) return "step";
      break;
  }
  // Every watch is evaluated on each noted line; the first changed one stops the program, and its
  // new value becomes the baseline for the next comparison.
  for (Watch &w : watches_) {
    std::string value = WatchedValue(vm, w.expression);
    if (value == w.last) continue;
    *text = w.expression + " changed from " + w.last + " to " + value;
    w.last = value;
    return "data breakpoint";
  }
  return nullptr;
}

// A breakpoint reached: its condition, then its hit count; a logpoint writes its message
// and lets the program go on.
bool DebugAgent::Hit(Vantor *vm, Breakpoint *b) {
  if (!b->condition.empty()) {
    debug_values::Result r = Evaluate(vm, b->condition);
    if (!r.ok) {
      Send("{\"event\":\"output\",\"text\":" +
           Json("breakpoint condition " + b->condition + ": " + r.error + "\n") + "}");
      // A condition that cannot be evaluated stops the program after reporting the error, rather
      // than letting it pass.
      return true;
    }
    if (!r.truth) return false;
  }
  ++b->hits;
  // With hitCount 3: '=' counts hit 3 only, '>' hits 3, 4, 5 and on, '%' hits 3, 6, 9; a '%' with
  // count 0 never counts.
  bool counted = b->hitOperator == 0 || (b->hitOperator == '=' && b->hits == b->hitCount) ||
                 (b->hitOperator == '>' && b->hits >= b->hitCount) ||
                 (b->hitOperator == '%' && b->hitCount > 0 && b->hits % b->hitCount == 0);
  if (!counted) return false;
  if (b->log.empty()) return true;
  Send("{\"event\":\"output\",\"text\":" + Json(Interpolate(vm, b->log) + "\n") + "}");
  // A logpoint writes its message and never stops the program.
  return false;
}

std::string DebugAgent::Interpolate(Vantor *vm, const std::string &message) {
  std::string out;
  for (size_t i = 0; i < message.size(); ++i) {
    // A '{' with no later '}' is copied as plain text; in "x={a}" the braces and a are replaced by
    // the result of evaluating a.
    size_t close = message[i] == '{' ? message.find('}', i) : std::string::npos;
    if (close == std::string::npos) {
      out += message[i];
      continue;
    }
    debug_values::Result r = Evaluate(vm, message.substr(i + 1, close - i - 1));
    // A failed evaluation puts its error text in the message in place of a value.
    out += r.ok ? r.value : r.error;
    i = close;
  }
  return out;
}

bool DebugAgent::Stop(Vantor *vm, const char *reason, const std::string &text) {
  // Every stop ends a step in progress and clears a pending pause.
  mode_ = Mode::kRun;
  pauseRequested_ = false;
  // frames_.back() is the innermost level's line, set by OnLine or OnFailure.
  uint32_t line = SourceLineOf(vm, frames_.back());
  Send(std::string("{\"event\":\"stopped\",\"reason\":") + Json(reason) +
       ",\"line\":" + std::to_string(line) + ",\"text\":" + Json(text) + "}");
  return TakeCommands(vm, true);
}

// Runs the queued commands; a stopped program waits for one that lets it go on. False when
// the adapter has gone: the program ends.
bool DebugAgent::TakeCommands(Vantor *vm, bool stopped) {
  for (;;) {
    std::string command;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Only a stopped program blocks here; a running one takes what is queued and returns at
      // once.
      if (stopped) arrived_.wait(lock, [this] { return !commands_.empty() || closed_; });
      if (commands_.empty()) {
        pending_ = false;
        return !closed_;
      }
      command = commands_.front();
      commands_.pop_front();
    }
    // Commands that do not resume the program are answered, and the loop takes the next one.
    if (Handle(vm, SplitFields(command), stopped) == Outcome::kResume) return true;
  }
}
