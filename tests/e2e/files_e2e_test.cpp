// The file dialog of a real engine process, answered by the driver.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/driver.h"

namespace {

const char kProgram[] = R"(' asks for a file name and prints what came back
p$ = FILE_DIALOG("Pick a file", 0, 0)
PRINT "[", p$, "]"
PRINT IO_STATUS
END
)";

struct Answer {
  const char *typed;  // nullptr: cancel
  bool answered = false;
};

// Types a name into the dialog and confirms it, or cancels it.
bool AnswerFileDialog(const driver::ProcessResult &running, void *context) {
  Answer *answer = static_cast<Answer *>(context);
  HWND dialog = driver::FindDialog(running.processId, "Pick a file");
  if (dialog == nullptr) return false;
  if (answer->typed == nullptr) {
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  } else {
    // the name field: a combo box in the explorer-style dialog, an edit in the older one; a
    // dialog that is visible may not have made its fields yet: then try again on the next look
    SetDlgItemTextA(dialog, 0x47C, answer->typed);
    SetDlgItemTextA(dialog, 0x480, answer->typed);
    char typed[MAX_PATH] = {};
    if (GetDlgItemTextA(dialog, 0x47C, typed, sizeof typed) == 0 &&
        GetDlgItemTextA(dialog, 0x480, typed, sizeof typed) == 0) {
      return false;
    }
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  }
  answer->answered = true;
  return true;
}

}  // namespace

TEST(FilesE2E, CancelledDialogGivesAnEmptyPathAndStatus999) {
  std::string exe = driver::Build("dialog_cancel", kProgram);
  ASSERT_FALSE(exe.empty());
  Answer answer{nullptr};
  std::string output;
  driver::ProcessResult run =
      driver::RunRedirectedWatched(driver::Quote(exe), "", &output, AnswerFileDialog, &answer);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(answer.answered);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(output, "[]\n999 \n");
}

TEST(FilesE2E, TypedNameIsReturnedAsAFullPath) {
  std::string exe = driver::Build("dialog_typed", kProgram);
  ASSERT_FALSE(exe.empty());
  Answer answer{"Z:\\tmp\\vantor-chosen.txt"};
  std::string output;
  driver::ProcessResult run =
      driver::RunRedirectedWatched(driver::Quote(exe), "", &output, AnswerFileDialog, &answer);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(answer.answered);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(output, "[Z:\\tmp\\vantor-chosen.txt]\n0 \n");
}

// A starting folder too long to hold a file name is no folder: the dialog shows as without one;
// the longest folder is given to it.
TEST(FilesE2E, OverlongFolderIsLeftOut) {
  for (const char *length : {"247", "255", "65535"}) {
    SCOPED_TRACE(length);
    std::string exe =
        driver::Build(std::string("dialog_folder_") + length,
                      std::string("p$ = FILE_DIALOG(\"Pick a file\",0,1,\"x\",\"x\",1,STRING(") +
                          length + ",\"a\"))\nPRINT \"[\", p$, \"]\"\nEND\n");
    ASSERT_FALSE(exe.empty());
    Answer answer{nullptr};
    std::string output;
    driver::ProcessResult run =
        driver::RunRedirectedWatched(driver::Quote(exe), "", &output, AnswerFileDialog, &answer);
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(answer.answered);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(output, "[]\n");
  }
}
