// The host build has no window system: window, event and drawing statements fail with
// E_SYNTAX, as a statement that does not exist there.
#include "interp/vantor.h"

Statement *Vantor::WindowOpen(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::WindowClose(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::SetOutputWindow(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::WindowCenter(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::DialogCreate(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::DialogShow(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::DialogRunModal(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::DialogClose(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::ControlAdd(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::GetControlText(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::SetControlText(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::GetButtonState(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::SetButtonState(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::ControlExists(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::SetControlColor(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::ListCommand(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::MenuBar(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::MenuInsert(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::MenuLoad(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::PopupMenu(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::MenuItemState(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::AppendMenuItem(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::RemoveMenuItem(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::EventWait(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::DrawMoveTo(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::SetDrawState(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::SetFont(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::DrawLine(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::DrawPixel(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::GetPixel(Statement *) { return Error(E_SYNTAX); }
Statement *Vantor::DrawShape(Statement *) { return Error(E_SYNTAX); }
