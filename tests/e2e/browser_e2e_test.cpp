// Browser windows in a real engine process under Wine: with the browser control a program
// navigates to a local file and its routine hears of it; in a process where the control's
// library cannot be loaded the window still opens, the program learns that it has no browser
// and runs on to its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/e2e/driver.h"

namespace {

const char kProgram[] = R"(' opens a browser window and visits a page when there is a browser
DEFINE w:WINDOW
DEFINE ok:INT
ok = WINDOW_OPEN(w,0,0,300,200,256,0,"Browser",OnEvent)
PRINT "opened ", ok
IF ok = 1 THEN BROWSER_COMMAND w,0,"PAGE"
IF ok = 0 THEN PRINT "no browser"
WINDOW_CLOSE w
PRINT "done"
END
OnEvent:
IF EV_MESSAGE = EVT_BEFORE_NAVIGATE THEN PRINT "before ", BROWSER_COMMAND(EV_WINDOW,12)
RETURN 0
)";

// While it lives, Wine loads no library of this name into processes of the executable (a
// per-application override in Wine's registry).
class ScopedLibraryDisabled {
 public:
  ScopedLibraryDisabled(const std::string &exeName, const char *library)
      : key_("Software\\Wine\\AppDefaults\\" + exeName) {
    HKEY overrides = nullptr;
    std::string path = key_ + "\\DllOverrides";
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                          &overrides, nullptr) == ERROR_SUCCESS) {
      ::RegSetValueExA(overrides, library, 0, REG_SZ, reinterpret_cast<const BYTE *>(""), 1);
      ::RegCloseKey(overrides);
    }
  }
  ~ScopedLibraryDisabled() { ::RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str()); }

 private:
  std::string key_;
};

}  // namespace

TEST(BrowserE2E, WithAndWithoutTheBrowserControlTheProgramRunsToItsEnd) {
  std::string page = driver::WriteWorkFile("browser_page.html", "<html><body>Page</body></html>");
  std::string source = kProgram;
  source.replace(source.find("PAGE"), 4, page);
  struct Case {
    const char *name;  // of the executable
    bool control;      // the browser control's library can be loaded
    std::string output;
  };
  const Case cases[] = {
      {"browser", true, "opened 1 \nbefore " + page + "\ndone\n"},
      {"browser_nocontrol", false, "opened 0 \nno browser\ndone\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string exe = driver::Build(c.name, source);
    ASSERT_FALSE(exe.empty());
    std::unique_ptr<ScopedLibraryDisabled> disabled;
    if (!c.control)
      disabled.reset(new ScopedLibraryDisabled(std::string(c.name) + ".exe", "ieframe"));
    std::string output;
    driver::ProcessResult run = driver::RunRedirected(driver::Quote(exe), "", &output);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.boxes.empty()) << run.boxes[0].text;
    EXPECT_EQ(output, c.output);
  }
}
