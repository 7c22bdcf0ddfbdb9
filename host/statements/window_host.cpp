// The host build has no window system: window, event and drawing statements fail with
// E_SYNTAX, as a statement that does not exist there.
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

Statement *Vantor::WindowOpen(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::WindowClose(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetOutputWindow(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::WindowCenter(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::DialogCreate(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::DialogShow(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::DialogRunModal(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::DialogClose(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::ControlAdd(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::GetControlText(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetControlText(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::GetButtonState(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetButtonState(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::ControlExists(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetControlColor(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::ListCommand(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::BrowserCommand(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::ControlCommand(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::CreateToolbar(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::MenuBar(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::MenuInsert(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::MenuLoad(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::PopupMenu(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::MenuItemState(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::AppendMenuItem(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::RemoveMenuItem(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::EventWait(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::DrawMoveTo(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetDrawState(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetFont(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::DrawLine(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::DrawPixel(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::GetPixel(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::DrawShape(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::FloodFillArea(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::TimerStart(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::TimerStop(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetCaption(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::GetCaption(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetWindowRect(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::GetWindowRect(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::GetClientRect(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::ShowWindowCommand(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::GetScreenSize(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetScrollPosition(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::GetScrollPosition(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetScrollLimits(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::GetScrollLimits(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetLineStyle(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::GetDrawingDc(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::ReleaseDrawingDc(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetCursorShape(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetWindowIcon(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::EnableControl(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetKeyboardFocus(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::GetTextSize(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SendControlMessage(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetWindowColor(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetDialogKeys(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::SetWindowData(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::GetWindowData(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::GetPenPosition(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::GetCaretPosition(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::LoadImageCommand(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::ShowImage(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::DeleteImage(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::GetBitmapSize(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::PrintWindowCommand(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::DefaultPrinter(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::OpenPrinterCommand(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::ClosePrinterCommand(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::NewPrinterPage(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::WritePrinterCommand(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::PrintDialog(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::ColorDialog(Statement *st) { return EngineOnly(this, st); }
Statement *Vantor::FontDialog(Statement *st) { return EngineOnly(this, st); }
