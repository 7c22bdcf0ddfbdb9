// The Windows package, unzipped into an empty folder: its own vantorc.exe builds hello and the
// form example into executables that run, with nothing of the project around. The folder comes
// in VANTOR_PACKAGE_DIR (run-package-test unzips the package there).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/driver.h"
#include "tools/vantorc/engine_choice.h"

namespace {

std::string PackageDir() {
  const char *dir = getenv("VANTOR_PACKAGE_DIR");
  return dir == nullptr ? "" : dir;
}

// vantorc.exe of the package builds source into exe; its exit status.
unsigned long Build(const std::string &source, const std::string &exe, const char *arch) {
  std::string command = driver::Quote(PackageDir() + "\\vantorc.exe") + " build " +
                        driver::Quote(source) + " -o " + driver::Quote(exe);
  if (arch != nullptr) command += std::string(" --arch ") + arch;
  driver::ProcessResult run = driver::Run(command, 60000);
  EXPECT_TRUE(run.finished) << command;
  return run.exitCode;
}

TEST(Package, HelloBuildsWithThePackagesOwnCompilerAndRuns) {
  ASSERT_FALSE(PackageDir().empty()) << "VANTOR_PACKAGE_DIR is not set";
  std::string dir = PackageDir();
  // by default the program gets the 32-bit engine, the product, which cannot run here
  ASSERT_EQ(Build(dir + "\\examples\\hello.vtb", dir + "\\hello32.exe", nullptr), 0u);
  EXPECT_EQ(ExecutableBits(driver::ReadWholeFile(dir + "\\hello32.exe")), 32);
  ASSERT_EQ(Build(dir + "\\examples\\hello.vtb", dir + "\\hello.exe", "64"), 0u);
  EXPECT_EQ(ExecutableBits(driver::ReadWholeFile(dir + "\\hello.exe")), 64);
  std::string output;
  driver::ProcessResult run =
      driver::RunRedirected(driver::Quote(dir + "\\hello.exe"), "", &output);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(output, "Hello, world!\n");
}

struct FormWatch {
  bool seen = false;
  bool cancelSent = false;
};

// The form's window, once it waits for events, is closed with its Cancel button.
bool CloseForm(const driver::ProcessResult &running, void *context) {
  FormWatch *watch = static_cast<FormWatch *>(context);
  HWND form = driver::FindProgramWindow(running.processId, "Sign up");
  if (form == nullptr || !running.waitingForEvents) return false;
  watch->seen = true;
  watch->cancelSent = PostMessageA(GetDlgItem(form, 10 + 2024), BM_CLICK, 0, 0) != 0;
  return true;
}

TEST(Package, FormExampleBuildsAndShowsItsWindow) {
  ASSERT_FALSE(PackageDir().empty()) << "VANTOR_PACKAGE_DIR is not set";
  std::string dir = PackageDir();
  ASSERT_EQ(Build(dir + "\\examples\\form.vtb", dir + "\\form.exe", "64"), 0u);
  FormWatch watch;
  driver::ProcessResult run =
      driver::RunWatched(driver::Quote(dir + "\\form.exe"), CloseForm, &watch, 30000);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(watch.seen);
  EXPECT_TRUE(watch.cancelSent);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(run.exitCode, 0u);
}

}  // namespace
