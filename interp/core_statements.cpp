// The statements the run loop itself needs: the end statement, the no-op and the stand-in
// for statements whose subsystem is not built.
#include "interp/vantor.h"

// END -> stops the program quietly; arguments are an error
Statement *Vantor::End(Statement *st) {
  if (st->count != 0) return Error(E_SYNTAX);
  ended = true;
  return nullptr;
}

// Reserved opcodes and the closing words that need no action of their own.
Statement *Vantor::Nop(Statement *st) { return st; }

// A statement the engine cannot run must stop the program with a report, never pass silently.
Statement *Vantor::NotBuilt(Statement *) { return Error(E_SYNTAX); }
