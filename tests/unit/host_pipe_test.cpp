// vantor-host as a user runs it: a program fed from a pipe, its output captured.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(HostPipe, InputFromAPipeAndOutputToAFile) {
  std::string dir = testing::TempDir();
  std::string program = dir + "vantor_pipe.vtb", out = dir + "vantor_pipe.out";
  std::ofstream(program) << "DEFINE n:INT\nDEFINE s[4]:ISTRING\nINPUT n\nINPUT \"? \", s\n"
                            "PRINT n * 2, \"|\", s\nINPUT n\n";
  std::string command = "printf '0x10\\nabcdefg\\n' | " VANTOR_HOST_EXE " " + program + " > " + out + " 2>&1";
  int status = system(command.c_str());
  // the third INPUT finds the end of input: error 13 on line 6, exit status 1
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Slurp(out),
            "? 32 |abcd\nAn error has occured\nLine number: 6\nPlease contact the program vendor\n13\n");
}

// The runner gives the program the engine's native stack: 2048 nested calls, each inside an
// expression, fill the control stack as they do in the engine, and one more is error 34.
TEST(HostPipe, ACallInsideAnExpressionReachesTheEnginesDepth) {
  std::string dir = testing::TempDir();
  std::string program = dir + "vantor_depth.vtb", out = dir + "vantor_depth.out";
  std::ofstream(program) << "DECLARE Depth(n:INT)\nPRINT Depth(2047)\nPRINT Depth(2048)\nEND\n\n"
                            "Depth:\n  IF n = 0 THEN RETURN 0\n  RETURN Depth(n - 1) + 1\n";
  std::string command = VANTOR_HOST_EXE " " + program + " > " + out + " 2>&1";
  int status = system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Slurp(out),
            "2047 \nAn error has occured\nLine number: 8\nPlease contact the program vendor\n34\n");
}
#endif
