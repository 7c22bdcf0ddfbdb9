// The console statements: open, close, clear, position, colour, and the key poll.
#include <cstring>

#include "interp/vantor.h"
#include "statements/console_io.h"

// CLS, LOCATE and COLOR call this themselves when consoleOpen is zero, so a program can use them
// without OPEN_CONSOLE.
void Vantor::OpenConsoleNow() {
  console::Open();
  consoleOpen = 1;
}

// OPEN_CONSOLE
Statement *Vantor::OpenConsole(Statement *st) {
  if (st->count != 0) return Error(E_ARG_COUNT);
  OpenConsoleNow();
  return st;
}

// CLOSE_CONSOLE
Statement *Vantor::CloseConsole(Statement *st) {
  if (st->count != 0) return Error(E_ARG_COUNT);
  console::Close();
  // With the flag cleared, the next CLS, LOCATE or COLOR opens a console again.
  consoleOpen = 0;
  return st;
}

// CLS
Statement *Vantor::Cls(Statement *st) {
  // The console is opened before the argument check, so CLS with arguments still opens it before
  // failing.
  if (!consoleOpen) OpenConsoleNow();
  if (st->count != 0) return Error(E_ARG_COUNT);
  console::Clear();
  return st;
}

// LOCATE row, column   (1-based)
Statement *Vantor::Locate(Statement *st) {
  if (!consoleOpen) OpenConsoleNow();
  if (st->count != 2) return Error(E_ARG_COUNT);
  ArgValue row, column;
  if (FetchArg(&row, st, 0, WANT_NUMBER) == nullptr) return nullptr;
  if (FetchArg(&column, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  // LOCATE 1, 1 becomes row 0, column 0 for the 0-based console call.
  console::Locate(static_cast<int16_t>(row.int32 - 1), static_cast<int16_t>(column.int32 - 1));
  return st;
}

// COLOR foreground [, background]   (either may be left empty)
Statement *Vantor::Color(Statement *st) {
  if (!consoleOpen) OpenConsoleNow();
  if (st->count < 1 || st->count > 2) return Error(E_ARG_COUNT);
  ArgValue v;
  // An empty foreground keeps 0 here, so COLOR , 2 sets attribute 2*16+0 = 32.
  int32_t foreground = 0;
  if (st->args[0][0] != '\0') {
    if (FetchArg(&v, st, 0, WANT_NUMBER) == nullptr) return nullptr;
    foreground = v.int32;
    console::SetAttribute(static_cast<uint16_t>(foreground));
  }
  if (st->count == 2 && st->args[1][0] != '\0') {
    if (FetchArg(&v, st, 1, WANT_NUMBER) == nullptr) return nullptr;
    // The background goes in the high four bits: COLOR 14, 1 sets 14, then 1*16+14 = 30.
    console::SetAttribute(static_cast<uint16_t>(v.int32 * 16 + foreground));
  }
  return st;
}

// INKEY [(keyCodes)] -> STRING   the key waiting, or "" at once when there is none
Statement *Vantor::Inkey(Statement *st) {
  if (st->count >= 2) return Error(E_SYNTAX);
  bool keyCodes = false;
  if (st->count == 1) {
    ArgValue v;
    if (FetchArg(&v, st, 0, WANT_NUMBER) == nullptr) return nullptr;
    keyCodes = v.int32 != 0;
  }
  char key = static_cast<char>(console::ReadKey(keyCodes));
  // A 0 from ReadKey gives length 0, so INKEY returns the empty text at once.
  return StringResult(st, &key, key != '\0' ? 1 : 0);
}
