// The paint example driven by real mouse input, as a user would: a stroke dragged with the left
// button held down appears in the pen's colour, and the menu's Edit > Clear, picked with the
// mouse, wipes it. The input goes to the window under the cursor, so this test runs alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tools/common/process_windows.h"

namespace {

constexpr unsigned kBlack = 0x000000;

// The mouse as hardware moves it: to a point of the screen, and its left button.
void MouseTo(POINT screen) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

void Button(bool down) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  SendInput(1, &input, sizeof input);
}

void ClickAt(POINT screen) {
  MouseTo(screen);
  Button(true);
  Button(false);
}

// The stroke: from (60, 80) right to (300, 80), then down to (300, 220), in client pixels.
void DragStroke(HWND window) {
  POINT points[] = {{60, 80},  {120, 80},  {180, 80},  {240, 80},
                    {300, 80}, {300, 120}, {300, 160}, {300, 220}};
  for (size_t i = 0; i < sizeof points / sizeof points[0]; ++i) {
    POINT p = points[i];
    ClientToScreen(window, &p);
    MouseTo(p);
    if (i == 0) Button(true);
  }
  Button(false);
}

// The screen rectangle of the menu dropped down, when one is open.
bool OpenMenu(unsigned long processId, RECT *rect) {
  for (HWND hwnd : process_windows::VisibleWindows(processId)) {
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (lstrcmpA(cls, "#32768") == 0) return GetWindowRect(hwnd, rect) != 0;
  }
  return false;
}

bool MenuOpen(unsigned long processId) {
  RECT ignored;
  return OpenMenu(processId, &ignored);
}

// The screen point in the middle of the menu bar's word number `index` (from 0), found as the
// screen shows it: the bar lies right above the client area, its words are runs of dark columns.
// (A menu's handle belongs to its process under Wine, so its item rectangles cannot be asked.)
bool MenuBarWord(HWND window, int index, POINT *at) {
  RECT frame;
  POINT client = {0, 0};
  driver::Screenshot shot;
  if (!GetWindowRect(window, &frame) || !ClientToScreen(window, &client) ||
      !driver::TakeScreenshot(std::vector<HWND>{window}, &shot)) {
    return false;
  }
  int row = client.y - GetSystemMetrics(SM_CYMENU) / 2 - frame.top;
  auto dark = [&](int x) {
    for (int y = row - 5; y <= row + 5; ++y) {
      unsigned c = shot.At(x, y);
      if (c != 0xFFFFFFFF && (c & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && (c >> 16) < 0x60) {
        return true;
      }
    }
    return false;
  };
  int word = -1, start = 0, end = 0, gap = 99;
  for (int x = client.x - frame.left; x < shot.width && (word < index || gap < 6); ++x) {
    if (!dark(x)) {
      ++gap;
      continue;
    }
    if (gap >= 6 && ++word == index) start = x;
    end = x;
    gap = 0;
  }
  if (word != index) return false;
  at->x = frame.left + (start + end) / 2;
  at->y = frame.top + row;
  return true;
}

// Black pixels on the stroke's two legs.
int StrokePixels(HWND window) {
  driver::Screenshot shot;
  if (!driver::TakeScreenshot(window, &shot)) return -1;
  return shot.CountIn(kBlack, 60, 76, 300, 85) + shot.CountIn(kBlack, 296, 85, 305, 220);
}

struct PaintDrive {
  HWND window = nullptr;
  int step = 0;
  int drawn = 0;     // stroke pixels seen after the drag
  int cleared = -1;  // stroke pixels seen after Clear
  bool saved = false;
};

// One step at a time, each once the screen shows what the step before it did.
bool DrivePaint(const driver::ProcessResult &running, void *context) {
  PaintDrive *d = static_cast<PaintDrive *>(context);
  if (!running.waitingForEvents) return false;
  if (d->window == nullptr) d->window = driver::FindProgramWindow(running.processId, "Paint");
  if (d->window == nullptr) return false;
  POINT at;
  RECT menu;
  switch (d->step) {
    case 0:
      DragStroke(d->window);
      d->step = 1;
      return false;
    case 1:  // the line reaches the screen as the mouse moves
      d->drawn = StrokePixels(d->window);
      if (d->drawn < 300) return false;
      {
        driver::Screenshot shot;
        d->saved =
            driver::TakeScreenshot(process_windows::VisibleWindows(running.processId), &shot) &&
            driver::SavePng(shot, std::string(E2E_WORK_DIR) + "/paint-stroke.png");
      }
      if (!MenuBarWord(d->window, 1, &at)) return false;
      ClickAt(at);  // Edit
      d->step = 2;
      return false;
    case 2:  // Edit's menu is open: its first item is Clear
      if (!OpenMenu(running.processId, &menu)) return false;
      ClickAt({menu.left + 30, menu.top + 3 + GetSystemMetrics(SM_CYMENU) / 2});
      d->step = 3;
      return false;
    default:  // the picture is gone; the close box ends the program
      d->cleared = StrokePixels(d->window);
      if (d->cleared != 0 || MenuOpen(running.processId)) return false;
      PostMessageA(d->window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return true;
  }
}

}  // namespace

TEST(PaintInput, DraggedStrokeShowsAndEditClearWipesIt) {
  std::string exe = driver::Build(
      "paint", driver::ReadWholeFile(std::string(VANTOR_EXAMPLES_DIR) + "/paint.vtb"));
  ASSERT_FALSE(exe.empty());
  PaintDrive drive;
  driver::ProcessResult run = driver::RunWatched(driver::Quote(exe), DrivePaint, &drive, 60000);
  EXPECT_TRUE(run.finished) << "stopped at step " << drive.step << ", stroke pixels "
                            << drive.drawn;
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_GE(drive.drawn, 300);  // two legs of 240 and 140 pixels, 3 pixels wide
  EXPECT_TRUE(drive.saved);
  EXPECT_EQ(drive.cleared, 0);
}
