// Menus under Wine: the menu trees item strings build, read back through the Windows API;
// malformed strings change no menu; the menu statements; picks reach the handler.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <string>

#include "gui/vantor_dlg.h"
#include "tests/unit/window_helpers.h"

namespace {

// A menu as text: entries separated by commas, a pop-up's entries in brackets, a command's
// program id after '#', then 'g' when greyed and 'c' when checked; a separator is '-'.
std::string Describe(HMENU menu) {
  // Reads each item by position, recursing into pop-ups, so a nested tree comes back as one string
  // that the cases compare in full.
  std::string out;
  int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ",";
    char text[512] = {};
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    // 512 bytes hold the 200-character text that one case builds.
    info.cch = sizeof text;
    ::GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    if (info.fType & MFT_SEPARATOR) {
      out += "-";
      continue;
    }
    out += text;
    if (info.hSubMenu != nullptr) {
      out += "[" + Describe(info.hSubMenu) + "]";
    } else {
      // Command ids come back as wID minus 2024. A program id of 2 is wID 2026, the same offset
      // PicksAndErrors adds to the WM_COMMAND it sends.
      out += "#" + std::to_string(static_cast<int>(info.wID) - 2024);
    }
    if (info.fState & MFS_GRAYED) out += "g";
    if (info.fState & MFS_CHECKED) out += "c";
  }
  return out;
}

std::string Program(const std::string &statements) {
  return "DEFINE w:WINDOW\nDEFINE d:DIALOG\nDEFINE k, picked, pickWindow, result:INT\nk = 8\n"
         "WINDOW_OPEN w,0,0,300,200,0,0,\"Menus\",Ev\n" +
         statements +
         "\nEND\nEv:\nIF EV_MESSAGE = EVT_MENU_PICK\n  picked = EV_MENU_ID\n  pickWindow = "
         "EV_WINDOW\nEND IF\nRETURN 0\n";
}

}  // namespace

TEST(Menus, ItemStringsBuildTheirTrees) {
  const std::string longText(200, 'x');
  struct Case {
    std::string items;
    std::string tree;
  };
  // "^" closes one open pop-up, and with none open it does nothing. An "I" at the top becomes a
  // command on the bar. Flags 1 grey an item and 8 check it. With k = 8, "(k),k+1" gives checked
  // id 9. No items leave an empty bar that still exists.
  const Case cases[] = {
      {"\"T,&File,0,0\",\"I,&Open\tCtrl+O,0,1\",\"I,-,0,0\",\"I,E&xit,0,2\"",
       "&File[&Open\tCtrl+O#1,-,E&xit#2]"},
      {"\"T,A,0,0\",\"S,Sub,0,0\",\"I,X,0,5\",\"^I,Y,0,6\"", "A[Sub[X#5],Y#6]"},
      {"\"T,A,0,0\",\"S,S1,0,0\",\"S,S2,0,0\",\"I,X,0,1\",\"^I,Y,0,2\",\"^I,Z,0,3\"",
       "A[S1[S2[X#1],Y#2],Z#3]"},
      {"\"I,Top,0,9\",\"T,B,0,0\",\"I,Z,1,3\",\"I,C,8,4\"", "Top#9,B[Z#3g,C#4c]"},
      {"\"T,A,0,0\",\"^I,X,0,1\",\"T,B,0,0\",\"I,Y,0,2\"",
       "A[X#1],B[Y#2]"},  // "^" with nothing open
      {"\"T,A,0,0\",\"I,,0,1\"", "A[#1]"},
      {"\"T,A,0,0\",\"I,X,(k),k+1\"", "A[X#9c]"},
      {"\"T,A,0,0\",\"I," + longText + ",0,7\"", "A[" + longText + "#7]"},
      {"", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.items);
    // The comma is dropped for the empty case, so the statement is "MENU_BAR w" alone.
    std::string statement = "MENU_BAR w" + std::string(c.items.empty() ? "" : ",") + c.items;
    TestVantor vm(Compiled(Program(statement)));
    ASSERT_TRUE(vm.InitAndRun()) << vm.report;
    CVantorWnd *wnd = WindowOf(vm, "w");
    ASSERT_NE(wnd, nullptr);
    HMENU bar = ::GetMenu(wnd->m_hWnd);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Describe(bar), c.tree);
  }
}

// A malformed string anywhere leaves the window's menu as it was.
TEST(Menus, MalformedStringsChangeNoMenu) {
  for (const char *bad :
       {"\"T,&File,0\"", "\"t,&File,0,0\"", "\"X,a,0,0\"", "\"T,NoComma\"", "\"I,a,0,(1/0)\""}) {
    SCOPED_TRACE(bad);
    std::string statements =
        std::string("MENU_BAR w,\"T,Old,0,0\",\"I,Kept,0,1\"\nMENU_BAR w,\"T,New,0,0\",") + bad;
    TestVantor vm(Compiled(Program(statements)));
    EXPECT_FALSE(vm.InitAndRun());
    EXPECT_EQ(vm.errorCode,
              std::string(bad).find("1/0") != std::string::npos ? E_DIVISION_BY_ZERO : E_SYNTAX);
    EXPECT_NE(vm.report.find("Line number: 7\n"), std::string::npos) << vm.report;
    CVantorWnd *wnd = WindowOf(vm, "w");
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(Describe(::GetMenu(wnd->m_hWnd)), "Old[Kept#1]");
  }
}

// The statements that change a bar afterwards, each read back through the Windows API.
TEST(Menus, MenuCommandsChangeTheBar) {
  struct Case {
    const char *statements;
    const char *tree;
  };
  // Positions count pop-ups on the bar: 1 is Help before the insert. ENABLE and CHECK take a
  // program id. A position of -3 appends into File, as 0 does. Position 9 names no pop-up, so the
  // append and the remove change nothing and raise no error, and neither does loading an unknown
  // menu.
  const Case cases[] = {
      {"MENU_INSERT w,1,\"T,Edit,0,0\",\"I,Cut,0,5\"",
       "File[Open#1,Exit#2],Edit[Cut#5],Help[About#3]"},
      {"ENABLE_MENU_POPUP w,1,0", "File[Open#1,Exit#2],Help[About#3]g"},
      {"ENABLE_MENU_ITEM w,2,0\nCHECK_MENU_ITEM w,3,1", "File[Open#1,Exit#2g],Help[About#3c]"},
      {"ENABLE_MENU_ITEM w,2,0\nENABLE_MENU_ITEM w,2,1\nCHECK_MENU_ITEM w,3,0",
       "File[Open#1,Exit#2],Help[About#3]"},
      {"APPEND_MENU_ITEM w,-3,\"Save\",0,4\nAPPEND_MENU_ITEM w,0,\"-\",0,0",
       "File[Open#1,Exit#2,Save#4,-],Help[About#3]"},
      {"REMOVE_MENU_ITEM w,0,1", "File[Exit#2],Help[About#3]"},
      {"REMOVE_MENU_ITEM w,0,0", "Help[About#3]"},
      {"APPEND_MENU_ITEM w,9,\"Nowhere\",0,4\nREMOVE_MENU_ITEM w,9,1",
       "File[Open#1,Exit#2],Help[About#3]"},
      {"k = MENU_LOAD(w,\"NOSUCHMENU\")", "File[Open#1,Exit#2],Help[About#3]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.statements);
    std::string statements =
        std::string(
            "MENU_BAR "
            "w,\"T,File,0,0\",\"I,Open,0,1\",\"I,Exit,0,2\",\"T,Help,0,0\",\"I,About,0,3\"\n") +
        c.statements;
    TestVantor vm(Compiled(Program(statements)));
    ASSERT_TRUE(vm.InitAndRun()) << vm.report;
    CVantorWnd *wnd = WindowOf(vm, "w");
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(Describe(::GetMenu(wnd->m_hWnd)), c.tree);
  }
}

// A bar that replaces another destroys it, as the window destroys only the bar it has.
TEST(Menus, ReplacedBarIsDestroyed) {
  // RunLine runs one more statement after the program ends, and the bar's old handle must then
  // fail IsMenu.
  TestVantor vm(Compiled(Program("MENU_BAR w,\"T,File,0,0\",\"I,Open,0,1\"")));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  HMENU first = ::GetMenu(wnd->m_hWnd);
  ASSERT_TRUE(RunLine(vm, "MENU_BAR w,\"T,Edit,0,0\",\"I,Cut,0,5\""));
  EXPECT_FALSE(::IsMenu(first));
  EXPECT_EQ(Describe(::GetMenu(wnd->m_hWnd)), "Edit[Cut#5]");
}

// A pick (the command the menu sends) reaches the handler with the program id, in a window
// and in a dialog; errors of the statements.
TEST(Menus, PicksAndErrors) {
  // The dialog gets a bar of its own, so a pick in either window must reach Ev.
  TestVantor vm(Compiled(
      Program("MENU_BAR w,\"T,File,0,0\",\"I,Exit,0,2\"\nDIALOG_CREATE d,0,0,200,100,0,0,\"D\",Ev\n"
              "DIALOG_SHOW d\nMENU_BAR d,\"T,Tools,0,0\",\"I,Run,0,40\"")));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  CVantorDlg *dlg = CVantorDlg::FromObject(ValueOf<uintptr_t>(vm, "d"));
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(dlg, nullptr);
  ::SendMessageA(wnd->m_hWnd, WM_COMMAND, 2 + 2024, 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "picked"), 2);
  // EV_WINDOW holds the window object's address, compared after the same cut to 32 bits.
  EXPECT_EQ(ValueOf<int32_t>(vm, "pickWindow"),
            static_cast<int32_t>(reinterpret_cast<uintptr_t>(wnd)));
  EXPECT_EQ(Describe(::GetMenu(dlg->m_hWnd)), "Tools[Run#40]");
  ::SendMessageA(dlg->m_hWnd, WM_COMMAND, 40 + 2024, 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "picked"), 40);
  EXPECT_EQ(vm.constants[EV_MENU_ID], 40);  // the last pick stays

  struct Case {
    const char *statement;
    int code;
  };
  const Case errors[] = {
      {"ENABLE_MENU_ITEM w,2", E_ARG_COUNT},
      {"CHECK_MENU_ITEM nothing,2,1", E_NULL_WINDOW},
      {"POPUP_MENU w,0,0,\"t,a,0,0\"", E_SYNTAX},
      {"k = MENU_LOAD(w,d)", E_ARG_COUNT},
  };
  for (const Case &c : errors) {
    SCOPED_TRACE(c.statement);
    // nothing is defined but never opened, so CHECK_MENU_ITEM on it fails with E_NULL_WINDOW.
    TestVantor bad(Compiled("DEFINE nothing:WINDOW\n" + Program(c.statement)));
    EXPECT_FALSE(bad.InitAndRun());
    EXPECT_EQ(bad.errorCode, c.code);
  }
}
#endif
