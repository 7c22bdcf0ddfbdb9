// Menus of a real engine process, picked with keyboard input as a user would: a menu bar loaded
// from a menu resource that vantorc built, and a pop-up menu the program opens. The keys go to
// the window that has the focus, so these tests run alone.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/driver.h"
#include "tools/common/process_windows.h"

namespace {

const char kMenuFile[] = "T,&File,0,0\nI,&Open,0,1\nI,-,0,0\nI,E&xit,0,2\n";

// Open shows a pop-up menu; Exit ends the program. The caption tells the driver how far the
// program has come.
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
  IF EV_MENU_ID = 8 THEN SET_CAPTION w,"Picked"
  IF EV_MENU_ID = 1
    SET_CAPTION w,"Choose"
    POPUP_MENU w,10,10,"I,First,0,7","I,Second,0,8"
  END IF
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

// A menu shown open: a menu of the bar dropped down, or a pop-up menu.
bool MenuOpen(unsigned long processId) {
  for (HWND hwnd : process_windows::VisibleWindows(processId)) {
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (lstrcmpA(cls, "#32768") == 0) return true;
  }
  return false;
}

// File > Open through the keyboard; in the pop-up that opens, the second item; then File >
// Exit. Each key waits until what the one before it opened is on the screen.
struct MenuDrive {
  HWND window = nullptr;
  int step = 0;
  int waited = 0;           // looks since the last key
  bool exitPressed = false;  // the last key of the drive went out
  std::string seen;         // what the driver saw last: for the report of a failure
};

// A key that reached nothing (input can go astray while a menu opens or closes) is pressed
// again after this many looks at the program without progress (a look every 10 ms or more).
// A program that took Exit needs longer to be gone: on a busy machine Wine's teardown of the
// process alone can take a second.
constexpr int kRetryAfter = 50;
constexpr int kRetryExitAfter = 500;

bool PickThroughMenus(const driver::ProcessResult &running, void *context) {
  MenuDrive *drive = static_cast<MenuDrive *>(context);
  if (drive->window == nullptr) {
    drive->window = driver::FindProgramWindow(running.processId, "Menu test");
    if (drive->window == nullptr || !running.waitingForEvents) return false;
  }
  std::string caption = process_windows::WindowText(drive->window);
  bool open = MenuOpen(running.processId);
  drive->seen = "caption " + caption + (open ? ", a menu open" : ", no menu open");
  bool retry = ++drive->waited > kRetryAfter;
  switch (drive->step) {
    case 0:                 // File, for Open
    case 3:                 // File, for Exit
      if (open && retry) {  // a menu left open by a key that went astray
        Tap(VK_ESCAPE);
        drive->waited = 0;
      }
      if (open || (drive->step == 3 && caption != "Picked")) return false;
      SetForegroundWindow(drive->window);
      AltTap('F');
      break;
    case 1:
    case 4:
      if (!open) {
        if (retry) drive->step -= 1, drive->waited = 0;
        return false;
      }
      Tap(drive->step == 1 ? 'O' : 'X');
      break;
    case 2:
      if (!open || caption != "Choose") {
        if (retry && caption != "Choose") drive->step = 0, drive->waited = 0;
        return false;
      }
      Tap(VK_DOWN);
      Tap(VK_DOWN);
      Tap(VK_RETURN);
      break;
    default:  // Exit picked: the program ends; a lost key is pressed again
      if (drive->waited > kRetryExitAfter) drive->step = 3, drive->waited = 0;
      return false;
  }
  drive->exitPressed = drive->exitPressed || drive->step == 4;
  ++drive->step;
  drive->waited = 0;
  return false;
}

}  // namespace

TEST(MenuE2E, ResourceMenuAndPopupPickedWithTheKeyboard) {
  std::string menu = driver::WriteWorkFile("main-menu.txt", kMenuFile);
  std::string exe = driver::Build("menus", kProgram, "--menu MAIN " + driver::Quote(menu));
  ASSERT_FALSE(exe.empty());
  MenuDrive drive;
  std::string output;
  driver::ProcessResult run = driver::RunRedirectedWatched(driver::Quote(exe), "", &output,
                                                           PickThroughMenus, &drive, 60000);
  ASSERT_TRUE(run.finished) << "step " << drive.step << ", " << drive.seen
                            << ", output: " << output;
  EXPECT_TRUE(drive.exitPressed);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(output, "1 \npick 1 \npick 8 \npick 2 \n");
}
