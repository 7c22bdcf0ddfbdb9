// The host build has no window system: the handlers the catalogue marks WINDOWED (window, event,
// drawing, menu, control, image and printing statements) fail with E_SYNTAX, as a statement
// that does not exist there.
#include "host/engine_only.h"
#include "interp/opcodes.h"
#include "interp/vantor.h"

namespace {
const char *failedStatement = nullptr;
}

Statement *EngineOnly(Vantor *vm, Statement *st) {
  failedStatement = OpcodeName(st->opcode);
  return vm->Error(E_SYNTAX);
}

const char *EngineOnlyStatement() { return failedStatement; }

#define VANTOR_ENGINE_ONLY(n, name, handler, kind, ...) \
  VANTOR_IF_WINDOWED(kind)                              \
  (Statement *Vantor::handler(Statement *st) { return EngineOnly(this, st); })
VANTOR_CATALOGUE(VANTOR_ENGINE_ONLY)
#undef VANTOR_ENGINE_ONLY
