// CONTROL_COMMAND on list views, status bars and tool bars, and CREATE_TOOLBAR, under Wine:
// what the program does is read back through the Windows API.
#ifdef _WIN32
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <commctrl.h>
// clang-format on
#include <gtest/gtest.h>

#include <string>

#include "controls/color_control.h"
#include "tests/unit/window_helpers.h"

namespace {

// The program builds three columns and deletes the third, then inserts "alpha" at 0, "beta" at 1
// and "between" at 1, so the rows read alpha, between, beta. Sub-command 5 writes column-1 cells
// and 6 reads one back, so cell (2,1) is "7 KB". Sub-command 14 finds "between" at row 1 but
// returns -1 for "betw", so it matches whole texts only. Deleting row 0 with sub-command 2 drops
// the count from 3 to 2.
const char kListView[] = R"(DEFINE w:WINDOW
DEFINE cell, heading, missingHeading:STRING
DEFINE selectedCount, width, isSelected, notSelected, found, notFound, top, count, after:INT
WINDOW_OPEN w,0,0,400,300,0,0,"Views",Ev
CONTROL_ADD w,"LV,,10,10,360,200,1,7"
CONTROL_COMMAND w,7,4,0,"Name"
CONTROL_COMMAND w,7,4,1,"Size"
CONTROL_COMMAND w,7,4,2,"Gone"
CONTROL_COMMAND w,7,1,2
CONTROL_COMMAND w,7,3,0,"alpha"
CONTROL_COMMAND w,7,3,1,"beta"
CONTROL_COMMAND w,7,3,1,"between"
CONTROL_COMMAND w,7,5,0,1,"12 KB"
CONTROL_COMMAND w,7,5,2,1,"7 KB"
cell = CONTROL_COMMAND(w,7,6,2,1)
CONTROL_COMMAND w,7,12,2
selectedCount = CONTROL_COMMAND(w,7,7)
isSelected = CONTROL_COMMAND(w,7,13,2)
notSelected = CONTROL_COMMAND(w,7,13,0)
found = CONTROL_COMMAND(w,7,14,"between")
notFound = CONTROL_COMMAND(w,7,14,"betw")
CONTROL_COMMAND w,7,8,1,"Size in bytes"
heading = CONTROL_COMMAND(w,7,9,1)
missingHeading = CONTROL_COMMAND(w,7,9,5)
CONTROL_COMMAND w,7,10,0,123
width = CONTROL_COMMAND(w,7,11,0)
top = CONTROL_COMMAND(w,7,15)
count = CONTROL_COMMAND(w,7,16)
CONTROL_COMMAND w,7,2,0
after = CONTROL_COMMAND(w,7,16)
END
Ev:
RETURN 0
)";

// Reads one cell through LVM_GETITEMTEXTA into a 64-byte buffer; subItem 0 is the row's own text,
// and a longer text comes back cut to fit the buffer.
std::string ItemText(HWND list, int item, int subItem) {
  char text[64] = {};
  LVITEMA record = {};
  record.iSubItem = subItem;
  record.pszText = text;
  record.cchTextMax = sizeof text;
  ::SendMessageA(list, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&record));
  return text;
}

// Pixel width of a text in the list view's font, used to derive the width a renamed column is
// given.
int StringWidth(HWND list, const char *text) {
  return static_cast<int>(
      ::SendMessageA(list, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text)));
}

}  // namespace

TEST(ControlCommand, ListViewItemsColumnsAndSelection) {
  TestVantor vm(Compiled(kListView));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  // A control's window identifier is the program's identifier plus 2024, so 7 becomes 2031.
  HWND list = ::GetDlgItem(WindowOf(vm, "w")->m_hWnd, 7 + 2024);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(TextOf(vm, "cell"), "7 KB");
  EXPECT_EQ(ValueOf<int32_t>(vm, "selectedCount"), 1);
  EXPECT_EQ(ValueOf<int32_t>(vm, "isSelected"), 1);
  EXPECT_EQ(ValueOf<int32_t>(vm, "notSelected"), 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "found"), 1);
  EXPECT_EQ(ValueOf<int32_t>(vm, "notFound"), -1);
  EXPECT_EQ(TextOf(vm, "heading"), "Size in bytes");
  EXPECT_EQ(TextOf(vm, "missingHeading"), "");
  EXPECT_EQ(ValueOf<int32_t>(vm, "width"), 123);
  EXPECT_EQ(ValueOf<int32_t>(vm, "top"), 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "count"), 3);
  // The count is read once before the deletion of row 0 and once after it: 3, then 2.
  EXPECT_EQ(ValueOf<int32_t>(vm, "after"), 2);
  // after the first item went: between (selected), beta with its size
  EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(ItemText(list, 0, 0), "between");
  EXPECT_EQ(ItemText(list, 1, 0), "beta");
  EXPECT_EQ(ItemText(list, 1, 1), "7 KB");
  // Row 1 is now beta, which sub-command 12 selected while it was row 2; deleting row 0 moved it
  // up together with its selected state.
  EXPECT_EQ(::SendMessageA(list, LVM_GETITEMSTATE, 1, LVIS_SELECTED), LVIS_SELECTED);
  // two columns are left; the renamed one is as wide as its heading and "XX"
  HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
  // The column "Gone", removed by sub-command 1, no longer appears among the header's items.
  EXPECT_EQ(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 2);
  // Sub-command 10 set only column 0; column 1 keeps the width that its rename gave it.
  EXPECT_EQ(::SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0), 123);
  EXPECT_EQ(::SendMessageA(list, LVM_GETCOLUMNWIDTH, 1, 0),
            StringWidth(list, "Size in bytes") + StringWidth(list, "XX"));
}

// Bar 8 gets three parts with right edges 100, 250 and -1, the last reaching the bar's end, and
// texts in parts 0 and 2. Bar 9 is first asked for 200 parts with a two-element array, then for 2
// parts with the plain number 17 in place of an array; that second call runs without error and
// changes nothing.
TEST(ControlCommand, StatusBarPartsAndTexts) {
  TestVantor vm(Compiled(R"(DEFINE w:WINDOW
DEFINE edges[3], short[2]:INT
WINDOW_OPEN w,0,0,400,300,0,0,"Bar",Ev
CONTROL_ADD w,"SW,,0,0,0,0,0,8","SW,,0,0,0,0,0,9"
edges[0] = 100
edges[1] = 250
edges[2] = -1
CONTROL_COMMAND w,8,0,3,edges
CONTROL_COMMAND w,8,1,0,"Ready"
CONTROL_COMMAND w,8,1,2,"Line 1"
CONTROL_COMMAND w,8,2
short[0] = 50
short[1] = -1
CONTROL_COMMAND w,9,0,200,short
CONTROL_COMMAND w,9,0,2,17
END
Ev:
RETURN 0
)"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  HWND hwnd = WindowOf(vm, "w")->m_hWnd;
  HWND bar = ::GetDlgItem(hwnd, 8 + 2024);
  int edges[8] = {};
  // SB_GETPARTS returns the part count and copies at most 8 right edges into the array.
  ASSERT_EQ(::SendMessageA(bar, SB_GETPARTS, 8, reinterpret_cast<LPARAM>(edges)), 3);
  EXPECT_EQ(edges[0], 100);
  EXPECT_EQ(edges[1], 250);
  EXPECT_EQ(edges[2], -1);
  char text[32] = {};
  ::SendMessageA(bar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Ready");
  ::SendMessageA(bar, SB_GETTEXTA, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Line 1");
  // a part count beyond the array is cut where the array ends; a number is no array
  HWND second = ::GetDlgItem(hwnd, 9 + 2024);
  // 200 parts were asked for, but the array holds 2, so the bar has 2. The edges still reading 50
  // and -1 show that the call with 17 left them alone.
  ASSERT_EQ(::SendMessageA(second, SB_GETPARTS, 8, reinterpret_cast<LPARAM>(edges)), 2);
  EXPECT_EQ(edges[0], 50);
  EXPECT_EQ(edges[1], -1);
}

// A bitmap of two 16 x 15 images, left red and right blue, owned by the test.
HBITMAP TwoImages() {
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 32, 15, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void *bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  uint32_t *pixels = static_cast<uint32_t *>(bits);
  // Index i covers 15 rows of 32 pixels. Columns 0 to 15 form image 0 and columns 16 to 31 form
  // image 1. In a 32-bit BI_RGB pixel, 0xFF0000 is red and 0x0000FF is blue.
  for (int i = 0; i < 32 * 15; ++i) pixels[i] = (i % 32) < 16 ? 0xFF0000 : 0x0000FF;
  return bitmap;
}

TEST(ControlCommand, CreateToolbarFromIdsAndAHandleThenDriveIt) {
  HBITMAP images = TwoImages();
  ASSERT_NE(images, nullptr);
  // The identifiers 101, 0 and 102 make a button, a separator and a button. The low part 3 of the
  // last argument shows up below as the CCS_BOTTOM style. Sub-commands then disable 102, give 101
  // style 2 (TBSTYLE_CHECK), add texts in three calls, set a tooltip and set a 40 by 36 button
  // size.
  std::string source = R"(DEFINE w:WINDOW
DEFINE ids[3]:INT
DEFINE made, checked, width, height:INT
WINDOW_OPEN w,0,0,400,300,0,0,"Tools",Ev
ids[0] = 101
ids[1] = 0
ids[2] = 102
made = CREATE_TOOLBAR(w,HANDLE,5,ids,65536 + 3)
CONTROL_COMMAND w,5,3,102,0
CONTROL_COMMAND w,5,5,101,2
CONTROL_COMMAND w,5,4,"Open|Save"
CONTROL_COMMAND w,5,4,"Cut|Copy|"
CONTROL_COMMAND w,5,4,""
CONTROL_COMMAND w,5,9,101,"Opens a file"
CONTROL_COMMAND w,5,2,40,36
width = CONTROL_COMMAND(w,5,7)
height = CONTROL_COMMAND(w,5,8)
CONTROL_COMMAND w,5,0
checked = CONTROL_COMMAND(w,5,6,101)
END
Ev:
RETURN 0
)";
  // "HANDLE" is six characters long; it is replaced with the bitmap's handle written as a decimal
  // number, so the program passes the test's own bitmap.
  source.replace(source.find("HANDLE"), 6, std::to_string(reinterpret_cast<uintptr_t>(images)));
  TestVantor vm(Compiled(source));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(ValueOf<int32_t>(vm, "made"), 1);
  HWND hwnd = WindowOf(vm, "w")->m_hWnd;
  HWND bar = ::GetDlgItem(hwnd, 5 + 2024);
  ASSERT_NE(bar, nullptr);
  char name[32] = {};
  ::GetClassNameA(bar, name, sizeof name);
  EXPECT_STREQ(name, "ToolbarWindow32");
  // 101 with image 0, a separator 8 wide, 102 with image 1
  ASSERT_EQ(::SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 3);
  TBBUTTON b[3] = {};
  for (int i = 0; i < 3; ++i) ::SendMessageA(bar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&b[i]));
  // Toolbar command identifiers carry the same 2024 offset. Images are counted over buttons alone,
  // so 102 gets image 1 even though it is the third entry.
  EXPECT_EQ(b[0].idCommand, 101 + 2024);
  EXPECT_EQ(b[0].iBitmap, 0);
  EXPECT_TRUE(b[1].fsStyle & TBSTYLE_SEP);
  // For a separator, iBitmap holds its width rather than an image index.
  EXPECT_EQ(b[1].iBitmap, 8);
  EXPECT_EQ(b[2].idCommand, 102 + 2024);
  EXPECT_EQ(b[2].iBitmap, 1);
  // docked at the bottom of the client area
  EXPECT_EQ(::GetWindowLongA(bar, GWL_STYLE) & 3, CCS_BOTTOM);
  RECT client, r;
  ::GetClientRect(hwnd, &client);
  ::GetWindowRect(bar, &r);
  ::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT *>(&r), 2);
  EXPECT_GT(r.top, client.bottom / 2);
  EXPECT_LE(client.bottom - r.bottom, 4);  // the bar's own edge
  // states, style, texts (two joined by "|", also with one more at the end), tooltip, sizes
  EXPECT_FALSE(::SendMessageA(bar, TB_ISBUTTONENABLED, 102 + 2024, 0));
  EXPECT_TRUE(::SendMessageA(bar, TB_ISBUTTONENABLED, 101 + 2024, 0));
  TBBUTTONINFOA info = {};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_STYLE;
  ::SendMessageA(bar, TB_GETBUTTONINFOA, 101 + 2024, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.fsStyle, TBSTYLE_CHECK);
  char text[16] = {};
  // The three text calls give indexes 0 Open, 1 Save, 2 Cut and 3 Copy. The return value 4 is the
  // length of "Copy".
  EXPECT_EQ(::SendMessageA(bar, TB_GETSTRINGA, MAKEWPARAM(sizeof text, 3),
                           reinterpret_cast<LPARAM>(text)),
            4);
  EXPECT_STREQ(text, "Copy");
  // Index 4 does not exist, so neither the trailing "|" nor the empty text added an empty string.
  EXPECT_EQ(::SendMessageA(bar, TB_GETSTRINGA, MAKEWPARAM(sizeof text, 4),
                           reinterpret_cast<LPARAM>(text)),
            -1);
  // The tooltip is kept by the bar's CColorToolbar object, keyed by the program's identifier 101
  // without the offset.
  auto *object = static_cast<CColorToolbar *>(CWnd::FromHandlePermanent(bar));
  ASSERT_NE(object, nullptr);
  EXPECT_STREQ(object->ToolTipText(101), "Opens a file");
  LRESULT size = ::SendMessageA(bar, TB_GETBUTTONSIZE, 0, 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "width"), LOWORD(size));
  EXPECT_EQ(ValueOf<int32_t>(vm, "height"), HIWORD(size));
  EXPECT_EQ(LOWORD(size), 40);
  // The value was read before any check was made, so it is 0. Checking the button through the API
  // makes the same expression read 1.
  EXPECT_EQ(ValueOf<int32_t>(vm, "checked"), 0);
  ::SendMessageA(bar, TB_CHECKBUTTON, 101 + 2024, TRUE);
  // RunLine runs one more statement in the finished program's state, so this read sees the check
  // made just above.
  ASSERT_TRUE(RunLine(vm, "checked = CONTROL_COMMAND(w,5,6,101)"));
  EXPECT_EQ(ValueOf<int32_t>(vm, "checked"), 1);
  // Cleanup ends the bar. GetObjectA still describing the bitmap afterwards shows that the bar did
  // not delete a handle it was given.
  vm.Cleanup();
  // the handle stays the program's: the bar's end leaves it alive
  BITMAP described;
  EXPECT_EQ(::GetObjectA(images, sizeof described, &described), static_cast<int>(sizeof described));
  ::DeleteObject(images);
}

// Each case runs in a fresh program with a check box (3), a list box (4), an edit (6), a list view
// (7), a status bar (8) and a rich edit (9). Sub-commands past a control's table, negative rows
// and columns and unknown indexes all run with code 0. A missing control, a wrong class, too few
// arguments and wrong argument types fail. CREATE_TOOLBAR on a window that was never opened also
// gives 0.
TEST(ControlCommand, ErrorsAndSubCommandsBeyondTheTables) {
  struct Case {
    const char *statement;
    int code;
  };
  const Case cases[] = {
      {"CONTROL_COMMAND w,7", E_ARG_COUNT},
      {"CONTROL_COMMAND none,7,0", E_NULL_WINDOW},
      {"CONTROL_COMMAND w,99,0", E_CONTROL_NOT_FOUND},
      {"CONTROL_COMMAND w,3,0", E_WRONG_CONTROL_CLASS},
      {"CONTROL_COMMAND w,4,0", E_WRONG_CONTROL_CLASS},
      {"CONTROL_COMMAND w,7,17", 0},
      {"CONTROL_COMMAND w,7,-1", 0},
      {"CONTROL_COMMAND w,7,100000", 0},
      {"CONTROL_COMMAND w,8,3", 0},
      {"CONTROL_COMMAND w,6,20", 0},
      {"CONTROL_COMMAND w,9,39", 0},
      {"CONTROL_COMMAND w,7,3,0", E_ARG_COUNT},
      {"CONTROL_COMMAND w,7,3,\"x\",\"y\"", E_NOT_NUMERIC},
      {"CONTROL_COMMAND w,7,1,-5", 0},
      {"CONTROL_COMMAND w,7,2,99", 0},
      {"s = CONTROL_COMMAND(w,7,6,-3,-4)", 0},
      {"CONTROL_COMMAND w,7,12,12345", 0},
      {"CONTROL_COMMAND w,8,0,3,2.5", E_NOT_INTEGER},
      {"CONTROL_COMMAND w,8,1,-3,\"x\"", 0},
      {"s = CONTROL_COMMAND(w,6,8,-1)", 0},
      {"s = CONTROL_COMMAND(w,6,8,99)", 0},
      {"n = CONTROL_COMMAND(w,6,15,-7)", 0},
      {"s = CONTROL_COMMAND(w,9,11,99)", 0},
      {"n = CONTROL_COMMAND(w,9,5,\"\",-5,0)", 0},
      {"CONTROL_COMMAND w,9,30,-300,-200", 0},
      {"CONTROL_COMMAND w,9,15,50,-9", 0},
      {"CONTROL_COMMAND w,9,25,\"A very long face name that no font has, longer than "
       "thirty-one\",-4,1,-1",
       0},
      {"n = CREATE_TOOLBAR(w,1,5,7)", E_ARG_COUNT},
      {"n = CREATE_TOOLBAR(w,w,5,ids)", E_ARG_COUNT},
      {"n = CREATE_TOOLBAR(w,1,5,floats)", E_ARG_COUNT},
      {"n = CREATE_TOOLBAR(none,1,5,ids)", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.statement);
    // Four DEFINE lines, WINDOW_OPEN and CONTROL_ADD come first, so the statement is the program's
    // seventh line, where every failing case must report.
    std::string source = std::string(
                             "DEFINE w, none:WINDOW\nDEFINE n, ids[2]:INT\nDEFINE s:STRING\n"
                             "DEFINE floats[2]:FLOAT\nWINDOW_OPEN w,0,0,300,200,0,0,\"W\",Ev\n"
                             "CONTROL_ADD w,\"C,Box,1,1,9,9,0,3\",\"L,,1,1,9,9,0,4\","
                             "\"E,,1,30,9,9,0,6\",\"LV,,1,1,50,50,0,7\",\"SW,,0,0,0,0,0,8\","
                             "\"RE,,1,1,50,50,0,9\"\n") +
                         c.statement + "\nEND\nEv:\nRETURN\n";
    TestVantor vm(Compiled(source));
    // The result is ignored because cases expecting 0 succeed and the others fail; errorCode tells
    // them apart.
    vm.InitAndRun();
    EXPECT_EQ(vm.errorCode, c.code) << vm.report;
    if (c.code != 0) {
      EXPECT_NE(vm.report.find("Line number: 7\n"), std::string::npos) << vm.report;
    }
  }
}
#endif
