// The event entry: a window message written into the event slots, the window's handler
// routine run through the call statement, and everything it changed put back.
#include <cstdio>
#include <cstring>

#include "interp/control_ids.h"
#include "interp/numbers.h"
#include "interp/platform.h"
#include "interp/vantor.h"

namespace {

// The window messages the entry tells apart.
constexpr uint32_t kNotify = 0x4E;
constexpr uint32_t kCommand = 0x111;
constexpr uint32_t kHScroll = 0x114;
constexpr uint32_t kVScroll = 0x115;
constexpr uint32_t kFirstMouse = 0x200;
constexpr uint32_t kLastMouse = 0x206;

// The handler's answer to Windows: a number it returned, of any type, as the 32-bit value an
// INT would hold (a fraction cut toward zero, a 64-bit number's low half); 0 for a text, an
// address or no value. A computed value such as RETURN EV_WPARAM * 7 is a DOUBLE.
int32_t HandlerAnswer(const Variable *result, int kind) {
  int32_t int32 = 0;
  int64_t int64 = 0;
  double float64 = 0;
  float float32 = 0;
  switch (kind) {
    case T_INT:
      memcpy(&int32, result->data, sizeof int32);
      return int32;
    case T_INT64:
    case T_UINT64:
      memcpy(&int64, result->data, sizeof int64);
      return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(int64)));
    case T_DOUBLE:
      memcpy(&float64, result->data, sizeof float64);
      return TruncToInt32(float64);
    case T_FLOAT:
      memcpy(&float32, result->data, sizeof float32);
      return TruncToInt32(float32);
    default:
      return 0;
  }
}

// The slots a routine may see changed; EV_MENU_ID keeps the last menu pick.
constexpr int kSavedSlots[] = {EV_MESSAGE, EV_WPARAM,      EV_LPARAM,     EV_X,
                               EV_Y,       EV_NOTIFY_CODE, EV_CONTROL_ID, EV_WINDOW};

int32_t Low(uintptr_t v) {
  return static_cast<int32_t>(v & 0xFFFF);
}
int32_t High(uintptr_t v) {
  return static_cast<int32_t>((v >> 16) & 0xFFFF);
}
int32_t View(uintptr_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// The message in the event slots c, as the program reads it: a control's notification or
// command, a menu pick, a scroll, a mouse message with its position. *window becomes the window
// the event belongs to when that is not the one it was sent to.
void WriteEventSlots(int32_t *c, const Vantor::EventMessage *msg, void *target, bool dialog,
                     uintptr_t *window) {
  uintptr_t lParam = static_cast<uintptr_t>(msg->lParam);
  c[EV_MESSAGE] = static_cast<int32_t>(msg->message);
  c[EV_WPARAM] = View(msg->wParam);
  c[EV_LPARAM] = View(lParam);
  c[EV_X] = msg->x;
  c[EV_Y] = msg->y;
  bool command = msg->message == kCommand || msg->message == EVT_CONTROL;
  if (msg->message == kNotify) {
    uint32_t code = 0;
    uintptr_t id = 0;
    c[EV_MESSAGE] = EVT_CONTROL;
    if (platform::ReadNotifyHeader(msg->lParam, &code, &id)) {
      c[EV_NOTIFY_CODE] = static_cast<int32_t>(code);
      c[EV_CONTROL_ID] = View(id) - kControlIdOffset;
    }
  } else if (command && lParam != 0) {
    c[EV_MESSAGE] = EVT_CONTROL;
    c[EV_NOTIFY_CODE] = High(msg->wParam);
    c[EV_CONTROL_ID] = Low(msg->wParam) - kControlIdOffset;
  } else if (command) {
    c[EV_MESSAGE] = EVT_MENU_PICK;
    c[EV_MENU_ID] = Low(msg->wParam) - kControlIdOffset;
    if (!dialog) *window = reinterpret_cast<uintptr_t>(platform::MenuPickWindow(target));
  } else if (msg->message == kHScroll || msg->message == kVScroll) {
    c[EV_CONTROL_ID] = lParam != 0 ? platform::ControlIdOf(lParam) - kControlIdOffset : 0;
    c[EV_WPARAM] = Low(msg->wParam);
    c[EV_LPARAM] = High(msg->wParam);
  } else if (msg->message >= kFirstMouse && msg->message <= kLastMouse) {
    c[EV_LPARAM] = View(msg->wParam);
    c[EV_X] = Low(lParam);
    c[EV_Y] = High(lParam);
  } else if (msg->message == EVT_CLOSE_REQUEST || msg->message == EVT_SIZE) {
    *window = lParam;
  }
}

}  // namespace

// The handler routine called as CALL routine; its answer, 0 when it returned none or failed (a
// dialog whose handler failed is ended).
static int32_t CallEventHandler(Vantor *vm, void *window, bool dialog, const char *routine) {
  Statement *st = vm->NewStatement(kMaxArgs);
  if (st == nullptr) return 0;
  int32_t result = 0;
  st->opcode = OP_CALL;
  st->count = 1;
  st->kinds[0] = KIND_NAME;
  snprintf(st->args[0], kArgSlotSize, "%s", routine);
  st->rawText = st->args[0];
  uint32_t line = vm->currentLine;
  // a handler run while the program waited for events goes back to waiting
  bool waited = vm->debugger != nullptr && vm->debugger->Waiting();
  bool called = vm->Call(st) != nullptr;
  if (waited) vm->debugger->OnWaiting();
  if (called) {
    result = HandlerAnswer(vm->ResultVariable(st->resultKind), st->resultKind);
    vm->currentLine = line;
  } else if (dialog) {
    platform::EndDialogObject(window, 0);
  }
  vm->FreeStatement(st);
  return result;
}

int32_t Vantor::RunEventRoutine(void *window, const EventMessage *msg, const char *routine) {
  if (window == nullptr || msg == nullptr || routine == nullptr || errorCode != 0 || ended ||
      lines == nullptr) {
    return 0;
  }
  int32_t saved[sizeof kSavedSlots / sizeof kSavedSlots[0]];
  for (size_t i = 0; i < sizeof saved / sizeof saved[0]; ++i) saved[i] = constants[kSavedSlots[i]];
  uintptr_t savedWindow = eventWindow;
  bool dialog = platform::IsDialogObject(window);
  eventWindow = reinterpret_cast<uintptr_t>(window);
  WriteEventSlots(constants, msg, window, dialog, &eventWindow);
  constants[EV_WINDOW] = View(eventWindow);
  int32_t result = CallEventHandler(this, window, dialog, routine);
  for (size_t i = 0; i < sizeof saved / sizeof saved[0]; ++i) constants[kSavedSlots[i]] = saved[i];
  eventWindow = savedWindow;
  ShowDrawings();  // back to Windows, which may wait next
  return result;
}
