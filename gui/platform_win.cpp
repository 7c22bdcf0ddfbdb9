// The Windows side of the interpreter's platform interface.
#include <windows.h>

#include "framework/app.h"
#include "interp/containers.h"
#include "interp/platform.h"

namespace platform {

// Registers two classes through MFC and stores their names in the buffers: one for ordinary
// windows with a white background and a byte-aligned client area, one for frames with a
// byte-aligned window. The result is true only when both buffers hold a name.
bool RegisterWindowClasses(TextBuffer *windowClass, TextBuffer *frameClass) {
  HINSTANCE instance = AfxGetInstanceHandle();
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(101));
  const char *name = AfxRegisterWndClass(CS_DBLCLKS | CS_BYTEALIGNCLIENT, arrow,
                                         static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), icon);
  windowClass->Assign(name);
  name = AfxRegisterWndClass(CS_DBLCLKS | CS_BYTEALIGNWINDOW, arrow,
                             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1)), icon);
  frameClass->Assign(name);
  return windowClass->Text() != nullptr && frameClass->Text() != nullptr;
}

// Lets windows host OLE controls and loads the rich edit library, so rich edit controls can be
// created later in the run.
void PrepareRun() {
  AfxEnableControlContainer();
  AfxInitRichEdit();
}

void ReleaseConsole() { FreeConsole(); }

void ShowErrorReport(const char *text) { MessageBoxA(nullptr, text, "Error", MB_ICONERROR); }

int32_t ControlIdOf(uintptr_t window) { return GetDlgCtrlID(reinterpret_cast<HWND>(window)); }

// For WM_NOTIFY, lParam points at an NMHDR; zero gives false and leaves code and id untouched.
bool ReadNotifyHeader(intptr_t lParam, uint32_t *code, uintptr_t *id) {
  if (lParam == 0) return false;
  const NMHDR *header = reinterpret_cast<const NMHDR *>(lParam);
  *code = header->code;
  *id = header->idFrom;
  return true;
}

// The stack is one reservation: its allocation base is the end it grows towards.
uintptr_t StackLowEnd() {
  // Querying the address of a local variable describes the region that holds the current stack.
  // Its AllocationBase is the lowest address of the stack reservation; 0 means the query failed.
  MEMORY_BASIC_INFORMATION info = {};
  if (VirtualQuery(&info, &info, sizeof info) == 0) return 0;
  return reinterpret_cast<uintptr_t>(info.AllocationBase);
}

bool FormatDate(const char *picture, int year, int month, int day, int weekday, char *out,
                int size) {
  SYSTEMTIME date = {};
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = static_cast<WORD>(day);
  date.wDayOfWeek = static_cast<WORD>(weekday);
  // The picture is the format string; a zero return, such as when out's size characters cannot
  // hold the text and its terminator, gives false.
  return GetDateFormatA(0, 0, &date, picture, out, size) != 0;
}

}  // namespace platform
