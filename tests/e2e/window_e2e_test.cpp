// Program windows in a real engine process under Wine: the drawing example shows its picture
// and ends through its close button; a failing handler's report comes after its windows went.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/driver.h"

namespace {

std::string Quote(const std::string &s) { return "\"" + s + "\""; }

std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr unsigned kRed = 0xFF0000, kGreen = 0x00C800, kYellow = 0xFFDC00;

struct DrawWatch {
  driver::Screenshot shot;
  bool saved = false;
  bool closeSent = false;
};

// Waits until the picture is on the screen, keeps it, then presses the close button.
bool WatchDrawing(const driver::ProcessResult &running, void *context) {
  DrawWatch *watch = static_cast<DrawWatch *>(context);
  HWND hwnd = driver::FindProgramWindow(running.processId, "Drawing");
  if (hwnd == nullptr || !driver::TakeScreenshot(hwnd, &watch->shot)) return false;
  if (watch->shot.Count(kRed) < 300 || watch->shot.Count(kYellow) < 1000) return false;  // still drawing
  watch->saved = driver::SavePng(watch->shot, std::string(E2E_WORK_DIR) + "/draw.png");
  watch->closeSent = PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0) != 0;
  return true;
}

}  // namespace

TEST(WindowE2E, DrawExampleShowsItsPictureAndEndsThroughItsCloseButton) {
  std::string exe = driver::Build("draw", ReadFile(std::string(VANTOR_EXAMPLES_DIR) + "/draw.vtb"));
  ASSERT_FALSE(exe.empty());
  DrawWatch watch;
  driver::ProcessResult run = driver::RunWatched(Quote(exe), WatchDrawing, &watch, 20000);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(run.boxes.empty()) << run.boxes[0].text;
  EXPECT_TRUE(watch.closeSent);
  EXPECT_TRUE(watch.saved);
  EXPECT_GE(watch.shot.Count(kGreen), 60 * 20);  // the rectangle's fill
  EXPECT_EQ(watch.shot.pixels[20 * watch.shot.width + 200], kRed);  // on the line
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
  driver::ProcessResult run = driver::RunWatched(Quote(exe), WatchFailure, &watch, 20000);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(watch.goneWhileRunning);
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].caption, "Error");
  EXPECT_NE(run.boxes[0].text.find("Line number: 8"), std::string::npos) << run.boxes[0].text;
}
