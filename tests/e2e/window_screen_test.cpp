// Program windows in a real engine process under Wine: the drawing example shows its whole
// picture once it waits for events and ends through its close button, also under vantor-run's
// --screenshot; a failing handler's report comes after its windows went.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/driver.h"

namespace {

constexpr unsigned kRed = 0xFF0000, kGreen = 0x00C800, kYellow = 0xFFDC00, kNavy = 0x0000A0,
                   kBlack = 0x000000, kPurple = 0x800080, kBlue = 0x0000FF;

// Everything examples/draw.vtb draws, its window's client area starting at (left, top) of the
// picture.
void ExpectWholeDrawing(const driver::Screenshot &shot, int left, int top) {
  auto at = [&](int x, int y) { return shot.At(left + x, top + y); };
  auto count = [&](unsigned rgb, int x0, int y0, int x1, int y1) {
    return shot.CountIn(rgb, left + x0, top + y0, left + x1, top + y1);
  };
  EXPECT_EQ(count(kRed, 20, 20, 380, 21), 360);          // the line, end to end
  EXPECT_EQ(count(kGreen, 21, 51, 139, 129), 118 * 78);  // the rectangle's fill inside its border
  for (POINT p : {POINT{20, 90}, POINT{139, 90}, POINT{80, 50}, POINT{80, 129}}) {
    EXPECT_EQ(at(p.x, p.y), kNavy) << p.x << "," << p.y;
  }
  EXPECT_GE(count(kYellow, 220, 50, 300, 130), 4500);  // the circle's fill inside its outline
  for (POINT p : {POINT{260, 50}, POINT{220, 90}, POINT{299, 90}, POINT{260, 129}}) {
    EXPECT_EQ(at(p.x, p.y), kBlack) << p.x << "," << p.y;
  }
  for (POINT p : {POINT{260, 160}, POINT{260, 219}, POINT{160, 190}, POINT{359, 190}}) {
    EXPECT_EQ(at(p.x, p.y), kPurple) << p.x << "," << p.y;  // the ellipse
  }
  EXPECT_EQ(count(kBlue, 0, 150, 100, 170), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(at(30 + i * 4, 160), kBlue) << "pixel " << i;
  // the text in its pen's colour, from the first letter to the last
  EXPECT_GE(count(kNavy, 15, 225, 300, 265), 500);
  EXPECT_GT(count(kNavy, 15, 225, 40, 265), 0);
  EXPECT_GT(count(kNavy, 190, 225, 300, 265), 0);
}

struct DrawWatch {
  driver::Screenshot shot;
  bool taken = false;
  bool saved = false;
  bool closeSent = false;
};

// Once the program waits for events its picture is complete: keeps it, then presses the
// close button.
bool WatchDrawing(const driver::ProcessResult &running, void *context) {
  DrawWatch *watch = static_cast<DrawWatch *>(context);
  if (!running.waitingForEvents) return false;  // still drawing
  HWND hwnd = driver::FindProgramWindow(running.processId, "Drawing");
  watch->taken = hwnd != nullptr && driver::TakeScreenshot(hwnd, &watch->shot);
  watch->saved =
      watch->taken && driver::SavePng(watch->shot, std::string(E2E_WORK_DIR) + "/draw.png");
  watch->closeSent = hwnd != nullptr && PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0) != 0;
  return true;
}

}  // namespace

TEST(WindowE2E, DrawExampleShowsItsPictureAndEndsThroughItsCloseButton) {
  std::string exe =
      driver::Build("draw", driver::ReadWholeFile(std::string(VANTOR_EXAMPLES_DIR) + "/draw.vtb"));
  ASSERT_FALSE(exe.empty());
  DrawWatch watch;
  driver::ProcessResult run = driver::RunWatched(driver::Quote(exe), WatchDrawing, &watch, 20000);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(run.boxes.empty()) << run.boxes[0].text;
  EXPECT_TRUE(watch.closeSent);
  EXPECT_TRUE(watch.saved);
  ASSERT_TRUE(watch.taken);
  ExpectWholeDrawing(watch.shot, 0, 0);
}

// vantor-run --screenshot, as scripts/run calls it: the picture of the program's windows once
// it waits for events, frames included, then the program ends through its own close handling.
TEST(WindowE2E, RunToolSavesThePictureOfTheDrawExampleAndClosesIt) {
  std::string exe = driver::Build(
      "draw-run", driver::ReadWholeFile(std::string(VANTOR_EXAMPLES_DIR) + "/draw.vtb"));
  ASSERT_FALSE(exe.empty());
  std::string png = std::string(E2E_WORK_DIR) + "/draw-run.png";
  DeleteFileA(driver::WindowsPath(png).c_str());
  std::string messages;
  driver::ProcessResult run =
      driver::RunRedirected(driver::Quote(driver::WindowsPath(VANTOR_RUN_EXE)) + " --screenshot " +
                                driver::Quote(driver::WindowsPath(png)) + " " + driver::Quote(exe),
                            "", &messages, 20000);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0u) << messages;
  EXPECT_EQ(messages, "run: the program waits for events: picture saved, windows asked to close\n");
  driver::Screenshot shot;
  ASSERT_TRUE(driver::LoadPng(png, &shot));
  // the line's first pixel, (20, 20) of the client area, places the window in the picture
  size_t first = 0;
  while (first < shot.pixels.size() && shot.pixels[first] != kRed) ++first;
  ASSERT_LT(first, shot.pixels.size());
  ExpectWholeDrawing(shot, static_cast<int>(first % shot.width) - 20,
                     static_cast<int>(first / shot.width) - 20);
}

namespace {

struct FailWatch {
  HWND window = nullptr;
  bool goneWhileRunning = false;
};

// Clicks into the window; the program's handler fails, and its window must go before the
// report holds the process.
bool WatchFailure(const driver::ProcessResult &running, void *context) {
  FailWatch *watch = static_cast<FailWatch *>(context);
  if (watch->window == nullptr) {
    watch->window = driver::FindProgramWindow(running.processId, "Fails");
    if (watch->window != nullptr) PostMessageA(watch->window, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    return false;
  }
  watch->goneWhileRunning = !IsWindow(watch->window);
  return watch->goneWhileRunning;
}

}  // namespace

TEST(WindowE2E, AFailingHandlerIsReportedAtItsLineAfterTheWindowsWent) {
  std::string exe = driver::Build("fails", R"(DEFINE w:WINDOW
DEFINE zero:INT
WINDOW_OPEN w,0,0,200,100,0,0,"Fails",OnEvent
WAIT_UNTIL 0
END
OnEvent:
IF EV_MESSAGE = 513
  zero = 1 / zero
END IF
RETURN
)");
  ASSERT_FALSE(exe.empty());
  FailWatch watch;
  driver::ProcessResult run = driver::RunWatched(driver::Quote(exe), WatchFailure, &watch, 20000);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(watch.goneWhileRunning);
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].caption, "Error");
  EXPECT_NE(run.boxes[0].text.find("Line number: 8"), std::string::npos) << run.boxes[0].text;
}
