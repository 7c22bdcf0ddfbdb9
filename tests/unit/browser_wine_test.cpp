// Browser windows with the system's browser control as Wine provides it (no HTML engine here:
// pages never finish loading, so nothing is rendered and no navigate-complete or document-complete
// event comes): the control is made in the window and sized with it, navigating to a local file
// runs the before-navigate routine with the file's URL, the routine cancels a navigation, the
// state queries answer, and 200 browser windows leave no handles behind.
#ifdef _WIN32
#include <gtest/gtest.h>

// clang-format off
#include <windows.h>
#include <exdisp.h>
// clang-format on

#include <fstream>
#include <string>

#include "controls/web_browser.h"
#include "framework/ole_site.h"
#include "tests/unit/window_helpers.h"

namespace {

class BrowserUnderWine : public ::testing::Test {
 protected:
  void SetUp() override { ::OleInitialize(nullptr); }
  void TearDown() override { ::OleUninitialize(); }
};

const char kProgram[] = R"(DEFINE w:WINDOW
DEFINE ok, befores:INT
DEFINE seen, name:STRING
ok = WINDOW_OPEN(w,0,0,320,240,256,0,"Browser",OnEvent)
END
OnEvent:
IF EV_MESSAGE = EVT_BEFORE_NAVIGATE
  befores = befores + 1
  seen = BROWSER_COMMAND(EV_WINDOW,12)
  IF INSTR(seen,"blocked") > 0 THEN BROWSER_COMMAND EV_WINDOW,9
END IF
RETURN 0
)";

// A file in the temporary folder; its Windows path.
std::string WriteTempFile(const char *name, const char *content) {
  char folder[MAX_PATH] = {};
  ::GetTempPathA(sizeof folder, folder);
  std::string path = std::string(folder) + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// The kernel handles of the process: GetProcessHandleCount, or, where that answers 0 (Wine),
// the handle values that name an open object.
int KernelHandleCount() {
  DWORD n = 0;
  if (::GetProcessHandleCount(::GetCurrentProcess(), &n) && n != 0) return static_cast<int>(n);
  int open = 0;
  for (uintptr_t value = 4; value < 0x10000; value += 4) {
    DWORD flags = 0;
    open += ::GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != 0;
  }
  return open;
}

int VisibleDialogsOfThisThread() {
  int n = 0;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND hwnd, LPARAM count) -> BOOL {
        char cls[16] = {};
        ::GetClassNameA(hwnd, cls, sizeof cls);
        if (::IsWindowVisible(hwnd) && lstrcmpA(cls, "#32770") == 0)
          ++*reinterpret_cast<int *>(count);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&n));
  return n;
}

// The URL the control itself says it is at.
std::string LocationUrl(CVantorWnd *wnd) {
  IWebBrowser2 *browser = nullptr;
  IUnknown *control = wnd->m_pBrowser->GetControlUnknown();
  if (control == nullptr ||
      FAILED(control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void **>(&browser)))) {
    return "<none>";
  }
  BSTR url = nullptr;
  browser->get_LocationURL(&url);
  std::string text = TextOfBstr(url);
  ::SysFreeString(url);
  browser->Release();
  return text;
}

TEST_F(BrowserUnderWine, TheControlIsMadeInTheWindowAndSizedWithIt) {
  TestVantor vm(Compiled(kProgram));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(ValueOf<int32_t>(vm, "ok"), 1);
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(wnd->m_pBrowser, nullptr);
  HWND host = wnd->m_pBrowser->m_hWnd;
  HWND control = ::GetWindow(host, GW_CHILD);  // the control's own window
  ASSERT_NE(control, nullptr);
  for (int width : {400, 250}) {
    ASSERT_TRUE(RunLine(vm, "SET_WINDOW_RECT w,0,0," + std::to_string(width) + ",300"));
    RECT client, hostRect, controlRect;
    ::GetClientRect(wnd->m_hWnd, &client);
    ::GetClientRect(host, &hostRect);
    ::GetClientRect(control, &controlRect);
    EXPECT_EQ(hostRect.right, client.right);
    EXPECT_EQ(hostRect.bottom, client.bottom);
    EXPECT_EQ(controlRect.right, client.right);
    EXPECT_EQ(controlRect.bottom, client.bottom);
  }
  // the state queries answer on a browser that has not been anywhere
  ASSERT_TRUE(RunLine(vm, "seen = STR(BROWSER_COMMAND(w,7)) + STR(BROWSER_COMMAND(w,8))"));
  EXPECT_EQ(TextOf(vm, "seen"), " 0 0");
  ASSERT_TRUE(RunLine(vm, "seen = BROWSER_COMMAND(w,6)"));  // no page: no title, no file name
  EXPECT_EQ(TextOf(vm, "seen"), "");
  ASSERT_TRUE(
      RunLine(vm, "seen = BROWSER_COMMAND(w,10) + BROWSER_COMMAND(w,11) + BROWSER_COMMAND(w,12)"));
  EXPECT_EQ(TextOf(vm, "seen"), "");
  // the commands that act: no error, and no dialog left waiting for an answer (printing included)
  for (int command : {1, 2, 3, 4, 5, 13}) {
    EXPECT_TRUE(RunLine(vm, "BROWSER_COMMAND w," + std::to_string(command))) << command;
  }
  EXPECT_EQ(VisibleDialogsOfThisThread(), 0);
}

// The control says where it is: a cancelled navigation leaves it where it was.
TEST_F(BrowserUnderWine, NavigatingToALocalFileRunsTheRoutineWhichMayCancel) {
  const std::string page = WriteTempFile("vantor_page.html", "<html><body>Page</body></html>");
  const std::string other = WriteTempFile("vantor_other.html", "<html><body>Other</body></html>");
  const std::string blocked = WriteTempFile("vantor_blocked.html", "<html><body>No</body></html>");
  TestVantor vm(Compiled(kProgram));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(wnd->m_pBrowser, nullptr);
  struct Step {
    const std::string &file;
    const std::string &location;  // where the control is afterwards
  };
  const Step steps[] = {{page, page}, {other, other}, {blocked, other}};
  int befores = 0;
  for (const Step &step : steps) {
    SCOPED_TRACE(step.file);
    ASSERT_TRUE(RunLine(vm, "BROWSER_COMMAND w,0,\"" + step.file + "\""));
    for (int i = 0; i < 20; ++i) HandleQueuedEvent(vm);  // whatever the control queued
    EXPECT_EQ(ValueOf<int32_t>(vm, "befores"), ++befores);
    EXPECT_EQ(TextOf(vm, "seen"), step.file);  // the URL, as the routine read it
    std::string location = LocationUrl(wnd);
    EXPECT_NE(location.find(step.location), std::string::npos) << location;
  }
  ASSERT_TRUE(RunLine(vm, "seen = STR(BROWSER_COMMAND(w,7))"));
  EXPECT_EQ(TextOf(vm, "seen"), " 0");  // nothing completed here, so no way back either
  EXPECT_EQ(vm.errorCode, 0);
}

// Browser windows opened, navigated and closed 200 times give back every window, GDI object,
// USER object and kernel handle.
TEST_F(BrowserUnderWine, TwoHundredBrowserWindowsLeaveNoHandlesBehind) {
  const std::string page = WriteTempFile("vantor_leak.html", "<html><body>Leak</body></html>");
  std::string loop = R"(DECLARE Once(n:INT)
DEFINE i:INT
FOR i = 1 TO COUNT
  Once i
NEXT i
END
Once:
  DEFINE w:WINDOW
  WINDOW_OPEN w,0,0,200,150,256,0,"Leak",E
  BROWSER_COMMAND w,0,"PAGE"
  EVENT_WAIT 1
  WINDOW_CLOSE w
  RETURN
E:
RETURN
)";
  loop.replace(loop.find("PAGE"), 4, page);
  RunLoopTimes(loop.c_str(), "3");  // what the first browsers load once for the process
  int gdi = GdiObjectCount();
  DWORD user = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
  int windows = ThreadWindowCount();
  int handles = KernelHandleCount();
  RunLoopTimes(loop.c_str(), "200");
  EXPECT_EQ(GdiObjectCount(), gdi);
  EXPECT_EQ(::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS), user);
  EXPECT_EQ(ThreadWindowCount(), windows);
  EXPECT_EQ(KernelHandleCount(), handles);
  EXPECT_EQ(COleControlSite::LiveObjects(), 0);
}

}  // namespace
#endif
