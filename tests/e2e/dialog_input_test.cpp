// Dialogs of a real engine process under Wine, driven as a user would: text typed into an
// edit, a button clicked, the Esc key; and the form example, pictured once it waits. A click
// holds the mouse capture, which only the window in the foreground gets: these tests run alone,
// with their dialog brought to the front first.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/driver.h"

namespace {

// The handler keeps the typed text and ends the dialog with 42 on OK, 7 on Cancel.
const char kModal[] = R"(DEFINE d:DIALOG
DEFINE result:INT
DEFINE typed:STRING
DIALOG_CREATE d,100,100,300,150,0,0,"Your name",OnDialog
CONTROL_ADD d,"E,,10,10,200,22,0,1","B,OK,10,50,80,26,0,2","B,Cancel,100,50,80,26,0,3"
result = DIALOG_RUN_MODAL(d)
PRINT result
PRINT "[", typed, "]"
END
OnDialog:
IF EV_MESSAGE = EVT_CONTROL
  IF EV_CONTROL_ID = 2
    typed = GET_CONTROL_TEXT(d,1)
    DIALOG_CLOSE d,42
  END IF
  IF EV_CONTROL_ID = 3 THEN DIALOG_CLOSE d,7
END IF
RETURN 0
)";

// How the driver answers the dialog: type text and click a button, or press a key.
struct Drive {
  const char *title;
  const char *typed;  // into the control of program id 1, character by character
  int click;          // program id of the button to click, or 0
  int key;            // a key pressed in the dialog, or 0
  bool done = false;
};

HWND Item(HWND dialog, int programId) {
  return GetDlgItem(dialog, programId + 2024);
}

bool DriveDialog(const driver::ProcessResult &running, void *context) {
  Drive *drive = static_cast<Drive *>(context);
  HWND dialog = driver::FindProgramWindow(running.processId, drive->title);
  if (dialog == nullptr || !running.waitingForEvents) return false;
  SetForegroundWindow(dialog);
  HWND edit = Item(dialog, 1);
  if (drive->typed != nullptr) {
    for (const char *c = drive->typed; *c != '\0'; ++c)
      PostMessageA(edit, WM_CHAR, static_cast<WPARAM>(*c), 0);
  }
  if (drive->click != 0) PostMessageA(Item(dialog, drive->click), BM_CLICK, 0, 0);
  if (drive->key != 0) {
    PostMessageA(edit, WM_KEYDOWN, static_cast<WPARAM>(drive->key), 1);
    PostMessageA(edit, WM_KEYUP, static_cast<WPARAM>(drive->key), 0xC0000001);
  }
  drive->done = true;
  return true;
}

}  // namespace

// The value the handler chose and the text typed come back; Esc ends a modal dialog with 2,
// the Cancel button with the handler's 7.
TEST(DialogE2E, ModalDialogReturnsTheHandlersValueAndTheTypedText) {
  std::string exe = driver::Build("dialog_modal", kModal);
  ASSERT_FALSE(exe.empty());
  struct Case {
    Drive drive;
    const char *output;
  };
  Case cases[] = {
      {{"Your name", "Ada Lovelace", 2, 0}, "42 \n[Ada Lovelace]\n"},
      {{"Your name", "x", 3, 0}, "7 \n[]\n"},
      {{"Your name", nullptr, 0, VK_ESCAPE}, "2 \n[]\n"},
  };
  for (Case &c : cases) {
    SCOPED_TRACE(c.output);
    std::string output;
    driver::ProcessResult run =
        driver::RunRedirectedWatched(driver::Quote(exe), "", &output, DriveDialog, &c.drive);
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(c.drive.done);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(output, c.output);
  }
}

namespace {

struct FormWatch {
  driver::Screenshot shot;
  bool taken = false;
  bool menu = false;
};

// Pictures the form once it waits, then fills it in and presses OK.
bool FillForm(const driver::ProcessResult &running, void *context) {
  FormWatch *watch = static_cast<FormWatch *>(context);
  HWND form = driver::FindProgramWindow(running.processId, "Sign up");
  if (form == nullptr || !running.waitingForEvents) return false;
  watch->taken = driver::TakeScreenshot(form, &watch->shot);
  SetForegroundWindow(form);
  watch->menu = GetMenu(form) != nullptr;
  // File > Save keeps "Ada"; the name then changes, and File > Open brings "Ada" back
  for (const char *c = "Ada"; *c != '\0'; ++c) {
    PostMessageA(Item(form, 2), WM_CHAR, static_cast<WPARAM>(*c), 0);
  }
  PostMessageA(form, WM_COMMAND, 21 + 2024, 0);
  PostMessageA(Item(form, 2), WM_CHAR, 'x', 0);
  PostMessageA(form, WM_COMMAND, 20 + 2024, 0);
  PostMessageA(Item(form, 8), BM_CLICK, 0, 0);
  PostMessageA(Item(form, 9), BM_CLICK, 0, 0);
  return true;
}

}  // namespace

// The form example shows every control (saved as a picture for people to look at) and its OK
// button prints what was entered.
TEST(DialogE2E, FormExampleShowsItsControlsAndPrintsWhatWasEntered) {
  std::string exe =
      driver::Build("form", driver::ReadWholeFile(std::string(VANTOR_EXAMPLES_DIR) + "/form.vtb"));
  ASSERT_FALSE(exe.empty());
  FormWatch watch;
  std::string output;
  driver::ProcessResult run =
      driver::RunRedirectedWatched(driver::Quote(exe), "", &output, FillForm, &watch);
  ASSERT_TRUE(run.finished);
  ASSERT_TRUE(watch.taken);
  EXPECT_TRUE(driver::SavePng(watch.shot, std::string(E2E_WORK_DIR) + "/form.png"));
  EXPECT_TRUE(watch.menu);
  EXPECT_EQ(output, "Name: Ada\nE-mail: \nPlan: Standard\nNews: 0 \nTerms accepted: 1 \n");
  // the OK button in the program's green, the selected list item in the system's highlight
  EXPECT_GT(watch.shot.Count(0x006E3C), 1000);
  EXPECT_GT(watch.shot.Count(0xFFFFFF), 1000);  // edits and the list
}
