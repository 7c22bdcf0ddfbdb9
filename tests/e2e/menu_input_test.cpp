// Menus of a real engine process, picked with keyboard input as a user would: a menu bar loaded
// from a menu resource that vantorc built, and a pop-up menu the program opens. The keys go to
// the window that has the focus, so these tests run alone.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/driver.h"
#include "tools/common/process_windows.h"

namespace {

std::string Quote(const std::string &s) { return "\"" + s + "\""; }

const char kMenuFile[] = "T,&File,0,0\nI,&Open,0,1\nI,-,0,0\nI,E&xit,0,2\n";

// Open shows a pop-up menu; Exit ends the program.
const char kProgram[] = R"(DEFINE w:WINDOW
DEFINE done, loaded:INT
WINDOW_OPEN w,100,100,300,200,0,0,"Menu test",OnWindow
loaded = MENU_LOAD(w,"MAIN")
PRINT loaded
WAIT_UNTIL done
END
OnWindow:
IF EV_MESSAGE = EVT_MENU_PICK
  PRINT "pick ", EV_MENU_ID
  IF EV_MENU_ID = 2 THEN done = 1
  IF EV_MENU_ID = 1 THEN POPUP_MENU w,10,10,"I,First,0,7","I,Second,0,8"
END IF
IF EV_MESSAGE = EVT_CLOSE_REQUEST THEN done = 1
RETURN 0
)";

void Key(WORD vk, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

void Tap(WORD vk) {
  Key(vk, false);
  Key(vk, true);
}

// Alt with a letter opens the menu of the bar whose mnemonic it is.
void AltTap(WORD vk) {
  Key(VK_MENU, false);
  Tap(vk);
  Key(VK_MENU, true);
}

HWND OpenPopupMenu(unsigned long processId) {
  for (HWND hwnd : process_windows::VisibleWindows(processId)) {
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (lstrcmpA(cls, "#32768") == 0) return hwnd;
  }
  return nullptr;
}

// File > Open through the keyboard; in the pop-up that opens, the second item; then File > Exit.
struct MenuDrive {
  int step = 0;
};

bool PickThroughMenus(const driver::ProcessResult &running, void *context) {
  MenuDrive *drive = static_cast<MenuDrive *>(context);
  HWND window = driver::FindProgramWindow(running.processId, "Menu test");
  if (window == nullptr || !running.waitingForEvents) return false;
  if (drive->step == 0) {
    SetForegroundWindow(window);
    AltTap('F');
    Tap('O');
    drive->step = 1;
    return false;
  }
  if (drive->step == 1) {
    if (OpenPopupMenu(running.processId) == nullptr) return false;
    Tap(VK_DOWN);
    Tap(VK_DOWN);
    Tap(VK_RETURN);
    drive->step = 2;
    return false;
  }
  if (OpenPopupMenu(running.processId) != nullptr) return false;
  SetForegroundWindow(window);
  AltTap('F');
  Tap('X');
  return true;
}

}  // namespace

TEST(MenuE2E, ResourceMenuAndPopupPickedWithTheKeyboard) {
  std::string menu = driver::WriteWorkFile("main-menu.txt", kMenuFile);
  std::string exe = driver::Build("menus", kProgram, "--menu MAIN " + Quote(menu));
  ASSERT_FALSE(exe.empty());
  MenuDrive drive;
  std::string output;
  driver::ProcessResult run = driver::RunRedirectedWatched(Quote(exe), "", &output, PickThroughMenus, &drive, 60000);
  ASSERT_TRUE(run.finished) << "step " << drive.step << ", output so far: " << output;
  EXPECT_EQ(drive.step, 2);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(output, "1 \npick 1 \npick 8 \npick 2 \n");
}
