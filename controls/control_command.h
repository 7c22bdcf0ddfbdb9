// CONTROL_COMMAND: one statement for the controls with many operations. The control's window
// class chooses a table of numbered sub-commands; most entries send one message built from the
// sub-command's arguments (A3 to A6), the others run steps of their own.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "interp/vantor.h"

class CWnd;

// What one call of the statement works on, and the fetches its sub-commands make.
struct CommandCall {
  Vantor *vm;
  Statement *st;
  CWnd *window;  // the window or dialog argument
  HWND control;

  // Argument index as a number (its 32-bit view); false with the fetch's error set.
  bool Number(int index, int32_t *out);
  // Argument index as a text; nullptr with the fetch's error set.
  const char *Text(int index);
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageA(control, message, wParam, lParam);
  }
  Statement *Done() const { return st; }
  Statement *Int(int32_t value) const { return vm->IntResult(st, value); }
  Statement *Text(const char *text, size_t length) const {
    return vm->StringResult(st, text, length);
  }
};

// Where a message parameter comes from.
struct Operand {
  enum Source : uint8_t {
    kConstant,  // value
    kNumber,    // argument arg, its 32-bit view
    kText,      // argument arg, the address of its text
    kButton,    // argument arg, a program id: the control's id is 2024 more
    kLow16,     // argument arg, its low 16 bits
    kPair,      // arguments arg and arg + 1 as the low and high words
  };
  Source source;
  uint8_t arg;
  int32_t value;
};
constexpr Operand Zero() {
  return {Operand::kConstant, 0, 0};
}
constexpr Operand Value(int32_t v) {
  return {Operand::kConstant, 0, v};
}
constexpr Operand Num(int arg) {
  return {Operand::kNumber, static_cast<uint8_t>(arg), 0};
}
constexpr Operand Str(int arg) {
  return {Operand::kText, static_cast<uint8_t>(arg), 0};
}
constexpr Operand Button(int arg) {
  return {Operand::kButton, static_cast<uint8_t>(arg), 0};
}
constexpr Operand Low16(int arg) {
  return {Operand::kLow16, static_cast<uint8_t>(arg), 0};
}
constexpr Operand Pair(int arg) {
  return {Operand::kPair, static_cast<uint8_t>(arg), 0};
}

// What the statement gives back from the message's answer.
enum class Answer : uint8_t { kNone, kInt, kFlag, kLowWord, kHighWord };

struct SubCommand {
  UINT message;  // 0: run does the work
  Operand wParam;
  Operand lParam;
  Answer answer;
  Statement *(*run)(CommandCall &call);
};

// A message sent as it stands, and a sub-command with steps of its own.
constexpr SubCommand Send(UINT message, Operand w = Zero(), Operand l = Zero(),
                          Answer answer = Answer::kNone) {
  return {message, w, l, answer, nullptr};
}
constexpr SubCommand Ask(UINT message, Operand w = Zero(), Operand l = Zero()) {
  return {message, w, l, Answer::kInt, nullptr};
}
constexpr SubCommand Run(Statement *(*run)(CommandCall &call)) {
  return {0, Zero(), Zero(), Answer::kNone, run};
}

struct CommandTable {
  const SubCommand *commands;
  size_t count;
};
template <size_t N>
constexpr CommandTable TableOf(const SubCommand (&commands)[N]) {
  return {commands, N};
}

extern const CommandTable kListViewCommands;
extern const CommandTable kStatusBarCommands;
extern const CommandTable kToolbarCommands;
extern const CommandTable kEditCommands;
extern const CommandTable kRichEditCommands;

// Shared steps of several tables.
Statement *ReadLine(CommandCall &call);  // A3 line -> its text, at most 32766 characters
// Writes a selection's start and end into the INT variables A3 and A4; when either argument is
// no variable nothing is written and no error is set.
Statement *StoreSelection(CommandCall &call, int32_t start, int32_t end);
