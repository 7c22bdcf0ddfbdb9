// System services of a real engine process: the message box answered by the driver, the
// program folder, the executable's own resources and a routine of a system library.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/driver.h"

namespace {

const char kProgram[] = R"(' asks a question and reports what the process knows of itself
DEFINE answer, size, loaded:INT
DEFINE m:MEMORY
DECLARE "kernel32", lstrlenA(s:STRING), INT
answer = MESSAGE_BOX(0, "Go on?", "Question", 4)
PRINT answer
PRINT PROGRAM_FOLDER()
loaded = LOAD_RESOURCE("A6F2D1FB", 10, m)
PRINT loaded
size = LEN(m)
PRINT size > 10
PRINT LOAD_RESOURCE("NO_SUCH_THING", 10, m)
PRINT lstrlenA("eleven char")
END
)";

struct Press {
  int button;  // the identifier of the button the driver presses
  bool pressed = false;
};

// Answers the question box with the wanted button, before the driver's automatic OK.
bool AnswerQuestion(const driver::ProcessResult &running, void *context) {
  Press *press = static_cast<Press *>(context);
  HWND box = driver::FindDialog(running.processId, "Question");
  // answered only once the driver has recorded it, or it may be gone before it is seen
  if (box == nullptr || running.boxes.empty()) return false;
  PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(press->button), 0);
  press->pressed = true;
  return true;
}

std::string FolderOf(const std::string &path) {
  std::string windows = driver::WindowsPath(path);
  return windows.substr(0, windows.find_last_of('\\') + 1);
}

}  // namespace

TEST(SystemE2E, TheProgramReceivesTheButtonAndKnowsItsFolderAndResources) {
  std::string exe = driver::Build("system_services", kProgram);
  ASSERT_FALSE(exe.empty());
  for (int button : {IDYES, IDNO}) {
    Press press{button};
    std::string output;
    driver::ProcessResult run =
        driver::RunRedirectedWatched("\"" + exe + "\"", "", &output, AnswerQuestion, &press);
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(press.pressed);
    ASSERT_EQ(run.boxes.size(), 1u);  // the question, and no error report
    EXPECT_EQ(run.boxes[0].caption, "Question");
    EXPECT_EQ(run.boxes[0].text, "Go on?");
    EXPECT_EQ(output, std::to_string(button) + " \n" + FolderOf(exe) + "\n1 \n1 \n0 \n11 \n");
  }
}
