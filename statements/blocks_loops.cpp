// Loops: FOR/NEXT keeps its state in the loop variable, WHILE/WEND and DO/UNTIL keep a frame
// on the control stack; WAITUNTIL lets events run until its condition holds.
#include <cstring>

#include "interp/vantor.h"

namespace {

// A FOR loop's state lives in fields an INT does not otherwise use.
int32_t &ForLine(Variable *v) {
  return v->capacity;
}
int32_t &ForEnd(Variable *v) {
  return v->unit;
}
int32_t &ForStep(Variable *v) {
  return v->extra;
}  // 0: no loop active

bool IsCounter(const Variable *v) {
  return (v->type == T_INT || v->type == T_UINT) && v->data != nullptr;
}

}  // namespace

// FOR var = start TO end [STEP step]   -- the body runs at least once
Statement *Vantor::For(Statement *st) {
  if (st->count == 0) return Error(E_ARG_COUNT);
  Variable *v = FindVariable(st->args[0], nullptr, true);
  if (v == nullptr) {
    errorCode = E_NONE;
    v = CreateVariable(st->args[0], T_INT, 1, nullptr);
    if (v == nullptr) return nullptr;
  }
  if (!IsCounter(v)) return Error(E_NOT_INTEGER);
  ArgValue a;
  if (FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  memcpy(v->data, &a.int32, sizeof a.int32);
  ForLine(v) = static_cast<int32_t>(currentLine);
  if (FetchArg(&a, st, 2, WANT_NUMBER) == nullptr) return nullptr;
  ForEnd(v) = a.int32;
  ForStep(v) = 1;
  if (st->count == 4) {
    if (FetchArg(&a, st, 3, WANT_NUMBER) == nullptr) return nullptr;
    ForStep(v) = a.int32;
  }
  return st;
}

// NEXT var
Statement *Vantor::Next(Statement *st) {
  if (st->count == 0) return Error(E_SYNTAX);
  Variable *v = FindVariable(st->args[0], nullptr, true);
  if (v == nullptr) return Error(errorCode != E_NONE ? errorCode : E_UNDEFINED_NAME);
  return NextPass(v) ? st : nullptr;
}

bool Vantor::NextPass(Variable *v) {
  // Only FOR makes a counter: other types keep other things in these fields.
  if (!IsCounter(v) || ForStep(v) == 0) return Error(E_TYPE_MISMATCH), false;
  int32_t value;
  memcpy(&value, v->data, sizeof value);
  int32_t step = ForStep(v);
  // The step is taken beside the counter's 32 bits, so that a loop whose end is the last value
  // of the counter's range runs through it and stops rather than wrapping round for ever; the
  // counter keeps the wrapped sum, as it would after any other last pass.
  int64_t next = int64_t{value} + step;
  value = static_cast<int32_t>(static_cast<uint32_t>(next));
  memcpy(v->data, &value, sizeof value);
  bool done = step > 0 ? next > ForEnd(v) : next < ForEnd(v);
  if (!done) {
    currentLine = static_cast<uint32_t>(ForLine(v));
    return true;
  }
  ForLine(v) = ForEnd(v) = ForStep(v) = 0;
  return true;
}

// WHILE condition   -- tested before each pass, at the WHILE line
Statement *Vantor::While(Statement *st) {
  int32_t end = FindBlockEnd(OP_WHILE, OP_WEND);
  if (end < 0) return Error(E_WHILE_WITHOUT_END);
  bool holds;
  if (!Condition(st, &holds)) return nullptr;
  return WhilePass(holds, end) ? st : nullptr;
}

bool Vantor::WhilePass(bool holds, int32_t end) {
  if (!holds) {
    currentLine = static_cast<uint32_t>(end);
    return true;
  }
  if (!PushControl(static_cast<int32_t>(currentLine) - 1) || !PushControl(FRAME_WHILE)) {
    return Error(E_CONTROL_STACK_FULL), false;
  }
  return true;
}

// WEND   -- back to the WHILE line, which tests again
Statement *Vantor::Wend(Statement *st) {
  if (PopControl() != FRAME_WHILE) return Error(E_WEND_WITHOUT_WHILE);
  currentLine = static_cast<uint32_t>(PopControl());
  return st;
}

// DO   -- ... UNTIL condition
Statement *Vantor::Do(Statement *st) {
  if (FindBlockEnd(OP_DO, OP_UNTIL) < 0) return Error(E_DO_WITHOUT_UNTIL);
  if (st->count != 0) return Error(E_SYNTAX);
  if (!PushControl(static_cast<int32_t>(currentLine) - 1) || !PushControl(FRAME_DO)) {
    return Error(E_CONTROL_STACK_FULL);
  }
  return st;
}

// UNTIL [condition]   -- the integer part is tested, so 0.5 counts as false
Statement *Vantor::Until(Statement *st) {
  bool holds = true;
  if (st->count == 1) {
    ArgValue a;
    if (FetchArg(&a, st, 0, WANT_NUMBER) == nullptr) return nullptr;
    holds = a.int32 != 0;
  }
  return UntilPass(holds) ? st : nullptr;
}

bool Vantor::UntilPass(bool holds) {
  bool framed = PopControl() == FRAME_DO;
  int32_t doLine = PopControl();
  if (!framed) return Error(E_UNTIL_WITHOUT_DO), false;
  if (!holds) currentLine = static_cast<uint32_t>(doLine);
  return true;
}

// WAITUNTIL condition   -- window events run until the condition holds
Statement *Vantor::WaitUntil(Statement *st) {
  if (st->count != 1) return Error(E_SYNTAX);
  st->count = 0;  // so that the event wait waits for the next event
  for (;;) {
    double value = Evaluate(st->args[0]);
    if (errorCode != 0) return nullptr;
    if (value != 0.0) return st;
    if ((this->*HandlerOf(OP_EVENT_WAIT))(st) == nullptr) return nullptr;
  }
}
