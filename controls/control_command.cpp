// CONTROL_COMMAND: the common steps, the choice of table by window class and the sending of
// plain table entries.
#include "controls/control_command.h"

#include <cstring>

#include "controls/control_lookup.h"
#include "gui/window_objects.h"
#include "interp/control_ids.h"

namespace {

constexpr int kFirstSubArgument = 3;
constexpr int kLastSubArgument = 6;
constexpr int kLineCapacity = 32766;  // characters a line read asks the control for

struct ClassTable {
  const char *className;
  bool caseMatters;
  const CommandTable *table;
};

// In the order of the test: only the list view's name is compared with case.
const ClassTable kClassTables[] = {
    {"SysListView32", true, &kListViewCommands},
    {"RichEdit", false, &kRichEditCommands},
    {"msctls_statusbar32", false, &kStatusBarCommands},
    {"ToolbarWindow32", false, &kToolbarCommands},
    {"EDIT", false, &kEditCommands},
};

const CommandTable *TableOfClass(HWND control) {
  char name[20] = {};
  ::GetClassNameA(control, name, sizeof name);
  for (const ClassTable &c : kClassTables) {
    bool same = c.caseMatters ? strcmp(name, c.className) == 0 : lstrcmpiA(name, c.className) == 0;
    if (same) return c.table;
  }
  return nullptr;
}

// How each argument A3..A6 is used by an operand: fetched as a number or as a text.
struct Fetched {
  bool wanted[kLastSubArgument + 1] = {};
  bool text[kLastSubArgument + 1] = {};
  int32_t number[kLastSubArgument + 2] = {};
  const char *string[kLastSubArgument + 1] = {};
};

void Want(Fetched *f, const Operand &o) {
  if (o.source == Operand::kConstant) return;
  f->wanted[o.arg] = true;
  f->text[o.arg] = o.source == Operand::kText;
  if (o.source == Operand::kPair) f->wanted[o.arg + 1] = true;
}

uintptr_t ParameterOf(const Fetched &f, const Operand &o) {
  int32_t n = o.source == Operand::kConstant ? o.value : f.number[o.arg];
  switch (o.source) {
    case Operand::kConstant:
    case Operand::kNumber:
      return static_cast<uintptr_t>(static_cast<intptr_t>(n));
    case Operand::kText:
      return reinterpret_cast<uintptr_t>(f.string[o.arg]);
    case Operand::kButton:
      return static_cast<uintptr_t>(static_cast<intptr_t>(n + kControlIdOffset));
    case Operand::kLow16:
      return static_cast<uint16_t>(n);
    case Operand::kPair:
      return static_cast<uint32_t>(MAKELONG(n, f.number[o.arg + 1]));
  }
  return 0;
}

// A plain entry: its arguments fetched in order, the message sent, the answer given back.
Statement *SendEntry(CommandCall &call, const SubCommand &c) {
  Fetched f;
  Want(&f, c.wParam);
  Want(&f, c.lParam);
  for (int i = kFirstSubArgument; i <= kLastSubArgument; ++i) {
    if (!f.wanted[i]) continue;
    if (f.text[i]) {
      if ((f.string[i] = call.Text(i)) == nullptr) return nullptr;
    } else if (!call.Number(i, &f.number[i])) {
      return nullptr;
    }
  }
  LRESULT answer = call.Send(c.message, static_cast<WPARAM>(ParameterOf(f, c.wParam)),
                             static_cast<LPARAM>(ParameterOf(f, c.lParam)));
  switch (c.answer) {
    case Answer::kNone:
      return call.Done();
    case Answer::kInt:
      return call.Int(static_cast<int32_t>(answer));
    case Answer::kFlag:
      return call.Int(answer != 0 ? 1 : 0);
    case Answer::kLowWord:
      return call.Int(LOWORD(answer));
    case Answer::kHighWord:
      return call.Int(HIWORD(answer));
  }
  return call.Done();
}

}  // namespace

bool CommandCall::Number(int index, int32_t *out) {
  ArgValue a;
  if (vm->FetchArg(&a, st, index, WANT_NUMBER) == nullptr) return false;
  *out = a.int32;
  return true;
}

const char *CommandCall::Text(int index) {
  ArgValue a;
  if (vm->FetchArg(&a, st, index, T_STRING) == nullptr) return nullptr;
  return a.text;
}

// The control copies at most the count the first word of the buffer names; the text ends after
// what it copied.
Statement *ReadLine(CommandCall &call) {
  int32_t line;
  if (!call.Number(3, &line)) return nullptr;
  Variable *s = call.vm->resultString;
  s->data = s->base;
  s->capacity = s->dimensions[0];
  int32_t room = static_cast<int32_t>(s->count) - 1;
  if (room < 2) return call.Text("", 0);
  uint16_t ask = static_cast<uint16_t>(room < kLineCapacity ? room : kLineCapacity);
  memcpy(s->data, &ask, sizeof ask);
  LRESULT copied =
      call.Send(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(s->data));
  if (copied <= 0 || copied > ask) copied = 0;
  s->data[copied] = '\0';
  call.st->resultKind = T_STRING;
  return call.Done();
}

Statement *StoreSelection(CommandCall &call, int32_t start, int32_t end) {
  ArgValue a, b;
  if (call.vm->FetchArg(&a, call.st, 3, T_INT) == nullptr ||
      call.vm->FetchArg(&b, call.st, 4, T_INT) == nullptr)
    return nullptr;
  if (a.variable == nullptr || a.element == nullptr || b.variable == nullptr ||
      b.element == nullptr)
    return call.Done();
  memcpy(a.element, &start, sizeof start);
  memcpy(b.element, &end, sizeof end);
  return call.Done();
}

// CONTROL_COMMAND window, id, sub-command [, A3 [, A4 [, A5 [, A6]]]]
// A sub-command beyond its table does nothing.
Statement *Vantor::ControlCommand(Statement *st) {
  if (st->count < 3) return Error(E_ARG_COUNT);
  ArgValue a;
  CWnd *window = WindowOrDialogArgument(this, st, 0, &a);
  if (window == nullptr || FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  HWND control = FindControl(this, window, a.int32);
  if (control == nullptr || FetchArg(&a, st, 2, WANT_NUMBER) == nullptr) return nullptr;
  const CommandTable *table = TableOfClass(control);
  if (table == nullptr) return Error(E_WRONG_CONTROL_CLASS);
  if (a.int32 < 0 || static_cast<size_t>(a.int32) >= table->count) return st;
  const SubCommand &c = table->commands[a.int32];
  CommandCall call = {this, st, window, control};
  return c.run != nullptr ? c.run(call) : SendEntry(call, c);
}
