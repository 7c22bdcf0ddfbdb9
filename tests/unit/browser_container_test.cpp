// Browser windows against a fake browser object: every COM object the container makes or takes
// is released when the window goes, a browser that cannot be made leaves an open window and a
// clear result, BROWSER_COMMAND reaches the browser's operations, and the browser's events (sent
// through the container's sink) reach the handler routine, cancel navigations and load the
// program's own HTML.
#ifdef _WIN32
#include <gtest/gtest.h>

#include "controls/web_browser.h"
#include "framework/ole_site.h"
#include "tests/unit/browser_fake.h"
#include "tests/unit/window_helpers.h"

namespace {

class BrowserContainer : public ::testing::Test {
 protected:
  void SetUp() override {
    ::OleInitialize(nullptr);
    previous_ = AfxSetControlFactory(&fake::Factory);
    fake::g_plan = fake::Plan();
  }
  void TearDown() override {
    AfxSetControlFactory(previous_);
    ::OleUninitialize();
  }

 private:
  ControlFactory previous_ = nullptr;
};

// The handler counts the browser events and cancels navigations to URLs with "blocked" in them.
const char kBrowserProgram[] = R"(DEFINE w, plain:WINDOW
DEFINE ok, befores, completes, closeIn:INT
DEFINE seen:STRING
ok = WINDOW_OPEN(w,0,0,300,200,256,0,"Browser",OnEvent)
END
OnEvent:
IF EV_MESSAGE = EVT_BEFORE_NAVIGATE
  befores = befores + 1
  seen = BROWSER_COMMAND(EV_WINDOW,12)
  IF INSTR(seen,"blocked") > 0 THEN BROWSER_COMMAND EV_WINDOW,9
  IF INSTR(seen,"closing") > 0 THEN WINDOW_CLOSE w
END IF
IF EV_MESSAGE = EVT_NAVIGATE_COMPLETE THEN completes = completes + 1
IF EV_MESSAGE * closeIn = 11 THEN WINDOW_CLOSE w
RETURN 0
)";

void ExpectEverythingReleased() {
  EXPECT_EQ(fake::g_refs, 0);
  EXPECT_EQ(fake::g_objects, 0);
  EXPECT_EQ(COleControlSite::LiveObjects(), 0);
}

// The ways a browser window goes: closed by the program, closed by its own routine while the
// browser is inside its Navigate, or while the window fits the browser to a new size (on the
// redraw switch, message 11), and released with the variables at the end.
TEST_F(BrowserContainer, EveryObjectIsReleasedWhenTheWindowGoes) {
  const char *const closings[] = {"WINDOW_CLOSE w", "BROWSER_COMMAND w,0,\"closing.html\"",
                                  "closeIn = 1\nSET_WINDOW_RECT w,0,0,260,180", ""};
  for (const char *closing : closings) {
    SCOPED_TRACE(closing);
    {
      TestVantor vm(Compiled(kBrowserProgram));
      ASSERT_TRUE(vm.InitAndRun()) << vm.report;
      CVantorWnd *wnd = WindowOf(vm, "w");
      ASSERT_NE(wnd, nullptr);
      ASSERT_NE(wnd->m_pBrowser, nullptr);
      fake::Browser *browser = fake::g_last;
      ASSERT_NE(browser, nullptr);
      // what the container holds and gave while the browser is in use
      EXPECT_TRUE(browser->HasClientSite());
      EXPECT_NE(browser->sink(), nullptr);
      EXPECT_EQ(::GetParent(browser->window), wnd->m_pBrowser->m_hWnd);
      EXPECT_EQ(COleControlSite::LiveObjects(), 2);  // the site and the sink
      ASSERT_TRUE(RunLine(vm, "BROWSER_COMMAND w,0,\"first.html\"")) << int(vm.errorCode);
      ASSERT_TRUE(RunLine(vm, "BROWSER_COMMAND w,14,\"<p>x</p>\""));
      ASSERT_TRUE(RunLine(vm, "seen = BROWSER_COMMAND(w,6)"));
      EXPECT_GT(fake::g_refs, 0);
      if (*closing != '\0') {
        std::string lines = closing;
        for (size_t end; (end = lines.find('\n')) != std::string::npos; lines.erase(0, end + 1)) {
          ASSERT_TRUE(RunLine(vm, lines.substr(0, end)));
        }
        ASSERT_TRUE(RunLine(vm, lines)) << int(vm.errorCode);
        EXPECT_EQ(ValueOf<uintptr_t>(vm, "w"), 0u);
        ExpectEverythingReleased();
      }
    }
    ExpectEverythingReleased();
  }
}

// A browser that cannot be made (no such class, or it will not activate): the window is open and
// works, WINDOW_OPEN gives 0, the program runs on; a browser command on it is error 66.
TEST_F(BrowserContainer, ABrowserThatCannotBeMadeLeavesAnOpenWindowAndAClearResult) {
  struct Case {
    const char *what;
    fake::Plan plan;
  };
  const Case cases[] = {{"class not there", {true, false, false}},
                        {"activation fails", {false, true, false}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    fake::g_plan = c.plan;
    {
      std::string source = kBrowserProgram;
      source.replace(source.find("END\n"), 4, "closeIn = 5\nEND\n");
      TestVantor vm(Compiled(source));
      ASSERT_TRUE(vm.InitAndRun()) << vm.report;
      EXPECT_EQ(ValueOf<int32_t>(vm, "ok"), 0);
      EXPECT_EQ(ValueOf<int32_t>(vm, "closeIn"), 5);  // the program ran on
      CVantorWnd *wnd = WindowOf(vm, "w");
      ASSERT_NE(wnd, nullptr);
      EXPECT_TRUE(::IsWindowVisible(wnd->m_hWnd));
      EXPECT_EQ(wnd->m_pBrowser, nullptr);
      EXPECT_EQ(::GetWindow(wnd->m_hWnd, GW_CHILD), nullptr);  // no host window left behind
      EXPECT_EQ(vm.openWindows.Count(), 1);
      ExpectEverythingReleased();
      EXPECT_FALSE(RunLine(vm, "BROWSER_COMMAND w,7"));
      EXPECT_EQ(vm.errorCode, E_NO_BROWSER);
      EXPECT_TRUE(RunLine(vm, "WINDOW_CLOSE w"));
    }
    ExpectEverythingReleased();
  }
}

// Each sub-command: the browser operation it calls (dispatch identifier), or the value it gives.
TEST_F(BrowserContainer, SubCommandsReachTheBrowserAndReadItsState) {
  TestVantor vm(Compiled(kBrowserProgram));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  ASSERT_TRUE(RunLine(vm, "BROWSER_COMMAND w,0,\"first.html\""));
  ASSERT_TRUE(RunLine(vm, "BROWSER_COMMAND w,0,\"second.html\""));
  fake::Browser *browser = fake::g_last;
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->history, (std::vector<std::string>{"first.html", "second.html"}));
  struct Row {
    const char *line;
    std::vector<DISPID> calls;  // operations of the browser called
    const char *value;          // what `seen` holds afterwards, or nullptr
  };
  const Row rows[] = {
      {"BROWSER_COMMAND w,3", {}, nullptr},  // the browser said forward is not possible
      {"seen = STR(BROWSER_COMMAND(w,7)) + STR(BROWSER_COMMAND(w,8))", {}, " 1 0"},
      {"BROWSER_COMMAND w,2", {100}, nullptr},  // back is possible: GoBack, and forward now is
      {"seen = STR(BROWSER_COMMAND(w,8))", {}, " 1"},
      {"BROWSER_COMMAND w,3", {101}, nullptr},
      {"BROWSER_COMMAND w,1", {102}, nullptr},
      {"BROWSER_COMMAND w,4", {-550}, nullptr},
      {"BROWSER_COMMAND w,5", {106}, nullptr},
      {"BROWSER_COMMAND w,13", {502}, nullptr},
      {"seen = BROWSER_COMMAND(w,6)", {210}, "Name of second.html"},
      {"seen = BROWSER_COMMAND(w,10)", {}, "name=value"},
      {"seen = BROWSER_COMMAND(w,11)", {}, "X-Test: 1"},
      {"seen = BROWSER_COMMAND(w,12)", {}, "second.html"},
      {"BROWSER_COMMAND", {}, nullptr},  // no arguments: nothing at all
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.line);
    browser->calls.clear();
    ASSERT_TRUE(RunLine(vm, row.line)) << int(vm.errorCode);
    EXPECT_EQ(browser->calls, row.calls);
    if (row.value != nullptr) {
      EXPECT_EQ(TextOf(vm, "seen"), row.value);
    }
  }
  EXPECT_EQ(browser->execCommand, OLECMDID_PRINT);
  EXPECT_EQ(browser->execOption, OLECMDEXECOPT_DODEFAULT);

  ASSERT_TRUE(RunLine(vm, "WINDOW_OPEN plain,0,0,100,100,0,0,\"Plain\",OnEvent"));
  struct Failure {
    const char *line;
    uint8_t code;
  };
  const Failure failures[] = {{"BROWSER_COMMAND w,15", E_OUT_OF_RANGE},
                              {"BROWSER_COMMAND w,-1", E_OUT_OF_RANGE},
                              {"BROWSER_COMMAND plain,0,\"x.html\"", E_NO_BROWSER},
                              {"BROWSER_COMMAND ok,1", E_TYPE_MISMATCH},
                              {"WINDOW_CLOSE plain\nBROWSER_COMMAND plain,1", E_NULL_WINDOW}};
  for (const Failure &f : failures) {
    SCOPED_TRACE(f.line);
    std::string text = f.line;
    size_t cut = text.find('\n');
    if (cut != std::string::npos) {
      ASSERT_TRUE(RunLine(vm, text.substr(0, cut)));
      text = text.substr(cut + 1);
    }
    browser->calls.clear();
    EXPECT_FALSE(RunLine(vm, text));
    EXPECT_EQ(vm.errorCode, f.code);
    EXPECT_TRUE(browser->calls.empty());
  }
}

// The routine sees each before-navigate event with its URL and may cancel it; cancelling outside
// that routine lasts only until the next one.
TEST_F(BrowserContainer, BeforeNavigateReachesTheRoutineWhichMayCancelIt) {
  TestVantor vm(Compiled(kBrowserProgram));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  for (const char *url : {"a.html", "blocked.html", "b.html"}) {
    ASSERT_TRUE(RunLine(vm, std::string("BROWSER_COMMAND w,0,\"") + url + "\""));
    EXPECT_EQ(TextOf(vm, "seen"), url);
  }
  ASSERT_TRUE(RunLine(vm, "BROWSER_COMMAND w,9"));
  ASSERT_TRUE(RunLine(vm, "BROWSER_COMMAND w,0,\"c.html\""));
  fake::Browser *browser = fake::g_last;
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->history, (std::vector<std::string>{"a.html", "b.html", "c.html"}));
  EXPECT_EQ(browser->cancelled, (std::vector<std::string>{"blocked.html"}));
  EXPECT_EQ(ValueOf<int32_t>(vm, "befores"), 4);
  EXPECT_EQ(ValueOf<int32_t>(vm, "completes"), 3);
  EXPECT_EQ(WindowOf(vm, "w")->m_strUrl, "c.html");
}

// Sub-command 14 opens a blank page and fills it when the page itself completes; a frame that
// completes instead does not take the text.
TEST_F(BrowserContainer, ProgramHtmlGoesIntoTheBlankPageWhenItCompletes) {
  struct Case {
    bool asFrame;
    int initNew;
    std::string loaded;
  };
  const Case cases[] = {{false, 1, std::string("<h1>Own text</h1>", 18)}, {true, 0, ""}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.asFrame ? "frame" : "page");
    fake::g_plan.completeAsFrame = c.asFrame;
    TestVantor vm(Compiled(kBrowserProgram));
    ASSERT_TRUE(vm.InitAndRun()) << vm.report;
    ASSERT_TRUE(RunLine(vm, "BROWSER_COMMAND w,14,\"<h1>Own text</h1>\""));
    fake::Browser *browser = fake::g_last;
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->history, std::vector<std::string>{"about:blank"});
    EXPECT_EQ(browser->document()->initNew, c.initNew);
    EXPECT_EQ(browser->document()->loaded, c.loaded);
    EXPECT_FALSE(WindowOf(vm, "w")->m_bHtmlPending);
  }
}

// The browser fills the client area as the window changes size, and its keystrokes go to it
// first: one it takes as its own accelerator does not reach the window.
TEST_F(BrowserContainer, TheBrowserFillsTheWindowAndGetsItsKeysFirst) {
  TestVantor vm(Compiled(kBrowserProgram));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  fake::Browser *browser = fake::g_last;
  ASSERT_NE(browser, nullptr);
  for (int width : {300, 450, 120}) {
    ASSERT_TRUE(RunLine(vm, "SET_WINDOW_RECT w,10,10," + std::to_string(width) + ",240"));
    RECT client, host, control;
    ::GetClientRect(wnd->m_hWnd, &client);
    ::GetClientRect(wnd->m_pBrowser->m_hWnd, &host);
    ::GetClientRect(browser->window, &control);
    EXPECT_EQ(host.right, client.right);
    EXPECT_EQ(host.bottom, client.bottom);
    EXPECT_EQ(control.right, client.right);
    EXPECT_EQ(control.bottom, client.bottom);
  }
  MSG reload = {browser->window, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
  MSG letter = {browser->window, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
  MSG elsewhere = {wnd->m_hWnd, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
  EXPECT_TRUE(wnd->PreTranslateMessage(&reload));
  EXPECT_FALSE(wnd->PreTranslateMessage(&letter));
  EXPECT_FALSE(wnd->PreTranslateMessage(&elsewhere));
  EXPECT_EQ(browser->active()->translated, 2);
}

}  // namespace
#endif
