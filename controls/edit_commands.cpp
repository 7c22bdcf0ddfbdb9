// The edit control's sub-commands: undo, the clipboard, limits, lines, the selection, margins.
#include <cstring>

#include "controls/control_command.h"

namespace {

// 12: A3 start, A4 end; the caret is scrolled into view.
Statement *SetSelection(CommandCall &call) {
  // Arguments 3 and 4 must both be numbers; if either fetch fails, nothing is sent and nullptr
  // goes back to the caller.
  int32_t start, end;
  if (!call.Number(3, &start) || !call.Number(4, &end)) return nullptr;
  call.Send(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
  // EM_SETSEL alone moves the selection without scrolling, so a second message brings the caret
  // into view.
  call.Send(EM_SCROLLCARET);
  return call.Done();
}

// 13: the selection's start and end into the INT variables A3 and A4.
Statement *GetSelection(CommandCall &call) {
  // Zero to start with, so the stored pair is 0, 0 should the control write nothing; EM_GETSEL
  // fills the two DWORDs through the addresses passed as its parameters.
  DWORD from = 0, to = 0;
  call.Send(EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  return StoreSelection(call, static_cast<int32_t>(from), static_cast<int32_t>(to));
}

// An entry's position is its sub-command number, as the trailing comments show: sub-command 12
// runs SetSelection, and inserting or removing an entry renumbers every one after it.
const SubCommand kCommands[] = {
    Ask(EM_CANUNDO),                                                      // 0
    Send(WM_CUT),                                                         // 1
    Send(WM_COPY),                                                        // 2
    Send(WM_CLEAR),                                                       // 3
    Send(EM_EMPTYUNDOBUFFER),                                             // 4
    Ask(EM_GETFIRSTVISIBLELINE),                                          // 5
    Send(EM_LIMITTEXT, Num(3)),                                           // 6 characters
    Ask(EM_GETLIMITTEXT),                                                 // 7
    Run(ReadLine),                                                        // 8 line
    Ask(EM_GETLINECOUNT),                                                 // 9
    Ask(EM_GETMODIFY),                                                    // 10
    Send(EM_SETMODIFY, Num(3)),                                           // 11 flag
    Run(SetSelection),                                                    // 12
    Run(GetSelection),                                                    // 13
    Ask(EM_LINEFROMCHAR, Num(3)),                                         // 14 character
    Ask(EM_LINELENGTH, Num(3)),                                           // 15 character
    Send(WM_PASTE),                                                       // 16
    Send(EM_REPLACESEL, Value(1), Str(3)),                                // 17 text
    Send(EM_SETMARGINS, Value(EC_LEFTMARGIN | EC_RIGHTMARGIN), Pair(3)),  // 18 left, right
    Send(EM_UNDO),                                                        // 19
};

}  // namespace

// Only this table leaves the file; the handlers and entries above stay in the anonymous namespace.
const CommandTable kEditCommands = TableOf(kCommands);
