// The handler table, generated from the opcode catalogue.
#include "interp/opcodes.h"

#include "interp/vantor.h"

void FillHandlerTable(Vantor::Handler *table) {
  for (int i = 0; i < kHandlerCount; ++i) table[i] = &Vantor::NotBuilt;
#define VANTOR_OP_HANDLER(n, name, handler) table[n] = &Vantor::handler;
  VANTOR_OPCODES(VANTOR_OP_HANDLER)
#undef VANTOR_OP_HANDLER
#define VANTOR_OP_RESERVED(n) table[n] = &Vantor::Nop;
  VANTOR_RESERVED_OPCODES(VANTOR_OP_RESERVED)
#undef VANTOR_OP_RESERVED
  // Statements that wait for events or input, open a window of their own or call out of the
  // program (where a library may read the screen): what was drawn is shown first.
#define VANTOR_SHOWN_FIRST(name, handler) \
  table[OP_##name] = &Vantor::ShowingDrawings<&Vantor::handler>;
  VANTOR_SHOWN_FIRST(INPUT, Input)
  VANTOR_SHOWN_FIRST(INKEY, Inkey)
  VANTOR_SHOWN_FIRST(EVENT_WAIT, EventWait)
  VANTOR_SHOWN_FIRST(WAIT_UNTIL, WaitUntil)
  VANTOR_SHOWN_FIRST(MESSAGE_BOX, ShowMessageBox)
  VANTOR_SHOWN_FIRST(DIALOG_RUN_MODAL, DialogRunModal)
  VANTOR_SHOWN_FIRST(DIALOG_SHOW, DialogShow)
  VANTOR_SHOWN_FIRST(FILE_DIALOG, FileDialog)
  VANTOR_SHOWN_FIRST(COLOR_DIALOG, ColorDialog)
  VANTOR_SHOWN_FIRST(FONT_DIALOG, FontDialog)
  VANTOR_SHOWN_FIRST(PRINT_DIALOG, PrintDialog)
  VANTOR_SHOWN_FIRST(PRINT_WINDOW, PrintWindowCommand)
  VANTOR_SHOWN_FIRST(POPUP_MENU, PopupMenu)
  VANTOR_SHOWN_FIRST(SHELL_OPEN, ShellOpen)
  VANTOR_SHOWN_FIRST(CALL_EXTERNAL, CallExternal)
#undef VANTOR_SHOWN_FIRST
}
