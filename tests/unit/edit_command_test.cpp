// CONTROL_COMMAND on edits and rich edits under Wine: lines, the selection, limits, searching,
// formats read back with the control's own messages, and text streamed through STRING and
// FILE variables.
#ifdef _WIN32
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <richedit.h>
// clang-format on
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/unit/window_helpers.h"

namespace {

const char kEdit[] = R"(DEFINE w:WINDOW
DEFINE third, empty, limit, lines, modified, start, finish, lineOf, length, canUndo:INT
DEFINE line3, line2:STRING
WINDOW_OPEN w,0,0,400,300,0,0,"Edit",Ev
CONTROL_ADD w,"E,,10,10,300,200,4,6"
SET_CONTROL_TEXT w,6,"first line" + CHR(13) + CHR(10) + CHR(13) + CHR(10) + "abc" + CHR(13) + CHR(10) + "last"
line3 = "a text longer than the line"
line3 = CONTROL_COMMAND(w,6,8,2)
line2 = CONTROL_COMMAND(w,6,8,1)
lines = CONTROL_COMMAND(w,6,9)
CONTROL_COMMAND w,6,6,500
limit = CONTROL_COMMAND(w,6,7)
CONTROL_COMMAND w,6,11,0
CONTROL_COMMAND w,6,12,2,5
CONTROL_COMMAND w,6,13,start,finish
lineOf = CONTROL_COMMAND(w,6,14,15)
length = CONTROL_COMMAND(w,6,15,15)
CONTROL_COMMAND w,6,17,"FIR"
modified = CONTROL_COMMAND(w,6,10)
canUndo = CONTROL_COMMAND(w,6,0)
CONTROL_COMMAND w,6,18,7,9
CONTROL_COMMAND w,6,13,5,finish
END
Ev:
RETURN 0
)";

}  // namespace

TEST(EditCommand, LinesSelectionLimitsAndMargins) {
  TestVantor vm(Compiled(kEdit));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  HWND edit = ::GetDlgItem(WindowOf(vm, "w")->m_hWnd, 6 + 2024);
  EXPECT_EQ(TextOf(vm, "line3"), "abc");
  EXPECT_EQ(TextOf(vm, "line2"), "");
  EXPECT_EQ(ValueOf<int32_t>(vm, "lines"), 4);
  EXPECT_EQ(ValueOf<int32_t>(vm, "limit"), 500);
  EXPECT_EQ(::SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 500);
  EXPECT_EQ(ValueOf<int32_t>(vm, "start"), 2);
  EXPECT_EQ(ValueOf<int32_t>(vm, "finish"), 5);
  EXPECT_EQ(ValueOf<int32_t>(vm, "lineOf"), 2);
  EXPECT_EQ(ValueOf<int32_t>(vm, "length"), 3);
  EXPECT_EQ(ValueOf<int32_t>(vm, "modified"), 1);
  EXPECT_EQ(ValueOf<int32_t>(vm, "canUndo"), 1);
  char text[64] = {};
  ::GetWindowTextA(edit, text, sizeof text);
  EXPECT_EQ(std::string(text, 12), "fiFIR line\r\n");
  LRESULT margins = ::SendMessageA(edit, EM_GETMARGINS, 0, 0);
  EXPECT_EQ(LOWORD(margins), 7);
  EXPECT_EQ(HIWORD(margins), 9);
  // undo takes the replacement back; a literal where a variable belongs changes nothing
  ASSERT_TRUE(RunLine(vm, "CONTROL_COMMAND w,6,19"));
  ::GetWindowTextA(edit, text, sizeof text);
  EXPECT_EQ(std::string(text, 10), "first line");
  EXPECT_EQ(ValueOf<int32_t>(vm, "finish"), 5);
}

namespace {

const char kRich[] = R"(DEFINE w:WINDOW
DEFINE exact, anyCase, missing, mask, total, lineCount, saved, loaded, rtf, bad:INT
DEFINE small, line1, selected, back:STRING
DEFINE rich[4000]:ISTRING
WINDOW_OPEN w,0,0,500,400,0,0,"Rich",Ev
CONTROL_ADD w,"RE,,10,10,460,300,4,9"
CONTROL_COMMAND w,9,24,"Hello world" + CHR(13) + "the World is round"
exact = CONTROL_COMMAND(w,9,5,"world",0,0)
anyCase = CONTROL_COMMAND(w,9,5,"world",7,1)
missing = CONTROL_COMMAND(w,9,5,"world",7,0)
CONTROL_COMMAND w,9,7,1
mask = CONTROL_COMMAND(w,9,6)
total = CONTROL_COMMAND(w,9,18)
lineCount = CONTROL_COMMAND(w,9,12)
line1 = CONTROL_COMMAND(w,9,11,1)
CONTROL_COMMAND w,9,15,6,11
selected = CONTROL_COMMAND(w,9,17)
CONTROL_COMMAND w,9,27,"Arial",14,1,17
CONTROL_COMMAND w,9,28,255
CONTROL_COMMAND w,9,36,3
CONTROL_COMMAND w,9,30,300,200
CONTROL_COMMAND w,9,29,5,6
saved = CONTROL_COMMAND(w,9,33,small,0)
rtf = CONTROL_COMMAND(w,9,33,rich,1)
back = "loaded" + CHR(13) + "again"
END
Ev:
RETURN 0
)";

}  // namespace

TEST(RichEditCommand, SearchFormatsRectangleAndStreams) {
  TestVantor vm(Compiled(kRich));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  HWND hwnd = WindowOf(vm, "w")->m_hWnd;
  HWND rich = ::GetDlgItem(hwnd, 9 + 2024);
  EXPECT_EQ(ValueOf<int32_t>(vm, "exact"), 6);
  EXPECT_EQ(ValueOf<int32_t>(vm, "anyCase"), 16);
  EXPECT_EQ(ValueOf<int32_t>(vm, "missing"), -1);
  EXPECT_EQ(ValueOf<int32_t>(vm, "mask"), 1);
  EXPECT_EQ(ValueOf<int32_t>(vm, "lineCount"), 2);
  EXPECT_EQ(TextOf(vm, "line1").rfind("the World is round", 0), 0u);  // and its line end
  EXPECT_EQ(TextOf(vm, "selected"), "world");
  EXPECT_EQ(ValueOf<int32_t>(vm, "saved"), 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "rtf"), 0);
  EXPECT_EQ(TextOf(vm, "rich").rfind("{\\rtf", 0), 0u) << TextOf(vm, "rich");
  EXPECT_NE(TextOf(vm, "rich").find("Hello"), std::string::npos);
  EXPECT_EQ(TextOf(vm, "small").rfind("Hello world", 0), 0u);
  // the selection of the formats: bold Arial of 14 points, italic, underlined, red, centred
  CHARFORMATA format = {};
  format.cbSize = sizeof format;
  ::SendMessageA(rich, EM_EXSETSEL, 0,
                 reinterpret_cast<LPARAM>(&(const CHARRANGE &)CHARRANGE{6, 11}));
  ::SendMessageA(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  EXPECT_STREQ(format.szFaceName, "Arial");
  EXPECT_EQ(format.yHeight, 14 * 20);
  EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT),
            static_cast<DWORD>(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE));
  EXPECT_EQ(format.crTextColor, RGB(255, 0, 0));
  PARAFORMAT paragraph = {};
  paragraph.cbSize = sizeof paragraph;
  ::SendMessageA(rich, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph));
  EXPECT_EQ(paragraph.wAlignment, PFA_CENTER);
  RECT r = {};
  ::SendMessageA(rich, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 200);
  // loading replaces the text with the STRING's, up to its end
  ASSERT_TRUE(RunLine(vm, "loaded = CONTROL_COMMAND(w,9,34,back,0)"));
  EXPECT_EQ(ValueOf<int32_t>(vm, "loaded"), 0);
  char text[64] = {};
  ::GetWindowTextA(rich, text, sizeof text);
  EXPECT_EQ(std::string(text).substr(0, 6), "loaded");
  EXPECT_NE(std::string(text).find("again"), std::string::npos);
}

// Scrolling takes lines before characters; cut and paste go through the clipboard; a raised
// selection keeps its offset.
TEST(RichEditCommand, ScrollClipboardAndOffset) {
  TestVantor vm(Compiled(R"(DEFINE w:WINDOW
DEFINE i, top:INT
DEFINE cut, text:STRING
WINDOW_OPEN w,0,0,300,200,0,0,"Rich",Ev
CONTROL_ADD w,"RE,,1,1,200,100,2097220,9"
FOR i = 1 TO 40
  CONTROL_COMMAND w,9,24,"line" + CHR(13)
NEXT i
CONTROL_COMMAND w,9,15,0,0
CONTROL_COMMAND w,9,22,5,0
top = CONTROL_COMMAND(w,9,8)
CONTROL_COMMAND w,9,15,0,4
CONTROL_COMMAND w,9,1
cut = CONTROL_COMMAND(w,9,11,0)
CONTROL_COMMAND w,9,15,0,0
CONTROL_COMMAND w,9,23
CONTROL_COMMAND w,9,23
text = CONTROL_COMMAND(w,9,11,0)
CONTROL_COMMAND w,9,15,0,3
CONTROL_COMMAND w,9,37,60
END
Ev:
RETURN 0
)"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  HWND rich = ::GetDlgItem(WindowOf(vm, "w")->m_hWnd, 9 + 2024);
  EXPECT_EQ(ValueOf<int32_t>(vm, "top"), 5);
  EXPECT_EQ(TextOf(vm, "cut").find("line"), std::string::npos) << TextOf(vm, "cut");
  EXPECT_EQ(TextOf(vm, "text").rfind("lineline", 0), 0u) << TextOf(vm, "text");  // pasted twice
  CHARFORMATA format = {};
  format.cbSize = sizeof format;
  ::SendMessageA(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(format.yOffset, 60);
}

// A STRING of capacity 255 keeps the first 254 characters of a longer text.
TEST(RichEditCommand, SavingIntoAStringStopsAtItsCapacity) {
  TestVantor vm(Compiled(R"(DEFINE w:WINDOW
DEFINE s:STRING
DEFINE result, length:INT
WINDOW_OPEN w,0,0,300,200,0,0,"Rich",Ev
CONTROL_ADD w,"RE,,1,1,200,100,4,9"
FOR i = 1 TO 100
  CONTROL_COMMAND w,9,24,"xxxxxxxxxx"
NEXT i
s = "old text"
result = CONTROL_COMMAND(w,9,33,s,0)
length = LEN(s)
END
Ev:
RETURN 0
)"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(ValueOf<int32_t>(vm, "length"), 254);
  EXPECT_EQ(TextOf(vm, "s"), std::string(254, 'x'));
}

std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A 1 MB text from a FILE: loaded, searched, a range made bold and blue, saved to a FILE and a
// STRING. A FILE is read and written as text, so the control holds, and the STRING receives,
// line ends as the C library gives them ("\n"); the FILE written gets the original back.
TEST(RichEditCommand, MegabyteFileLoadedSearchedFormattedAndSaved) {
  const std::string in = "rich_in.tmp", out = "rich_out.tmp";
  std::string original;
  for (int i = 0; original.size() < (1u << 20); ++i) {
    original += "line " + std::to_string(i) + " of the text, with some words to search\r\n";
  }
  original += "needle at the very end";
  { std::ofstream(in, std::ios::binary) << original; }
  TestVantor vm(Compiled(R"(DEFINE w:WINDOW
DEFINE f, g:FILE
DEFINE status, loaded, found, saved, total:INT
DEFINE copy[2000000]:ISTRING
WINDOW_OPEN w,0,0,500,400,0,0,"Rich",Ev
CONTROL_ADD w,"RE,,1,1,400,300,4,9"
CONTROL_COMMAND w,9,9,4000000
status = OPEN_FILE(f, "rich_in.tmp", "R")
END
Ev:
RETURN 0
)"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  auto begin = std::chrono::steady_clock::now();
  ASSERT_TRUE(RunLine(vm, "loaded = CONTROL_COMMAND(w,9,34,f,0)"));
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  printf("1 MB loaded from a FILE in %.3f s\n", seconds);
  EXPECT_LT(seconds, 5.0);  // the control's own insertion takes nearly all of it
  for (const char *line :
       {"CLOSE_FILE f", "total = CONTROL_COMMAND(w,9,18)",
        "found = CONTROL_COMMAND(w,9,5,\"NEEDLE\",0,1)", "CONTROL_COMMAND w,9,15,found,found + 6",
        "CONTROL_COMMAND w,9,27,\"Arial\",12,1,0", "CONTROL_COMMAND w,9,28,16711680",
        "status = OPEN_FILE(g, \"rich_out.tmp\", \"W\")", "saved = CONTROL_COMMAND(w,9,33,g,0)",
        "CLOSE_FILE g", "saved = saved + CONTROL_COMMAND(w,9,33,copy,0)"}) {
    ASSERT_TRUE(RunLine(vm, line)) << line;
  }
  EXPECT_EQ(ValueOf<int32_t>(vm, "loaded"), 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "saved"), 0);
  std::string asText = original;
  for (size_t at; (at = asText.find("\r\n")) != std::string::npos;) asText.erase(at, 1);
  EXPECT_EQ(ValueOf<int32_t>(vm, "total"), static_cast<int32_t>(asText.size()));
  int32_t found = ValueOf<int32_t>(vm, "found");
  EXPECT_EQ(found, static_cast<int32_t>(asText.find("needle")));
  HWND rich = ::GetDlgItem(WindowOf(vm, "w")->m_hWnd, 9 + 2024);
  CHARRANGE range = {found, found + 6};
  ::SendMessageA(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  char word[16] = {};
  ::SendMessageA(rich, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(word));
  EXPECT_STREQ(word, "needle");
  CHARFORMATA format = {};
  format.cbSize = sizeof format;
  ::SendMessageA(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  EXPECT_TRUE(format.dwEffects & CFE_BOLD);
  EXPECT_EQ(format.crTextColor, RGB(0, 0, 255));
  EXPECT_TRUE(ReadFile(out) == original) << "the FILE written differs from the one read";
  EXPECT_TRUE(TextOf(vm, "copy") == asText) << "the STRING differs from the text";
  remove(in.c_str());
  remove(out.c_str());
}

// Streams to what is not a STRING or FILE variable are type mismatches; a FILE that is not
// open makes the stream fail with the control's error 1, and nothing is written or read.
TEST(RichEditCommand, StreamTargetsThatCannotTakeText) {
  struct Case {
    const char *statement;
    int code;
    int result;
  };
  const Case cases[] = {
      {"n = CONTROL_COMMAND(w,9,33,\"text\",0)", E_TYPE_MISMATCH, 0},
      {"n = CONTROL_COMMAND(w,9,34,n,0)", E_TYPE_MISMATCH, 0},
      {"n = CONTROL_COMMAND(w,9,33,b,0)", E_TYPE_MISMATCH, 0},
      {"n = CONTROL_COMMAND(w,9,33,closed,0)", 0, 1},
      {"n = CONTROL_COMMAND(w,9,34,closed,0)", 0, 1},
      {"n = CONTROL_COMMAND(w,9,33,s,0)", 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.statement);
    std::string source =
        std::string(
            "DEFINE w:WINDOW\nDEFINE n:INT\nDEFINE closed:FILE\nDEFINE b:BFILE\n"
            "DEFINE s:STRING\nWINDOW_OPEN w,0,0,300,200,0,0,\"W\",Ev\n"
            "CONTROL_ADD w,\"RE,,1,1,50,50,0,9\"\nCONTROL_COMMAND w,9,24,\"text\"\n") +
        c.statement + "\nEND\nEv:\nRETURN\n";
    // a STRING parameter left unbound has no storage
    if (std::string(c.statement).find("unbound") != std::string::npos) {
      source =
          "DEFINE w:WINDOW\nDEFINE n:INT\nWINDOW_OPEN w,0,0,300,200,0,0,\"W\",Ev\n"
          "CONTROL_ADD w,\"RE,,1,1,50,50,0,9\"\nLoad\nEND\nLoad:\nSUB unbound:STRING\n" +
          std::string(c.statement) + "\nRETURN\nEv:\nRETURN\n";
    }
    TestVantor vm(Compiled(source));
    vm.InitAndRun();
    EXPECT_EQ(vm.errorCode, c.code) << vm.report;
    if (c.code == 0) {
      EXPECT_EQ(ValueOf<int32_t>(vm, "n"), c.result);
    }
  }
}
#endif

#ifdef _WIN32
namespace {

// Dialogs that come up while a statement runs: their titles and owners, each cancelled.
struct DialogsSeen {
  std::string titles;  // once a dialog: it is activated again while it closes
  HWND last = nullptr;
  HWND owner = nullptr;
};
DialogsSeen *g_seen = nullptr;

LRESULT CALLBACK CancelDialogs(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && g_seen != nullptr) {
    HWND dialog = reinterpret_cast<HWND>(wParam);
    char cls[16] = {}, title[64] = {};
    ::GetClassNameA(dialog, cls, sizeof cls);
    if (strcmp(cls, "#32770") == 0 && dialog != g_seen->last) {
      g_seen->last = dialog;
      ::GetWindowTextA(dialog, title, sizeof title);
      g_seen->titles += std::string(title) + ";";
      g_seen->owner = ::GetWindow(dialog, GW_OWNER);
      ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// Printing asks for the printer first; cancelled, it prints nothing and is no error. The
// dialog is the window's, and no printer is needed to show it.
TEST(RichEditCommand, PrintingCancelledInItsDialogPrintsNothing) {
  TestVantor vm(Compiled(R"(DEFINE w:WINDOW
WINDOW_OPEN w,0,0,300,200,0,0,"Rich",Ev
CONTROL_ADD w,"RE,,1,1,200,100,4,9"
CONTROL_COMMAND w,9,24,"to be printed"
END
Ev:
RETURN 0
)"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  DialogsSeen seen;
  g_seen = &seen;
  HHOOK hook = ::SetWindowsHookExA(WH_CBT, CancelDialogs, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  bool ok = RunLine(vm, "CONTROL_COMMAND w,9,38,1440");
  ::UnhookWindowsHookEx(hook);
  g_seen = nullptr;
  EXPECT_TRUE(ok) << vm.report;
  EXPECT_EQ(vm.errorCode, 0);
  // without a printer the system says so first, in a box of the same title
  EXPECT_TRUE(seen.titles == "Print;" || seen.titles == "Print;Print;") << seen.titles;
  EXPECT_EQ(seen.owner, WindowOf(vm, "w")->m_hWnd);
}
#endif
