// The console statements on a real console: the screen buffer read back after clearing,
// positioning and colouring, and the key poll that never waits.
#include <gtest/gtest.h>

#include "tests/unit/test_vantor.h"

#ifdef _WIN32
#include <windows.h>

namespace {

// The character and attribute cells at row and column (0-based) of the process's console.
std::string ScreenText(int row, int column, size_t length, WORD *attribute) {
  HANDLE out = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
  std::string text(length, '\0');
  DWORD n = 0;
  COORD at = {static_cast<SHORT>(column), static_cast<SHORT>(row)};
  ReadConsoleOutputCharacterA(out, &text[0], static_cast<DWORD>(length), at, &n);
  ReadConsoleOutputAttribute(out, attribute, 1, at, &n);
  CloseHandle(out);
  return text;
}

}  // namespace

TEST(ConsoleWin, ClsLocateColorAndPrintReachTheScreenBuffer) {
  // a console of the test's own, not the pipe ctest gave it
  FreeConsole();
  SetStdHandle(STD_OUTPUT_HANDLE, nullptr);
  SetStdHandle(STD_INPUT_HANDLE, nullptr);
  TestVantor vm(Image({Op(OP_OPEN_CONSOLE), Op(OP_PRINT) + " \"first\"", Op(OP_CLS),
                       "k$ = " + Op(OP_INKEY) + "()", Op(OP_LOCATE) + " 3,5", Op(OP_COLOR) + " 14,1",
                       Op(OP_PRINT) + " \"Vantor\",", Op(OP_COLOR) + " ,1", Op(OP_PRINT) + " \"!\","}));
  vm.captureConsole = false;
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  WORD attribute = 0;
  EXPECT_EQ(ScreenText(2, 4, 6, &attribute), "Vantor");
  EXPECT_EQ(attribute, 0x1E);  // yellow on blue
  EXPECT_EQ(ScreenText(2, 10, 1, &attribute), "!");
  EXPECT_EQ(attribute, 0x10);  // an empty foreground with background 1
  EXPECT_EQ(ScreenText(0, 0, 5, &attribute), "     ");  // cleared
  EXPECT_EQ(TextOf(vm, "k$"), "");  // no key: the empty string at once
}
#endif

TEST(Console, ArgumentCounts) {
  struct {
    std::string line;
    int code;
  } cases[] = {
      {Op(OP_OPEN_CONSOLE) + " 1", E_ARG_COUNT}, {Op(OP_CLOSE_CONSOLE) + " 1", E_ARG_COUNT},
      {Op(OP_CLS) + " 1", E_ARG_COUNT},          {Op(OP_LOCATE) + " 1", E_ARG_COUNT},
      {Op(OP_COLOR), E_ARG_COUNT},               {Op(OP_COLOR) + " 1,2,3", E_ARG_COUNT},
      {"k$ = " + Op(OP_INKEY) + "(1,2)", E_SYNTAX}, {Op(OP_LOCATE) + " \"a\",1", E_NOT_NUMERIC},
  };
  for (const auto &c : cases) {
    TestVantor vm(Image({c.line}));
    EXPECT_FALSE(vm.InitAndRun()) << c.line;
    EXPECT_EQ(vm.errorCode, c.code) << c.line;
  }
}
