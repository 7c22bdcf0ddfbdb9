// The sub-commands of status bars (parts and their texts) and tool bars (sizes, button states,
// button texts and tooltips).
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <commctrl.h>
// clang-format on

#include <cstring>

#include "controls/color_control.h"
#include "controls/control_command.h"
#include "gui/vantor_wnd.h"
#include "interp/control_ids.h"

namespace {

constexpr int kMaxParts = 256;  // a status bar has no more parts than this

// Elements of the INT array from element onwards (1 for a plain variable).
int32_t ElementsFrom(const Variable *v, const uint8_t *element) {
  if (!v->array || v->base == nullptr) return 1;
  size_t offset = static_cast<size_t>(element - v->base) / sizeof(int32_t);
  return offset < v->count ? static_cast<int32_t>(v->count - offset) : 0;
}

// Status bar 0: A3 number of parts, A4 the INT array element where their right edges begin.
// The control never reads past the array: a count beyond its end is cut there.
Statement *SetParts(CommandCall &call) {
  int32_t parts;
  ArgValue edges;
  if (!call.Number(3, &parts) || call.vm->FetchArg(&edges, call.st, 4, T_INT) == nullptr)
    return nullptr;
  if (edges.variable == nullptr || edges.element == nullptr) return call.Done();
  int32_t available = ElementsFrom(edges.variable, edges.element);
  if (parts > available) parts = available;
  if (parts > kMaxParts) parts = kMaxParts;
  if (parts < 0) parts = 0;
  call.Send(SB_SETPARTS, static_cast<WPARAM>(parts), reinterpret_cast<LPARAM>(edges.element));
  return call.Done();
}

const SubCommand kStatusCommands[] = {
    Run(SetParts),                      // 0
    Send(SB_SETTEXTA, Num(3), Str(4)),  // 1 part, text
    Send(WM_SIZE),                      // 2 fit the parent again
};

// An MDI frame fits its client between its bars again.
void Relayout(const CommandCall &call) {
  CVantorWnd *frame = CVantorWnd::FromObject(reinterpret_cast<uintptr_t>(call.window));
  if (frame != nullptr && frame->IsMdiFrame()) frame->RecalcLayout();
}

// 0: the bar takes the size of its buttons again.
Statement *AutoSize(CommandCall &call) {
  call.Send(TB_AUTOSIZE);
  LONG style = ::GetWindowLongA(call.control, GWL_STYLE);
  if ((style & 3) == CCS_BOTTOM) ::InvalidateRect(call.control, nullptr, TRUE);
  if (style & CCS_VERT) Relayout(call);
  return call.Done();
}

// 1 and 2: A3 width, A4 height of the images or of the buttons.
Statement *SetSize(CommandCall &call, UINT message) {
  int32_t width, height;
  if (!call.Number(3, &width) || !call.Number(4, &height)) return nullptr;
  call.Send(message, 0, MAKELONG(width, height));
  call.Send(TB_AUTOSIZE);
  Relayout(call);
  return call.Done();
}
Statement *SetBitmapSize(CommandCall &call) {
  return SetSize(call, TB_SETBITMAPSIZE);
}
Statement *SetButtonSize(CommandCall &call) {
  return SetSize(call, TB_SETBUTTONSIZE);
}

// 4: A3 the button texts, each ended by "|"; the list the control reads ends with an empty one.
Statement *AddTexts(CommandCall &call) {
  const char *texts = call.Text(3);
  if (texts == nullptr) return nullptr;
  if (*texts == '\0') return call.Done();
  Variable *s = call.vm->resultString;
  size_t room = s->count;
  size_t length = strlen(texts);
  if (room < 3) return call.Done();
  if (length > room - 2) length = room - 2;  // two terminators must still fit
  memmove(s->base, texts, length);
  for (size_t i = 0; i < length; ++i) {
    if (s->base[i] == '|') s->base[i] = '\0';
  }
  s->base[length] = '\0';
  s->base[length + 1] = '\0';
  call.Send(TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(s->base));
  call.Send(TB_AUTOSIZE);
  Relayout(call);
  return call.Done();
}

// 5: A3 button id, A4 style (its low 8 bits).
Statement *SetButtonStyle(CommandCall &call) {
  int32_t id, style;
  if (!call.Number(3, &id) || !call.Number(4, &style)) return nullptr;
  TBBUTTONINFOA info = {};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_STYLE;
  info.fsStyle = static_cast<BYTE>(style);
  call.Send(TB_SETBUTTONINFOA, static_cast<WPARAM>(id + kControlIdOffset),
            reinterpret_cast<LPARAM>(&info));
  return call.Done();
}

// 9: A3 button id, A4 tooltip text.
Statement *SetToolTip(CommandCall &call) {
  int32_t id;
  const char *text;
  if (!call.Number(3, &id) || (text = call.Text(4)) == nullptr) return nullptr;
  CWnd *object = CWnd::FromHandlePermanent(call.control);
  if (object != nullptr && object->IsKindOf(RUNTIME_CLASS(CColorToolbar)))
    static_cast<CColorToolbar *>(object)->SetToolTipText(id, text);
  return call.Done();
}

const SubCommand kToolbarTable[] = {
    Run(AutoSize),                                              // 0
    Run(SetBitmapSize),                                         // 1
    Run(SetButtonSize),                                         // 2
    Send(TB_ENABLEBUTTON, Button(3), Low16(4)),                 // 3 button, flag
    Run(AddTexts),                                              // 4
    Run(SetButtonStyle),                                        // 5
    Ask(TB_ISBUTTONCHECKED, Button(3)),                         // 6 button
    Send(TB_GETBUTTONSIZE, Zero(), Zero(), Answer::kLowWord),   // 7 width
    Send(TB_GETBUTTONSIZE, Zero(), Zero(), Answer::kHighWord),  // 8 height
    Run(SetToolTip),                                            // 9
};

}  // namespace

const CommandTable kStatusBarCommands = TableOf(kStatusCommands);
const CommandTable kToolbarCommands = TableOf(kToolbarTable);
