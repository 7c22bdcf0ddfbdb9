// System services in-process: argument counts and types in every build; on Windows the key
// state, the shell's answer and sounds; in the host build the services it cannot offer fail.
#include <gtest/gtest.h>

#include "tests/unit/compiled.h"
#include "tests/unit/test_vantor.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

struct Outcome {
  const char *line;
  int code;  // 0: runs
};

int ErrorOf(const std::string &source) {
  TestVantor vm(Compiled(source + "\n"));
  vm.InitAndRun();
  return vm.errorCode;
}

const Outcome kPortable[] = {
    {"SHELL_OPEN", 56},
    {"k = KEY_STATE()", 56},
    {"k = KEY_STATE(1, 2)", 56},
    {"k = MESSAGE_BOX(0, \"t\")", 56},
    {"PLAY_SOUND \"\"", 56},
    {"PLAY_SOUND 5,0", 14},
    {"DEF_CONST \"a\"", 56},
    {"s = PROGRAM_FOLDER(1)", 56},
    {"k = ZERO(1)", 1},
    {"k = LOAD_RESOURCE(\"a\", 10)", 56},
    {"DEFINE c:CHAR\nk = LOAD_RESOURCE(c, 10, k)", 14},
    {"k = LOAD_RESOURCE(\"NOTHING\", 10, k)", 0},
    {"FREE_LIBRARY", 56},
};

}  // namespace

TEST(System, ArgumentCountsAndTypes) {
  for (const Outcome &o : kPortable) {
    SCOPED_TRACE(o.line);
    EXPECT_EQ(ErrorOf(std::string("DEFINE k:INT\n") + o.line), o.code);
  }
}

TEST(System, ProgramFolderIsTheFolderTheEngineWasGiven) {
  TestVantor vm(Compiled("s$ = PROGRAM_FOLDER()\n"));
  ASSERT_TRUE(vm.Init());
  vm.programFolder.Assign("C:\\apps\\demo\\");
  ASSERT_TRUE(vm.Run()) << vm.report;
  EXPECT_EQ(TextOf(vm, "s$"), "C:\\apps\\demo\\");
}

#ifdef _WIN32

const Outcome kWindows[] = {
    {"k = SHELL_OPEN(\"Z:\\\\no\\\\such\\\\document.txt\")\ncheck = 1 / (k = 1)", 0},
    {"PLAY_SOUND \"\",0", 0},
    {"PLAY_SOUND \"no_such_sound.wav\",1", 0},
    {"DEFINE m:MEMORY\nPLAY_SOUND m,0", 0},
    {"k = KEY_STATE(0x41)\ncheck = 1 / (k >= -32768 & k <= 32767)", 0},
    // names longer than a path: no file, and not given to the system, whose shell waits for
    // ever on such a name and whose sound thread reads past its buffer (PLAY_SOUND "" waits
    // for that thread)
    {"k = SHELL_OPEN(SPACE(65535))\ncheck = 1 / (k = 1)", 0},
    {"PLAY_SOUND SPACE(65535),1\nPLAY_SOUND \"\",0", 0},
};

TEST(System, WindowsServicesAnswerAndFailuresAreResults) {
  for (const Outcome &o : kWindows) {
    SCOPED_TRACE(o.line);
    EXPECT_EQ(ErrorOf(std::string("DEFINE k:INT\n") + o.line), o.code);
  }
}

// A key held down reads negative, and positive again once it is released.
TEST(System, KeyStateFollowsTheKeyboard) {
  TestVantor vm(Compiled("DEFINE k:INT\nk = KEY_STATE(0x10)\n"));
  INPUT key{};
  key.type = INPUT_KEYBOARD;
  key.ki.wVk = VK_SHIFT;
  SendInput(1, &key, sizeof key);
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  int32_t down = ValueOf<int32_t>(vm, "k");
  key.ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &key, sizeof key);
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  int32_t up = ValueOf<int32_t>(vm, "k");
  EXPECT_LT(down, 0);
  EXPECT_GE(up, 0);
}

#else

TEST(System, ServicesTheHostCannotOfferFailTheStatement) {
  for (const char *line : {"k = SHELL_OPEN(\"x\")", "k = KEY_STATE(16)", "k = MESSAGE_BOX(0, \"t\", \"c\")",
                           "PLAY_SOUND \"\",0"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(ErrorOf(std::string("DEFINE k:INT\n") + line), 1);
  }
}

#endif
