// The console of a real engine process under Wine: redirected output and input are kept.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/driver.h"

// Output redirected to a file reaches the file, and input comes from the redirected input.
TEST(ConsoleE2E, RedirectedOutputAndInputAreKept) {
  std::string exe = driver::Build("echo", R"(' reads a number and a name, prints them
DEFINE n:INT
DEFINE name:STRING
INPUT "number? ", n
INPUT name
PRINT "n+1=", n + 1
PRINT "hello ", name
END
)");
  ASSERT_FALSE(exe.empty());
  std::string output;
  driver::ProcessResult run =
      driver::RunRedirected(driver::Quote(exe), "0x10\r\nworld\r\n", &output);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.boxes.empty()) << run.boxes[0].text;
  EXPECT_EQ(output, "number? n+1=17 \nhello world\n");
}
