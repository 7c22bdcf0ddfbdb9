// Dialogs under Wine: built from their templates, shown modeless and modal, their controls and
// notifications, the cancel key, END inside a handler, errors, and no objects left behind.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <string>

#include "controls/color_control.h"
#include "gui/vantor_dlg.h"
#include "tests/unit/window_helpers.h"

namespace {

CVantorDlg *DialogOf(Vantor &vm, const char *variable) {
  return CVantorDlg::FromObject(ValueOf<uintptr_t>(vm, variable));
}

std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  ::GetClassNameA(hwnd, name, sizeof name);
  return name;
}

std::string TextOfWindow(HWND hwnd) {
  char text[256] = {};
  ::GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

const char kModeless[] = R"(DEFINE d:DIALOG
DEFINE inits, lastId, lastCode, events, closes, closeWindow:INT
DIALOG_CREATE d,40,30,320,200,0,0,"Form",OnDlg
CONTROL_ADD d,"E,Name,10,10,150,20,0,5","B,Go,10,40,80,25,0,6","C,Check,10,70,80,20,0,7","T,Label,100,40,80,20,0,8"
CONTROL_ADD d,"L,,170,10,100,60,0,9","M,,170,80,100,80,3,10","S,,10,100,150,16,0,11","R,One,10,130,80,20,0,12"
CONTROL_ADD d,"LV,,180,130,100,50,0,13","RE,Rich,10,160,120,30,0,14","SW,,0,0,0,0,0,15","E,Hidden,200,10,20,20,524288,16"
DIALOG_SHOW d
END
OnDlg:
events = events + 1
IF EV_MESSAGE = 272 THEN inits = inits + 1
IF EV_MESSAGE = EVT_CONTROL
  lastId = EV_CONTROL_ID
  lastCode = EV_NOTIFY_CODE
END IF
IF EV_MESSAGE = EVT_CLOSE_REQUEST
  closes = closes + 1
  closeWindow = EV_WINDOW
  DIALOG_CLOSE d
END IF
RETURN 0
)";

}  // namespace

// Every control kind of a dialog is made from the template, carries its title as its initial
// text, and is attached to an object of the colour family.
TEST(Dialogs, ModelessDialogMakesEveryControlKind) {
  TestVantor vm(Compiled(kModeless));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorDlg *dlg = DialogOf(vm, "d");
  ASSERT_NE(dlg, nullptr);
  HWND hwnd = dlg->m_hWnd;
  ASSERT_TRUE(::IsWindow(hwnd));
  EXPECT_TRUE(::IsWindowVisible(hwnd));
  EXPECT_EQ(TextOfWindow(hwnd), "Form");
  EXPECT_EQ(ValueOf<int32_t>(vm, "inits"), 1);
  EXPECT_EQ(vm.openWindows.Count(), 1);
  struct Expected {
    int id;
    const char *cls;
    const char *text;
    const CRuntimeClass *object;
  };
  const Expected controls[] = {
      {5, "Edit", "Name", RUNTIME_CLASS(CColorEdit)},
      {6, "Button", "Go", RUNTIME_CLASS(CColorButton)},
      {7, "Button", "Check", RUNTIME_CLASS(CColorButton)},
      {8, "Static", "Label", RUNTIME_CLASS(CColorStatic)},
      {9, "ListBox", "", RUNTIME_CLASS(CColorListBox)},
      {10, "ComboBox", "", RUNTIME_CLASS(CColorComboBox)},
      {11, "ScrollBar", "", RUNTIME_CLASS(CColorScrollBar)},
      {12, "Button", "One", RUNTIME_CLASS(CColorButton)},
      {13, "SysListView32", "", RUNTIME_CLASS(CColorListView)},
      {14, "RichEdit", "Rich", RUNTIME_CLASS(CColorRichEdit)},
      {15, "msctls_statusbar32", "", RUNTIME_CLASS(CColorStatus)},
  };
  for (const Expected &e : controls) {
    SCOPED_TRACE(e.id);
    HWND control = ::GetDlgItem(hwnd, e.id + 2024);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(lstrcmpiA(ClassOf(control).c_str(), e.cls), 0) << ClassOf(control);
    if (e.id != 15) {
      EXPECT_EQ(TextOfWindow(control), e.text);
    }
    CWnd *object = CWnd::FromHandlePermanent(control);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(e.object));
    EXPECT_TRUE(::IsWindowVisible(control));
  }
  // push buttons paint themselves; check boxes and radio buttons stay system-drawn
  auto type = [&](int id) {
    return ::GetWindowLongA(::GetDlgItem(hwnd, id + 2024), GWL_STYLE) & BS_TYPEMASK;
  };
  EXPECT_EQ(type(6), BS_OWNERDRAW);
  EXPECT_EQ(type(7), BS_AUTOCHECKBOX);
  EXPECT_EQ(type(12), BS_AUTORADIOBUTTON);
  HWND hidden = ::GetDlgItem(hwnd, 16 + 2024);
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(::IsWindowVisible(hidden));
  EXPECT_EQ(::GetWindowLongA(hidden, GWL_STYLE) & 0x80000, 0);
}

// Notifications name the control by the program's identifier; the cancel key asks the program
// to close (the event names no window), and the handler's DIALOG_CLOSE closes it.
TEST(Dialogs, NotificationsAndTheCancelKey) {
  TestVantor vm(Compiled(kModeless));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorDlg *dlg = DialogOf(vm, "d");
  ASSERT_NE(dlg, nullptr);
  HWND hwnd = dlg->m_hWnd;
  ::SendMessageA(::GetDlgItem(hwnd, 6 + 2024), BM_CLICK, 0, 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "lastId"), 6);
  EXPECT_EQ(ValueOf<int32_t>(vm, "lastCode"), BN_CLICKED);
  ::SetWindowTextA(::GetDlgItem(hwnd, 5 + 2024), "typed");
  EXPECT_EQ(ValueOf<int32_t>(vm, "lastId"), 5);
  EXPECT_EQ(ValueOf<int32_t>(vm, "lastCode"), EN_CHANGE);
  // Enter does nothing to a modeless dialog
  ::SendMessageA(hwnd, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(::IsWindow(hwnd));
  EXPECT_EQ(ValueOf<int32_t>(vm, "closes"), 0);
  vm.constants[EV_WINDOW] = 77;
  ::SendMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "closes"), 1);
  EXPECT_EQ(ValueOf<int32_t>(vm, "closeWindow"), 0);
  EXPECT_EQ(vm.constants[EV_WINDOW], 77);
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(vm.openWindows.Count(), 0);
  EXPECT_EQ(vm.errorCode, 0);
  EXPECT_EQ(DialogOf(vm, "d"), dlg);  // the object stays with its variable, ready to show again
  EXPECT_TRUE(dlg->m_bModeless);
  EXPECT_EQ(dlg->m_pTemplate->m_hTemplate, nullptr);
}

// Ended from its handler with 3000, a modal dialog reports 976; shown again it reports again.
TEST(Dialogs, ModalDialogEndsWithTheHandlersValue) {
  const char *kModal = R"(DEFINE d:DIALOG
DEFINE first, second, inits:INT
DIALOG_CREATE d,0,0,200,100,0,0,"Modal",OnModal
CONTROL_ADD d,"B,OK,10,10,60,20,0,1"
first = DIALOG_RUN_MODAL(d)
second = DIALOG_RUN_MODAL(d)
END
OnModal:
IF EV_MESSAGE = 272
  inits = inits + 1
  IF inits = 1 THEN DIALOG_CLOSE d,3000
  IF inits = 2 THEN DIALOG_CLOSE d,7
END IF
RETURN 0
)";
  TestVantor vm(Compiled(kModal));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(ValueOf<int32_t>(vm, "first"), 976);
  EXPECT_EQ(ValueOf<int32_t>(vm, "second"), 7);
  EXPECT_EQ(ValueOf<int32_t>(vm, "inits"), 2);
  CVantorDlg *dlg = DialogOf(vm, "d");
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->m_hWnd, nullptr);
  EXPECT_EQ(dlg->m_pTemplate->m_hTemplate, nullptr);
}

// Shown modeless and closed, a dialog then runs modally: its handler's DIALOG_CLOSE ends the
// modal run with the value, as Enter and Esc would end it.
TEST(Dialogs, ClosedModelessDialogRunsModally) {
  const char *kAgain = R"(DEFINE d:DIALOG
DEFINE result, inits:INT
DIALOG_CREATE d,0,0,200,100,0,0,"Again",OnDialog
DIALOG_SHOW d
DIALOG_CLOSE d
result = DIALOG_RUN_MODAL(d)
END
OnDialog:
IF EV_MESSAGE = 272
  inits = inits + 1
  IF inits = 2 THEN DIALOG_CLOSE d,7
END IF
RETURN 0
)";
  TestVantor vm(Compiled(kAgain));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(ValueOf<int32_t>(vm, "inits"), 2);
  EXPECT_EQ(ValueOf<int32_t>(vm, "result"), 7);
  CVantorDlg *dlg = DialogOf(vm, "d");
  ASSERT_NE(dlg, nullptr);
  EXPECT_FALSE(dlg->m_bModeless);
  EXPECT_EQ(dlg->m_hWnd, nullptr);
}

// A program that says END in a handler ends: a modal dialog's and a window's handler (the
// window paints itself in its handler, so the first paint ends it); the
// lines after the statement that was waiting never run, and nothing is reported.
TEST(Dialogs, EndInsideHandlersEndsTheProgram) {
  const char *kDialogEnd = R"(DEFINE d:DIALOG
DEFINE result, after:INT
DIALOG_CREATE d,0,0,200,100,0,0,"Modal",OnModal
result = DIALOG_RUN_MODAL(d)
after = 1
END
OnModal:
IF EV_MESSAGE = 272 THEN END
RETURN 0
)";
  const char *kWindowEnd = R"(DEFINE w:WINDOW
DEFINE waits, after:INT
WINDOW_OPEN w,0,0,100,100,16,0,"End",OnWin
WHILE waits < 100000
  EVENT_WAIT
  waits = waits + 1
WEND
after = 1
END
OnWin:
IF EV_MESSAGE = 15 THEN END
RETURN 0
)";
  for (const char *source : {kWindowEnd, kDialogEnd}) {
    SCOPED_TRACE(source);
    TestVantor vm(Compiled(source));
    ASSERT_TRUE(vm.InitAndRun()) << vm.report;
    EXPECT_EQ(vm.reports, 0);
    EXPECT_EQ(ValueOf<int32_t>(vm, "after"), 0);
    EXPECT_EQ(ValueOf<int32_t>(vm, "result"), 0);
    EXPECT_LT(ValueOf<int32_t>(vm, "waits"), 100000);
    // no event reaches the program after its END
    CVantorWnd *wnd = WindowOf(vm, "w");
    if (wnd != nullptr) {
      EXPECT_EQ(vm.RunEventRoutine(wnd, nullptr, "OnWin"), 0);
    }
  }
}

// Misuse gets its error on its line; controls of earlier strings stay.
TEST(Dialogs, ControlStringAndDialogErrors) {
  struct Case {
    const char *statement;
    int code;
  };
  const Case cases[] = {
      {"CONTROL_ADD d,\"B,OK,10,10,60,20,0,0\"", E_CONTROL_ID_ZERO},
      {"CONTROL_ADD d,\"B,OK,10,10,60,20,0,1\",\"E,,10,40,60,20,0,1\"", E_DUPLICATE_CONTROL_ID},
      {"CONTROL_ADD w,\"B,OK,10,10,60,20,0,0\"", E_CONTROL_ID_ZERO},
      {"CONTROL_ADD w,\"B,OK,10,10,60,20,0,4\",\"T,X,1,1,5,5,0,4\"", E_DUPLICATE_CONTROL_ID},
      {"CONTROL_ADD d,\"Q,OK,10,10,60,20,0,1\"", E_SYNTAX},
      {"CONTROL_ADD d,\",OK,10,10,60,20,0,1\"", E_SYNTAX},
      {"CONTROL_ADD d,\"B,OK,10,10,60,20\"", E_SYNTAX},
      {"CONTROL_ADD d,\"B OK 10\"", E_SYNTAX},
      {"CONTROL_ADD d,\"B,OK\"", E_SYNTAX},
      {"CONTROL_ADD d,\"B,OK,10,10,60,20,0,1/0\"", E_DIVISION_BY_ZERO},
      {"CONTROL_ADD closed,\"B,OK,10,10,60,20,0,1\"", E_NULL_WINDOW},
      {"CONTROL_ADD nothing,\"B,OK,10,10,60,20,0,1\"", E_NULL_WINDOW},
      {"DIALOG_CREATE d,0,0,10,10,0,0,\"Again\",Ev", E_WINDOW_ALREADY_OPEN},
      {"DIALOG_CREATE n,0,0,10,10,0,0,\"Wrong\",Ev", E_TYPE_MISMATCH},
      {"DIALOG_CREATE e,0,0,10,10,0,0,\"NoRoutine\",n", E_TYPE_MISMATCH},
      {"DIALOG_CREATE e,0,0,10,10,0,0,\"Few\"", E_ARG_COUNT},
      {"DIALOG_SHOW nothing", E_NULL_WINDOW},
      {"DIALOG_SHOW w", E_ARG_COUNT},  // a window where the dialog should be: not readable
      {"n = DIALOG_RUN_MODAL(w)", E_ARG_COUNT},
      {"DIALOG_CLOSE w", E_TYPE_MISMATCH},
      {"DIALOG_CLOSE d,1,2", E_ARG_COUNT},
      {"DIALOG_CLOSE d", E_ARG_COUNT},  // a dialog that is not modeless needs the value
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.statement);
    std::string source =
        std::string("DEFINE d, e, nothing:DIALOG\nDEFINE w, closed:WINDOW\nDEFINE n:INT\n") +
        "DIALOG_CREATE d,0,0,200,100,0,0,\"D\",Ev\n" + "WINDOW_OPEN w,0,0,200,100,0,0,\"W\",Ev\n" +
        "WINDOW_OPEN closed,0,0,200,100,0,0,\"C\",Ev\nWINDOW_CLOSE closed\n" + c.statement +
        "\nEND\nEv:\nRETURN\n";
    TestVantor vm(Compiled(source));
    vm.InitAndRun();
    EXPECT_EQ(vm.errorCode, c.code);
    EXPECT_NE(vm.report.find("Line number: 8\n"), std::string::npos) << vm.report;
  }
}

// A control is placed in a window with its title only where a window shows one, and a string
// that fails leaves the controls of the strings before it.
TEST(Dialogs, WindowControlsAndPartialFailure) {
  const char *kWindow = R"(DEFINE w:WINDOW
WINDOW_OPEN w,0,0,300,200,0,0,"W",E
CONTROL_ADD w,"E,Name,10,10,100,20,0,5","B,Push,10,40,60,20,0,6","T,Static,10,70,60,20,0,7","B,Bad,10,10,60,20,0,0"
END
E:
RETURN
)";
  TestVantor vm(Compiled(kWindow));
  EXPECT_FALSE(vm.InitAndRun());
  EXPECT_EQ(vm.errorCode, E_CONTROL_ID_ZERO);
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  HWND edit = ::GetDlgItem(wnd->m_hWnd, 2029);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(TextOfWindow(edit), "");
  EXPECT_EQ(::GetWindowLongA(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
  EXPECT_EQ(TextOfWindow(::GetDlgItem(wnd->m_hWnd, 2030)), "Push");
  EXPECT_EQ(TextOfWindow(::GetDlgItem(wnd->m_hWnd, 2031)), "Static");
  EXPECT_EQ(::GetWindowLongA(::GetDlgItem(wnd->m_hWnd, 2030), GWL_STYLE) & BS_TYPEMASK,
            BS_OWNERDRAW);
  EXPECT_EQ(wnd->m_controls.GetCount(), 3);
}

// Dialogs created, shown and closed 200 times give back every window, GDI object and kernel
// handle (the counts are exact: what each dialog lost would show 200 times).
TEST(Dialogs, ManyDialogsLeaveNoObjectsBehind) {
  const char *kLoop = R"(DECLARE Once(n:INT)
DEFINE i:INT
FOR i = 1 TO COUNT
  Once i
NEXT i
END
Once:
  DEFINE d:DIALOG
  DIALOG_CREATE d,0,0,200,100,0,0,"Leak",E
  CONTROL_ADD d,"B,OK,10,10,60,20,0,1","E,Text,10,40,100,20,0,2","L,,120,10,60,60,0,3","RE,R,10,70,60,20,0,4"
  DIALOG_SHOW d
  DIALOG_CLOSE d
  RETURN
E:
RETURN
)";
  RunLoopTimes(kLoop, "2");  // what the first dialog creates once for the process
  int gdi = GdiObjectCount();
  int windows = ThreadWindowCount();
  DWORD handles = 0;
  ::GetProcessHandleCount(::GetCurrentProcess(), &handles);
  RunLoopTimes(kLoop, "200");
  EXPECT_EQ(GdiObjectCount(), gdi);
  EXPECT_EQ(ThreadWindowCount(), windows);
  DWORD after = 0;
  ::GetProcessHandleCount(::GetCurrentProcess(), &after);
  EXPECT_EQ(after, handles);
}

// A modal dialog is a live window wherever its value leaves the engine: library routines get
// its handle, alone and in a record, from its first message on; so does a number it is
// assigned to, SEND_MESSAGE and the window data. The Esc key it posts itself ends it (its
// IDCANCEL command comes as a menu pick). The record is the 64-bit
// TRACKMOUSEEVENT, 24 bytes with the handle at offset 8.
TEST(Dialogs, ModalDialogHandsItsHandleToLibraryRoutines) {
  const char *kModal = R"(TYPE Tracking
DEFINE size:UINT
DEFINE flags:UINT
DEFINE d:DIALOG
DEFINE hover:UINT
END TYPE
DEFINE t:Tracking
DEFINE ended, atInit, atCancel, root, asNumber, length, marker, kept, tracked, posted:INT
DECLARE "user32.dll", Alive|IsWindow(h:DIALOG), INT
DECLARE "user32.dll", Post|PostMessageA(h:DIALOG, m:INT, w:INT, l:INT), INT
DECLARE "user32.dll", TopOf|GetAncestor(h:DIALOG, how:INT), INT
DECLARE "user32.dll", UserData|GetWindowLongA(h:DIALOG, i:INT), INT
DECLARE "user32.dll", Track|TrackMouseEvent(r:Tracking), INT
DIALOG_CREATE t.d,0,0,200,100,0,0,"Modal",OnModal
ended = DIALOG_RUN_MODAL(t.d)
END
OnModal:
IF EV_MESSAGE = 272
  atInit = Alive(t.d)
  root = TopOf(t.d, 2)
  asNumber = t.d
  length = SEND_MESSAGE(t.d, 14, 0, 0)
  marker = 4711
  SET_WINDOW_DATA t.d, marker
  kept = UserData(t.d, -21)
  t.size = 24
  t.flags = 2
  tracked = Track(t)
  IF atInit = 1 THEN posted = Post(t.d, 256, 27, 0)
  IF posted = 0 THEN DIALOG_CLOSE t.d, 99
END IF
IF EV_MESSAGE = EVT_MENU_PICK THEN atCancel = Alive(t.d)
RETURN 0
)";
  TestVantor vm(Compiled(kModal));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  struct Expected {
    const char *variable;
    int32_t value;
  };
  const Expected values[] = {
      {"posted", 1}, {"ended", IDCANCEL}, {"atInit", 1},  {"atCancel", 1},
      {"length", 5}, {"kept", 4711},      {"tracked", 1},
  };
  for (const Expected &e : values)
    EXPECT_EQ(ValueOf<int32_t>(vm, e.variable), e.value) << e.variable;
  EXPECT_NE(ValueOf<int32_t>(vm, "root"), 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "asNumber"), ValueOf<int32_t>(vm, "root"));
}

// The program's text reaches the dialog in its code page, Windows-1252: the euro sign of a
// UTF-8 source and CHR(128) both show as the euro sign, in the title and in a control.
TEST(Dialogs, TitleAndControlTextsInTheProgramsCodePage) {
  const char *kEuro =
      "DEFINE d:DIALOG\n"
      "DEFINE t:STRING\n"
      "t = \"x\" + CHR(128)\n"
      "DIALOG_CREATE d,0,0,200,100,0,0,t,E\n"
      "CONTROL_ADD d,\"T,5 \xE2\x82\xAC \xC5\xB8\xC3\xA9,10,10,100,20,0,1\"\n"
      "DIALOG_SHOW d\n"
      "END\n"
      "E:\n"
      "RETURN 0\n";
  TestVantor vm(Compiled(kEuro));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorDlg *dlg = DialogOf(vm, "d");
  ASSERT_NE(dlg, nullptr);
  wchar_t text[64] = {};
  ::GetWindowTextW(dlg->m_hWnd, text, 64);
  EXPECT_EQ(std::wstring(text), L"x\u20AC");
  ::GetWindowTextW(::GetDlgItem(dlg->m_hWnd, 1 + 2024), text, 64);
  EXPECT_EQ(std::wstring(text), L"5 \u20AC \u0178\u00E9");
}

// A modal dialog's routine that fails at every message, from the first the dialog gets while
// it is made, ends the dialog and the run with its error.
TEST(Dialogs, ModalDialogWhoseRoutineAlwaysFailsEnds) {
  const char *kFailing = R"(DEFINE d:DIALOG
DEFINE ended, check:INT
DIALOG_CREATE d,0,0,200,100,0,0,"Failing",OnModal
ended = DIALOG_RUN_MODAL(d)
END
OnModal:
check = 1 / 0
RETURN 0
)";
  TestVantor vm(Compiled(kFailing));
  EXPECT_FALSE(vm.InitAndRun());
  EXPECT_EQ(vm.errorCode, E_DIVISION_BY_ZERO);
  EXPECT_NE(vm.report.find("Line number: 7\n"), std::string::npos) << vm.report;
  CVantorDlg *dlg = DialogOf(vm, "d");
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->m_hWnd, nullptr);
}
#endif
