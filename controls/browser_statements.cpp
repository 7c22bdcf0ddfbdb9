// BROWSER_COMMAND: navigation, state queries, cancelling and printing in a browser window, and
// the program's own HTML text shown in it.
// clang-format off
#include <windows.h>
#include <docobj.h>
// clang-format on

#include <string>

#include "controls/web_browser.h"
#include "gui/window_objects.h"

namespace {

// A sub-command acts on the window's browser; the text is that of sub-commands 0 and 14. The
// browser's calls may run the handler routine, which may close the window: nothing of the window
// is touched after one.
using SubCommand = Statement *(*)(Vantor *vm, Statement *st, CVantorWnd *wnd, const char *text);

struct BrowserSubCommand {
  bool takesText;
  SubCommand run;
};

Statement *Text(Vantor *vm, Statement *st, const std::string &text) {
  return vm->StringResult(st, text.c_str(), text.size());
}

// By sub-command number.
const BrowserSubCommand kSubCommands[] = {
    // 0: navigate to the text
    {true, [](Vantor *, Statement *st, CVantorWnd *w, const char *url) {
       w->m_pBrowser->Navigate(url);
       return st;
     }},
    // 1: the home page
    {false, [](Vantor *, Statement *st, CVantorWnd *w, const char *) {
       w->m_pBrowser->GoHome();
       return st;
     }},
    // 2: back, when the browser said it can go back
    {false, [](Vantor *, Statement *st, CVantorWnd *w, const char *) {
       if (w->m_bCanGoBack) w->m_pBrowser->GoBack();
       return st;
     }},
    // 3: forward, when the browser said it can go forward
    {false, [](Vantor *, Statement *st, CVantorWnd *w, const char *) {
       if (w->m_bCanGoForward) w->m_pBrowser->GoForward();
       return st;
     }},
    // 4: load the page again
    {false, [](Vantor *, Statement *st, CVantorWnd *w, const char *) {
       w->m_pBrowser->Refresh();
       return st;
     }},
    // 5: stop loading
    {false, [](Vantor *, Statement *st, CVantorWnd *w, const char *) {
       w->m_pBrowser->Stop();
       return st;
     }},
    // 6 -> STRING: the title of the page, or the name of the file, shown
    {false, [](Vantor *vm, Statement *st, CVantorWnd *w, const char *) {
       return Text(vm, st, w->m_pBrowser->GetLocationName());
     }},
    // 7 -> INT: whether the browser can go back
    {false, [](Vantor *vm, Statement *st, CVantorWnd *w, const char *) {
       return vm->IntResult(st, w->m_bCanGoBack ? 1 : 0);
     }},
    // 8 -> INT: whether the browser can go forward
    {false, [](Vantor *vm, Statement *st, CVantorWnd *w, const char *) {
       return vm->IntResult(st, w->m_bCanGoForward ? 1 : 0);
     }},
    // 9: cancel the navigation that the running before-navigate routine was told of
    {false, [](Vantor *, Statement *st, CVantorWnd *w, const char *) {
       w->m_bNavigateAllowed = FALSE;
       return st;
     }},
    // 10 -> STRING: post data of the latest before-navigate event
    {false, [](Vantor *vm, Statement *st, CVantorWnd *w, const char *) {
       return Text(vm, st, w->m_strPostData);
     }},
    // 11 -> STRING: its request headers
    {false, [](Vantor *vm, Statement *st, CVantorWnd *w, const char *) {
       return Text(vm, st, w->m_strHeaders);
     }},
    // 12 -> STRING: URL of the latest before-navigate or navigate-complete event
    {false, [](Vantor *vm, Statement *st, CVantorWnd *w, const char *) {
       return Text(vm, st, w->m_strUrl);
     }},
    // 13: print the page, as the browser prints by default
    {false, [](Vantor *, Statement *st, CVantorWnd *w, const char *) {
       w->m_pBrowser->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr);
       return st;
     }},
    // 14: show the text as HTML: a blank page first, filled when it has completed
    {true, [](Vantor *, Statement *st, CVantorWnd *w, const char *html) {
       w->m_strHtml = html;
       w->m_bHtmlPending = TRUE;
       w->m_pBrowser->Navigate("about:blank");
       return st;
     }},
};

constexpr int kSubCommandCount = static_cast<int>(sizeof kSubCommands / sizeof kSubCommands[0]);

}  // namespace

// BROWSER_COMMAND window, command [, text]   -> STRING or INT for the queries
Statement *Vantor::BrowserCommand(Statement *st) {
  if (st->count == 0) return st;
  ArgValue a;
  CVantorWnd *wnd = WindowArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  if (wnd->m_pBrowser == nullptr) return Error(E_NO_BROWSER);
  if (FetchArg(&a, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  int command = a.int32;
  if (command < 0 || command >= kSubCommandCount) return Error(E_OUT_OF_RANGE);
  const BrowserSubCommand &sub = kSubCommands[command];
  std::string text;
  if (sub.takesText) {
    if (FetchArg(&a, st, 2, T_STRING) == nullptr) return nullptr;
    text = a.text != nullptr ? a.text : "";
  }
  return sub.run(this, st, wnd, text.c_str());
}
