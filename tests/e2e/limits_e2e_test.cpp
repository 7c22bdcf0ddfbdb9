// The engine at its limits as a real process under Wine: a line longer than the print buffer
// reaches its file and a redirected console whole; a label named like a built-in variable is
// reported at its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/driver.h"

TEST(LimitsE2E, ALongWriteAndPrintReachTheFileAndTheRedirectedConsoleWhole) {
  std::string file = driver::WindowsPath(std::string(E2E_WORK_DIR) + "/long_write.txt");
  std::filesystem::remove(file);
  std::string exe = driver::Build("long_write", R"(' three texts of 65,535 characters in one line
DEFINE t[70000]:ISTRING
DEFINE f:FILE
t = STRING(65535, "w")
status = OPEN_FILE(f, ")" + file + R"(", "W")
WRITE f, t, t, t
written = IO_STATUS
CLOSE_FILE f
PRINT t, t, t
PRINT status, written
END
)");
  ASSERT_FALSE(exe.empty());
  std::string output;
  driver::ProcessResult run = driver::RunRedirected(driver::Quote(exe), "", &output);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.boxes.empty()) << run.boxes[0].text;
  const std::string t(65535, 'w');
  // a text file of Windows: the line feed is written as CR LF
  std::string text = driver::ReadWholeFile(file);
  EXPECT_EQ(text.size(), 196605u + 2);
  EXPECT_TRUE(text == t + t + t + "\r\n");
  EXPECT_EQ(output.size(), 196606u + 5);
  EXPECT_TRUE(output == t + t + t + "\n0 0 \n");
}

// vantorc refuses such a label; an image that holds one anyway (embedded raw, as vantorc raw
// does) stops before its first line with the report at the label's line.
TEST(LimitsE2E, ALabelNamedLikeABuiltinIsReportedInTheBox) {
  const char source[] =
      "' a label that cannot be made\r\nPRINT \"start\"\r\nSYSTEM_INT0:\r\nEND\r\n";
  EXPECT_TRUE(driver::Build("label_builtin", source).empty());
  // the same lines with PRINT and END as their tokens
  std::string image = driver::WriteWorkFile("label_builtin.img",
                                            "' a label that cannot be made\r\n"
                                            "\xFF\xE0\xE0 \"start\"\r\nSYSTEM_INT0:\r\n"
                                            "\xFF\xE1\xE6\r\n");
  std::string exe = driver::WindowsPath(std::string(E2E_WORK_DIR) + "/label_builtin.exe");
  driver::ProcessResult tool =
      driver::Run(driver::Quote(driver::WindowsPath(VANTORC_EXE)) + " raw " + driver::Quote(image) +
                  " -o " + driver::Quote(exe) + " --engine " +
                  driver::Quote(driver::WindowsPath(VANTOR_EXE)));
  ASSERT_TRUE(tool.finished);
  ASSERT_EQ(tool.exitCode, 0u);
  std::string output;
  driver::ProcessResult run = driver::RunRedirected(driver::Quote(exe), "", &output);
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].caption, "Error");
  EXPECT_EQ(run.boxes[0].text,
            "An error has occured\nLine number: 3\nPlease contact the program vendor\n1");
  EXPECT_EQ(output, "");
}
