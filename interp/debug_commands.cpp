// The debugger agent's commands: resuming and stepping, breakpoints, and the questions a
// stopped program answers (its stack, variables, expressions, assignments).
#include <cstdlib>

#include "interp/debug_agent.h"
#include "interp/debug_values.h"
#include "interp/vantor.h"

using debug_values::Json;

namespace {

// A missing field reads as an empty string; the static keeps the returned reference valid after
// the call.
const std::string &Field(const std::vector<std::string> &fields, size_t i) {
  static const std::string empty;
  return i < fields.size() ? fields[i] : empty;
}

uint32_t Number(const std::string &text) {
  // Text that is not a number gives 0.
  return static_cast<uint32_t>(strtoul(text.c_str(), nullptr, 10));
}

std::string ResultJson(const debug_values::Result &r) {
  // Every reply carries "reply":true, which sets it apart from events.
  if (!r.ok) return "{\"reply\":true,\"error\":" + Json(r.error) + "}";
  return "{\"reply\":true,\"value\":" + Json(r.value) + ",\"type\":" + Json(r.type) + "}";
}

}  // namespace

debug_values::Result DebugAgent::Evaluate(Vantor *vm, const std::string &expression) {
  // The earlier flag is restored rather than cleared, so an evaluation started inside another
  // leaves the flag raised when it returns.
  bool was = evaluating_;
  evaluating_ = true;
  debug_values::Result r = debug_values::Evaluate(vm, expression);
  evaluating_ = was;
  return r;
}

std::string DebugAgent::WatchedValue(Vantor *vm, const std::string &expression) {
  debug_values::Result r = Evaluate(vm, expression);
  // An error counts as the watched value, so a watch that starts to fail, or recovers, counts as a
  // change.
  return r.ok ? r.value : r.error;
}

// breakpoint LINE HIT-OPERATOR HIT-COUNT CONDITION LOG [function]
void DebugAgent::SetBreakpoint(const std::vector<std::string> &fields) {
  auto index = indexOfSourceLine_.find(Number(Field(fields, 1)));
  // A source line with no line index is ignored, and no reply is sent.
  if (index == indexOfSourceLine_.end()) return;
  Breakpoint b;
  // Only the first character of the hit-operator field is used.
  b.hitOperator = Field(fields, 2).empty() ? 0 : Field(fields, 2)[0];
  b.hitCount = Number(Field(fields, 3));
  b.condition = Field(fields, 4);
  b.log = Field(fields, 5);
  b.function = Field(fields, 6) == "function";
  // Marking lets OnLine pass unmarked lines without a map lookup; a breakpoint set again on the
  // same index replaces the old one and its hit count starts over.
  if (index->second < marked_.size()) marked_[index->second] = 1;
  breakpoints_[index->second] = b;
}

DebugAgent::Outcome DebugAgent::Handle(Vantor *vm, const std::vector<std::string> &fields,
                                       bool stopped) {
  // SplitFields always returns at least one field, so fields[0] exists.
  const std::string &name = fields[0];
  size_t depth = vm->routineFrames.size();
  if (name == "continue" || name == "next" || name == "stepIn" || name == "stepOut") {
    // While the program runs, resume and step commands are dropped without a reply.
    if (!stopped) return Outcome::kStay;
    mode_ = name == "next"      ? Mode::kStepOver
            : name == "stepIn"  ? Mode::kStepIn
            : name == "stepOut" ? Mode::kStepOut
                                : Mode::kRun;
    // The current depth becomes the mark that StopReason compares against for next and stepOut.
    modeDepth_ = depth;
    return Outcome::kResume;
  }
  if (name == "clearBreakpoints" || name == "clearFunctions") {
    bool functions = name == "clearFunctions";
    for (auto it = breakpoints_.begin(); it != breakpoints_.end();) {
      // Each clear removes one kind only, line breakpoints or function breakpoints, and unmarks
      // their lines.
      if (it->second.function != functions) {
        ++it;
        continue;
      }
      if (it->first < marked_.size()) marked_[it->first] = 0;
      it = breakpoints_.erase(it);
    }
  } else if (name == "breakpoint") {
    SetBreakpoint(fields);
  } else if (name == "exceptions") {
    breakOnError_ = Field(fields, 1) == "1";
  } else if (name == "clearWatches") {
    watches_.clear();
  } else if (name == "watch") {
    // The value is taken now, so only a change after the watch was set stops the program.
    watches_.push_back({Field(fields, 1), WatchedValue(vm, Field(fields, 1))});
  } else if (!stopped) {
    // Every command below needs a stopped program.
    Send("{\"reply\":true,\"error\":\"the program is running\"}");
  } else if (name == "stack") {
    Send(StackReply(vm));
  } else if (name == "variables") {
    Send(debug_values::ScopeVariables(vm, Number(Field(fields, 1)), Field(fields, 2)));
  } else if (name == "children") {
    Send(debug_values::Children(vm, Number(Field(fields, 1)), Field(fields, 2),
                                Number(Field(fields, 3)), Number(Field(fields, 4))));
  } else if (name == "evaluate") {
    Send(ResultJson(Evaluate(vm, Field(fields, 1))));
  } else if (name == "set") {
    bool was = evaluating_;
    // An assignment that calls routines runs them without stopping, as an evaluation does.
    evaluating_ = true;
    debug_values::Result r = debug_values::Assign(vm, Field(fields, 1), Field(fields, 2));
    evaluating_ = was;
    Send(ResultJson(r));
  } else {
    Send("{\"reply\":true,\"error\":" + Json("unknown command " + name) + "}");
  }
  return Outcome::kStay;
}

// The call levels, innermost first: routine names (an event's handler above the statement
// that waited for it) and source lines.
std::string DebugAgent::StackReply(Vantor *vm) const {
  std::string frames;
  // Counts down, so the innermost level comes first and level 0, the main program, last.
  for (size_t level = frames_.size(); level-- > 0;) {
    // frames_ has one entry more than routineFrames, so level n pairs with routineFrames[n - 1].
    const char *routine = level == 0 ? "(main)" : vm->routineFrames[level - 1].label->name;
    uint32_t index = frames_[level];
    uint32_t line = index < vm->lineCount ? vm->lineNumbers[index] + 1u : 0u;
    frames += std::string(frames.empty() ? "" : ",") + "{\"level\":" + std::to_string(level) +
              ",\"name\":" + Json(routine) + ",\"line\":" + std::to_string(line) + "}";
  }
  return "{\"reply\":true,\"frames\":[" + frames + "]}";
}
