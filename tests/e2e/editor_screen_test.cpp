// The editor example end to end: pictured once it waits, typed into, saved and opened again
// through the file dialog, its status bar following the caret.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/e2e/driver.h"

namespace {

constexpr int kFileNameBox = 0x47C;  // the file dialog's file name combo box

struct EditorWatch {
  int step = 0;
  HWND editor = nullptr;
  driver::Screenshot shot;
  bool taken = false;
  std::string savePath, openPath;
  std::string statusAfterTyping, savedStatus, openedText, openedCaption;
};

// A window's text; a control of another process answers only WM_GETTEXT itself.
std::string TextOf(HWND hwnd) {
  char text[4096] = {};
  SendMessageA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

HWND Control(HWND window, int programId) {
  return GetDlgItem(window, programId + 2024);
}

// Fills in the file dialog of that title and confirms it; false while it is not there.
bool AnswerFileDialog(unsigned long processId, const char *title, const std::string &path) {
  HWND dialog = driver::FindDialog(processId, title);
  if (dialog == nullptr) return false;
  SetDlgItemTextA(dialog, kFileNameBox, path.c_str());
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  return true;
}

// One step a call: picture and type, save, read the result, open, read it, close.
bool DriveEditor(const driver::ProcessResult &running, void *context) {
  EditorWatch *w = static_cast<EditorWatch *>(context);
  switch (w->step) {
    case 0:
      w->editor = driver::FindProgramWindow(running.processId, "Editor");
      if (w->editor == nullptr || !running.waitingForEvents) return false;
      w->taken = driver::TakeScreenshot(w->editor, &w->shot);
      for (const char *c = "Hello"; *c != '\0'; ++c) {
        SendMessageA(Control(w->editor, 11), WM_CHAR, static_cast<WPARAM>(*c), 0);
      }
      w->statusAfterTyping = TextOf(Control(w->editor, 12));
      PostMessageA(w->editor, WM_COMMAND, 2 + 2024,
                   reinterpret_cast<LPARAM>(Control(w->editor, 10)));
      break;
    case 1:
      if (!AnswerFileDialog(running.processId, "Save as", w->savePath)) return false;
      break;
    case 2:
      if (TextOf(w->editor).find("saved.txt") == std::string::npos) return false;
      PostMessageA(w->editor, WM_COMMAND, 1 + 2024,
                   reinterpret_cast<LPARAM>(Control(w->editor, 10)));
      break;
    case 3:
      if (!AnswerFileDialog(running.processId, "Open", w->openPath)) return false;
      break;
    case 4:
      if (TextOf(w->editor).find("other.txt") == std::string::npos) return false;
      w->openedCaption = TextOf(w->editor);
      w->openedText = TextOf(Control(w->editor, 11));
      PostMessageA(w->editor, WM_CLOSE, 0, 0);
      return true;
  }
  ++w->step;
  return false;
}

}  // namespace

TEST(EditorE2E, TypesSavesAndOpensThroughTheFileDialog) {
  std::string exe = driver::Build(
      "editor", driver::ReadWholeFile(std::string(VANTOR_EXAMPLES_DIR) + "/editor.vtb"));
  ASSERT_FALSE(exe.empty());
  EditorWatch watch;
  // a new file: an existing one would make the dialog ask before replacing it
  watch.savePath = driver::WindowsPath(std::string(E2E_WORK_DIR) + "/saved.txt");
  DeleteFileA(watch.savePath.c_str());
  watch.openPath = driver::WriteWorkFile("other.txt", "first line\r\nsecond line\r\n");
  driver::ProcessResult run = driver::RunWatched(driver::Quote(exe), DriveEditor, &watch, 60000);
  ASSERT_TRUE(run.finished) << "stopped at step " << watch.step;
  EXPECT_EQ(run.exitCode, 0u);
  ASSERT_TRUE(watch.taken);
  EXPECT_TRUE(driver::SavePng(watch.shot, std::string(E2E_WORK_DIR) + "/editor.png"));
  // five characters typed after the 47 of the greeting
  EXPECT_EQ(watch.statusAfterTyping, "Line 1, column 53");
  EXPECT_EQ(driver::ReadWholeFile(std::string(E2E_WORK_DIR) + "/saved.txt"),
            "Type here, or open a file with the Open button.Hello");
  EXPECT_NE(watch.openedCaption.find("other.txt"), std::string::npos);
  // a FILE is read as text: its line ends reach the control as "\n"
  EXPECT_EQ(watch.openedText, "first line\nsecond line\n");
}
