// Text outside ASCII in a real engine process: a UTF-8 source's accented letters, converted by
// the compiler to Windows-1252, show in a window's caption and in a control, read back through
// the Windows API as Unicode.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/driver.h"

namespace {

// The source is UTF-8, as an editor saves it, with a byte-order mark.
const char kProgram[] =
    "\xEF\xBB\xBF' Accented letters, a dash and the euro sign\r\n"
    "DEFINE w:WINDOW\r\n"
    "DEFINE closed:INT\r\n"
    "WINDOW_OPEN w,100,100,320,160,0,0,\"Caf\xC3\xA9 cr\xC3\xA8me \xE2\x80\x93 5 "
    "\xE2\x82\xAC\",OnMain\r\n"
    "CONTROL_ADD w,\"T,Stra\xC3\x9F"
    "e \xC3\xA0 Z\xC3\xBCrich,10,10,200,20,0,1\"\r\n"
    "WAIT_UNTIL closed\r\n"
    "END\r\n"
    "OnMain:\r\n"
    "  IF EV_MESSAGE = EVT_CLOSE_REQUEST\r\n"
    "    WINDOW_CLOSE w\r\n"
    "    closed = 1\r\n"
    "  END IF\r\n"
    "RETURN\r\n";

struct TextWatch {
  std::wstring caption;
  std::wstring control;
  bool closeSent = false;
};

HWND ProgramWindow(unsigned long processId) {
  struct Search {
    unsigned long processId;
    HWND found;
  } search{processId, nullptr};
  EnumWindows(
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        Search *s = reinterpret_cast<Search *>(lParam);
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        if (pid != s->processId || !IsWindowVisible(hwnd)) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring TextOf(HWND hwnd) {
  wchar_t buffer[256] = {};
  if (hwnd != nullptr) GetWindowTextW(hwnd, buffer, 256);
  return buffer;
}

bool ReadTexts(const driver::ProcessResult &running, void *context) {
  TextWatch *watch = static_cast<TextWatch *>(context);
  if (!running.waitingForEvents) return false;
  HWND hwnd = ProgramWindow(running.processId);
  watch->caption = TextOf(hwnd);
  watch->control = TextOf(GetDlgItem(hwnd, 1 + 2024));
  watch->closeSent = hwnd != nullptr && PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0) != 0;
  return true;
}

}  // namespace

TEST(SourceTextE2E, AccentedLettersOfAUtf8SourceShowInCaptionAndControl) {
  std::string exe = driver::Build("accents", kProgram);
  ASSERT_FALSE(exe.empty());
  TextWatch watch;
  driver::ProcessResult run = driver::RunWatched(driver::Quote(exe), ReadTexts, &watch, 20000);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.boxes.empty()) << run.boxes[0].text;
  EXPECT_TRUE(watch.closeSent);
  EXPECT_EQ(watch.caption, L"Caf\u00E9 cr\u00E8me \u2013 5 \u20AC");
  EXPECT_EQ(watch.control, L"Stra\u00DFe \u00E0 Z\u00FCrich");
}
