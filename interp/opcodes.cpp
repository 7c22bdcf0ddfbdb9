// The handler table, generated from the opcode catalogue.
#include "interp/opcodes.h"

#include "interp/vantor.h"

void FillHandlerTable(Vantor::Handler *table) {
  for (int i = 0; i < kHandlerCount; ++i) table[i] = &Vantor::NotBuilt;
  // A row shown first runs its handler after what was drawn is on the screen.
#define VANTOR_OP_HANDLER(n, name, handler, kind, ...) \
  table[n] = &Vantor::handler;                         \
  VANTOR_IF_SHOWN(kind)(table[n] = &Vantor::ShowingDrawings<&Vantor::handler>;)
  VANTOR_CATALOGUE(VANTOR_OP_HANDLER)
#undef VANTOR_OP_HANDLER
#define VANTOR_OP_RESERVED(n) table[n] = &Vantor::Nop;
  VANTOR_RESERVED_OPCODES(VANTOR_OP_RESERVED)
#undef VANTOR_OP_RESERVED
}
