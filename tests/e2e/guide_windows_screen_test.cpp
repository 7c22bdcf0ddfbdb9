// The guide's window examples in the engine under Wine, as scripts/run --screenshot runs them:
// each comes to wait for events with no error box, its picture is kept for people to look at,
// and once its windows are asked to close it ends by itself without an error.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/driver.h"
#include "tests/guide/guide_examples.h"

TEST(GuideE2E, EveryWindowExampleWaitsForEventsAndEndsWhenClosed) {
  std::vector<GuideExample> examples =
      ReadGuideExamples(driver::WindowsPath(std::string(VANTOR_SOURCE_DIR) + "/docs/guide"));
  int windows = 0;
  for (const GuideExample &e : examples) {
    if (!e.window) continue;
    SCOPED_TRACE(e.where);
    ++windows;
    std::string exe = driver::Build("guide-" + e.name, e.source);
    ASSERT_FALSE(exe.empty());
    std::string png = std::string(E2E_WORK_DIR) + "/guide-" + e.name + ".png";
    DeleteFileA(driver::WindowsPath(png).c_str());
    std::string messages;
    driver::ProcessResult run = driver::RunRedirected(
        driver::Quote(driver::WindowsPath(VANTOR_RUN_EXE)) + " --screenshot " +
            driver::Quote(driver::WindowsPath(png)) + " " + driver::Quote(exe),
        "", &messages, 30000);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u) << messages;
    EXPECT_EQ(messages,
              "run: the program waits for events: picture saved, windows asked to close\n");
  }
  EXPECT_GT(windows, 0);
  std::cout << "guide: " << windows << " window examples run; pictures in " << E2E_WORK_DIR << "\n";
}
