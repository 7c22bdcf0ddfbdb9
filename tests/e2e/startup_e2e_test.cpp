// A real engine with an embedded program, run as its own process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/driver.h"

namespace {

// Used in the tests below as the image's closing statement, and once, with an argument, as the
// statement that fails.
const std::string kEnd = "\xFF\xE1\xE6";  // opcode 22

// Builds an executable from a raw image with the image tool; returns its Windows path.
std::string BuildExecutable(const std::string &name, const std::string &image) {
  // Created first, because the image is written straight into this folder.
  std::filesystem::create_directories(driver::WindowsPath(E2E_WORK_DIR));
  std::string imagePath = driver::WindowsPath(std::string(E2E_WORK_DIR) + "/" + name + ".txt");
  std::string exePath = driver::WindowsPath(std::string(E2E_WORK_DIR) + "/" + name + ".exe");
  // Binary mode keeps the image's \r\n line ends and raw bytes exactly as given.
  std::ofstream(imagePath, std::ios::binary) << image;
  // The image tool's raw mode joins the image with the engine into exePath; a failing tool only
  // trips the EXPECTs, and the path is returned anyway.
  driver::ProcessResult tool =
      driver::Run(driver::Quote(driver::WindowsPath(VANTORC_EXE)) + " raw " +
                  driver::Quote(imagePath) + " -o " + driver::Quote(exePath) + " --engine " +
                  driver::Quote(driver::WindowsPath(VANTOR_EXE)));
  EXPECT_TRUE(tool.finished);
  EXPECT_EQ(tool.exitCode, 0u);
  return exePath;
}

}  // namespace

TEST(StartupE2E, ErrorInThirdLineIsReportedInTheBox) {
  std::string exe =
      BuildExecutable("error3", "' first\r\n; second\r\n" + kEnd + " 1\r\n" + kEnd + "\r\n");
  driver::ProcessResult run = driver::Run(driver::Quote(exe));
  ASSERT_TRUE(run.finished);
  // The report comes as a box, yet the process still exits with 0.
  EXPECT_EQ(run.exitCode, 0u);
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].caption, "Error");
  EXPECT_EQ(run.boxes[0].text,
            "An error has occured\nLine number: 3\nPlease contact the program vendor\n1");
  EXPECT_FALSE(run.otherWindow);
}

TEST(StartupE2E, ProgramThatEndsNormallyShowsNothing) {
  std::string exe =
      BuildExecutable("ends", "' a program that only ends\r\n\xFF\xE0\xE7\r\n" + kEnd + "\r\n");
  driver::ProcessResult run = driver::Run(driver::Quote(exe));
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_FALSE(run.otherWindow);
}

// The bare engine, with no program joined to it, must end within the 10000 timeout without any box
// or window.
TEST(StartupE2E, EngineWithoutProgramExitsAtOnce) {
  driver::ProcessResult run = driver::Run(driver::Quote(driver::WindowsPath(VANTOR_EXE)), 10000);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_FALSE(run.otherWindow);
}
