// The debugger inside a program that the debug adapter started: it connects back to the
// adapter, stops the program at breakpoints and steps, and answers the adapter's questions
// about the stopped program. Commands come one a line, their fields split by tabs; what the
// agent sends is one JSON object a line (an "event", or the "reply" to the last command).
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "interp/debug_hook.h"
#include "interp/debug_values.h"
#include "interp/vantor.h"

class Vantor;

class DebugAgent : public LineObserver {
 public:
  // The agent that the environment variable VANTOR_DEBUG ("port:secret") asks for, connected
  // to the adapter; nullptr when the variable is not set or the adapter cannot be reached.
  // This is the program's one look at a debugger setting; the variable is removed, so that
  // programs this one starts never see the secret.
  static DebugAgent *StartFromEnvironment();
  ~DebugAgent() override;
  void Attach(Vantor *vm);
  bool OnLine(Vantor *vm) override {
    if (evaluating_) return true;
    size_t depth = vm->routineFrames.size();
    if (frames_.size() != depth + 1) frames_.resize(depth + 1);
    uint32_t at = vm->currentLine;
    frames_[depth] = at;
    if (waiting_.load(std::memory_order_relaxed)) waiting_.store(false, std::memory_order_relaxed);
    // most lines: no command came, no step or watch runs, no breakpoint is here
    if (!news_.load(std::memory_order_relaxed) && !watching_ &&
        !(at < marked_.size() && marked_[at])) {
      return true;
    }
    return OnNotedLine(vm, depth);
  }
  void OnFailure(Vantor *vm, uint32_t index) override;
  void OnWaiting() override { waiting_.store(true, std::memory_order_relaxed); }
  bool Waiting() const override { return waiting_.load(std::memory_order_relaxed); }

 private:
  enum class Mode { kRun, kStepIn, kStepOver, kStepOut };
  enum class Outcome { kStay, kResume };
  struct Breakpoint {
    std::string condition;  // BASIC source; empty: always
    std::string log;        // a logpoint's message, with {expression} parts
    char hitOperator = 0;   // '=' on hit N, '>' from hit N on, '%' every Nth hit; 0: every hit
    uint64_t hitCount = 0;
    uint64_t hits = 0;
    bool function = false;
  };
  struct Watch {
    std::string expression;
    std::string last;
  };

  explicit DebugAgent(intptr_t socket);
  void ReadCommands();
  void Send(const std::string &json);
  void SendReady(Vantor *vm);
  bool OnNotedLine(Vantor *vm, size_t depth);
  // Whether every line needs the full look: before the first stop, while stepping or watching.
  void Rewatch() { watching_ = !ready_ || mode_ != Mode::kRun || !watches_.empty(); }
  const char *StopReason(Vantor *vm, size_t depth, std::string *text);
  bool Hit(Vantor *vm, Breakpoint *b);
  bool Stop(Vantor *vm, const char *reason, const std::string &text);
  bool TakeCommands(Vantor *vm, bool stopped);
  Outcome Handle(Vantor *vm, const std::vector<std::string> &fields, bool stopped);
  void SetBreakpoint(const std::vector<std::string> &fields);
  std::string StackReply(Vantor *vm) const;
  // An evaluation whose routine calls run through without stopping.
  debug_values::Result Evaluate(Vantor *vm, const std::string &expression);
  std::string WatchedValue(Vantor *vm, const std::string &expression);
  std::string Interpolate(Vantor *vm, const std::string &message);

  intptr_t socket_;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::string> commands_;
  std::atomic<bool> pending_{false};
  std::atomic<bool> pauseRequested_{false};
  std::atomic<bool> closed_{false};
  std::atomic<bool> news_{false};           // one of the three above was raised
  std::atomic<bool> waiting_{false};        // no line runs until an event comes
  std::atomic<bool> pausedWaiting_{false};  // the pause came while it waited
  std::mutex sendMutex_;

  bool ready_ = false;
  bool watching_ = true;
  bool evaluating_ = false;  // a line run by an evaluation stops nowhere
  bool breakOnError_ = false;
  bool failureSeen_ = false;
  Mode mode_ = Mode::kRun;
  size_t modeDepth_ = 0;
  std::vector<uint32_t> frames_;  // the line index each call level runs, the main level first
  std::vector<uint8_t> marked_;   // by line index: a breakpoint is there
  std::unordered_map<uint32_t, Breakpoint> breakpoints_;
  std::unordered_map<uint32_t, uint32_t> indexOfSourceLine_;
  std::vector<Watch> watches_;
};
