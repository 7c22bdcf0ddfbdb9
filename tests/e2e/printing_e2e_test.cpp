// Printing from a real engine process under Wine to the test run's PDF printer: raw lines
// read back by OCR, a window's picture rendered from the page, and the print, colour and font
// dialogs confirmed and cancelled by the driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/printed_pdf.h"

namespace {

// A document name of this test process alone: tests run in parallel and jobs are found by it.
std::string UniqueTitle(const std::string &stem) {
  return stem + std::to_string(GetCurrentProcessId()) + "x" + std::to_string(GetTickCount());
}

std::string Replaced(std::string text, const std::string &tag, const std::string &value) {
  for (size_t at; (at = text.find(tag)) != std::string::npos;) text.replace(at, tag.size(), value);
  return text;
}

// The dialogs the program will show, in order, and the button the driver presses in each.
struct DialogAnswers {
  struct Answer {
    const char *title;
    int button;
  };
  std::vector<Answer> answers;
  size_t next = 0;
  HWND last = nullptr;
};

// Presses the next answer's button in its dialog as soon as the dialog shows; done when all
// are answered.
bool AnswerDialogs(const driver::ProcessResult &running, void *context) {
  DialogAnswers *d = static_cast<DialogAnswers *>(context);
  if (d->next >= d->answers.size()) return true;
  const DialogAnswers::Answer &a = d->answers[d->next];
  HWND dialog = driver::FindDialog(running.processId, a.title);
  if (dialog == nullptr || dialog == d->last) return false;
  PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(a.button), 0);
  d->last = dialog;
  ++d->next;
  return d->next >= d->answers.size();
}

// Runs a program whose dialogs are answered in order; its standard output.
std::string RunAnswering(const std::string &exe, DialogAnswers *answers,
                         driver::ProcessResult *run) {
  std::string output;
  *run =
      driver::RunRedirectedWatched(driver::Quote(exe), "", &output, AnswerDialogs, answers, 60000);
  return output;
}

}  // namespace

// Three lines with a page break before the third: the spooler makes one page of them (its
// page break starts no new sheet), and its text reads back in order.
TEST(PrintingE2E, RawLinesReachThePrinterInOrder) {
  std::string title = UniqueTitle("VantorRaw");
  std::string exe = driver::Build("raw-print", Replaced(R"(DEFINE p:INT
DEFINE printer:STRING
printer = GET_DEFAULT_PRINTER()
PRINT printer
p = OPEN_PRINTER(printer,"@TITLE","RAW")
PRINT p <> 0
WRITE_PRINTER p,"First line of the job"
WRITE_PRINTER p,"Second line: ",42
NEW_PRINTER_PAGE p
WRITE_PRINTER p,"Third line ",2.5
CLOSE_PRINTER p
END
)",
                                                        "@TITLE", title));
  ASSERT_FALSE(exe.empty());
  std::string output;
  driver::ProcessResult run = driver::RunRedirected(driver::Quote(exe), "", &output);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.boxes.empty()) << run.boxes[0].text;
  EXPECT_EQ(output, "PDF\n1 \n");
  std::string pdf = printed_pdf::WaitForPdf(title);
  ASSERT_FALSE(pdf.empty()) << "no PDF for " << title;
  EXPECT_EQ(printed_pdf::PageCount(pdf), 1);
  std::string text = printed_pdf::ReadFirstPageText(pdf);
  size_t first = text.find("First line of the job"), second = text.find("Second line: 42"),
         third = text.find("Third line 2.50");
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  ASSERT_NE(third, std::string::npos) << text;
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
}

// A printer that does not exist cannot be opened: 0, and writing to or closing 0 does nothing.
TEST(PrintingE2E, APrinterThatDoesNotExistGivesZero) {
  std::string exe = driver::Build("no-printer", R"(DEFINE p:INT
p = OPEN_PRINTER("No Such Printer","nothing","RAW")
PRINT p
WRITE_PRINTER p,"lost"
NEW_PRINTER_PAGE p
CLOSE_PRINTER p
PRINT "done"
END
)");
  ASSERT_FALSE(exe.empty());
  std::string output;
  driver::ProcessResult run = driver::RunRedirected(driver::Quote(exe), "", &output);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.boxes.empty()) << run.boxes[0].text;
  EXPECT_EQ(output, "0 \ndone\n");
}

namespace {

// A window picture of three blocks: red (20, 20)-(220, 120), green (240, 20)-(340, 220) and
// blue (20, 140)-(120, 220); the print dialog is cancelled once, then confirmed.
const char kWindowPrint[] = R"(DEFINE w:WINDOW
WINDOW_OPEN w,0,0,400,300,0,0,"@TITLE",Ev
DRAW_RECT w,20,20,200,100,MAKE_RGB(255,0,0),MAKE_RGB(255,0,0)
DRAW_RECT w,240,20,100,200,MAKE_RGB(0,160,0),MAKE_RGB(0,160,0)
DRAW_RECT w,20,140,100,80,MAKE_RGB(0,0,255),MAKE_RGB(0,0,255)
PRINT_WINDOW w
PRINT "cancelled"
PRINT_WINDOW w
PRINT "printed"
END
Ev:
RETURN 0
)";

// The bounding box of the pixels near a colour.
RECT BoxOf(const driver::Screenshot &page, unsigned rgb) {
  RECT box = {page.width, page.height, -1, -1};
  auto alike = [rgb](unsigned p) {
    for (int shift : {0, 8, 16}) {
      int a = (p >> shift) & 0xFF, b = (rgb >> shift) & 0xFF;
      if (a - b > 24 || b - a > 24) return false;
    }
    return true;
  };
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (!alike(page.At(x, y))) continue;
      if (x < box.left) box.left = x;
      if (y < box.top) box.top = y;
      if (x > box.right) box.right = x;
      if (y > box.bottom) box.bottom = y;
    }
  }
  return box;
}

// The page of the job shows the three blocks where the window has them, in proportion: the
// red block gives the scale and origin, the others must be where that places them.
void ExpectBlocksOnThePage(const std::string &title) {
  std::string pdf = printed_pdf::WaitForPdf(title);
  ASSERT_FALSE(pdf.empty()) << "no PDF for " << title;
  EXPECT_EQ(printed_pdf::PageCount(pdf), 1);
  driver::Screenshot page;
  ASSERT_TRUE(printed_pdf::RenderFirstPage(pdf, 100, &page));
  RECT red = BoxOf(page, 0xFF0000);
  ASSERT_GT(red.right, red.left) << "no red on the page";
  double scale = (red.right - red.left + 1) / 200.0;
  EXPECT_NEAR((red.bottom - red.top + 1) / 100.0, scale, 0.05);
  auto pageX = [&](int x) { return static_cast<int>(red.left + (x - 20) * scale); };
  auto pageY = [&](int y) { return static_cast<int>(red.top + (y - 20) * scale); };
  struct Sample {
    int x, y;
    unsigned rgb;
  } samples[] = {{30, 30, 0xFF0000},   {210, 110, 0xFF0000}, {250, 30, 0x00A000},
                 {330, 210, 0x00A000}, {30, 150, 0x0000FF},  {110, 210, 0x0000FF},
                 {230, 70, 0xFFFFFF},  {170, 180, 0xFFFFFF}};
  for (const Sample &s : samples) {
    unsigned seen = page.At(pageX(s.x), pageY(s.y));
    RECT one = BoxOf(driver::Screenshot{1, 1, {seen}}, s.rgb);
    EXPECT_EQ(one.left, 0) << "window " << s.x << "," << s.y << ": " << std::hex << seen;
  }
}

}  // namespace

// A window with a back buffer prints that picture; the first print dialog is cancelled.
TEST(PrintingE2E, AWindowPrintsItsPictureOnOnePage) {
  std::string title = UniqueTitle("VantorWindow");
  std::string exe = driver::Build("window-print", Replaced(kWindowPrint, "@TITLE", title));
  ASSERT_FALSE(exe.empty());
  DialogAnswers answers{{{"Print", IDCANCEL}, {"Print", IDOK}}};
  driver::ProcessResult run;
  std::string output = RunAnswering(exe, &answers, &run);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.boxes.empty()) << run.boxes[0].text;
  EXPECT_EQ(answers.next, 2u);
  EXPECT_EQ(output, "cancelled\nprinted\n");
  ExpectBlocksOnThePage(title);
}

// A window without back buffer (flag 16) draws in its handler: printing sends it one paint
// message, and what it draws then lands on the page, not on the screen.
TEST(PrintingE2E, AWindowWithoutBackBufferRepaintsOntoThePage) {
  std::string title = UniqueTitle("VantorPainted");
  std::string exe = driver::Build("painted-print", Replaced(R"(DEFINE w:WINDOW
DEFINE printing, pagePaints:INT
WINDOW_OPEN w,0,0,400,300,16,0,"@TITLE",Ev
printing = 1
PRINT_WINDOW w
printing = 0
PRINT pagePaints
END
Ev:
IF EV_MESSAGE = 15
  IF printing = 1 THEN pagePaints = pagePaints + 1
  DRAW_RECT w,20,20,200,100,MAKE_RGB(255,0,0),MAKE_RGB(255,0,0)
  DRAW_RECT w,240,20,100,200,MAKE_RGB(0,160,0),MAKE_RGB(0,160,0)
  DRAW_RECT w,20,140,100,80,MAKE_RGB(0,0,255),MAKE_RGB(0,0,255)
END IF
RETURN 0
)",
                                                            "@TITLE", title));
  ASSERT_FALSE(exe.empty());
  DialogAnswers answers{{{"Print", IDOK}}};
  driver::ProcessResult run;
  std::string output = RunAnswering(exe, &answers, &run);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.boxes.empty()) << run.boxes[0].text;
  EXPECT_EQ(output, "1 \n");
  ExpectBlocksOnThePage(title);
}

// Each dialog cancelled, then confirmed as it opened: a cancelled one leaves the variables and
// gives "" or -1; a confirmed one gives what it showed, which is what the program put in.
TEST(PrintingE2E, PrintColourAndFontDialogsGiveTheirResults) {
  std::string exe = driver::Build("dialogs", R"(DEFINE w:WINDOW
DEFINE from, upto, copies, collate, colour, size, weight, style, ink:INT
DEFINE name:STRING
WINDOW_OPEN w,0,0,300,200,0,0,"Dialogs",Ev
from = 1
upto = 5
copies = 1
collate = 7
name = PRINT_DIALOG(w,from,upto,copies,collate)
PRINT "[", name, "]", from, upto, copies, collate
name = PRINT_DIALOG(w,from,upto,copies,collate)
PRINT "[", name, "]", from, upto, copies, collate
colour = COLOR_DIALOG(w,MAKE_RGB(0,128,255))
PRINT colour
colour = COLOR_DIALOG(w,MAKE_RGB(0,128,255))
PRINT colour
size = 12
weight = 700
style = 17
ink = 255
name = FONT_DIALOG(w,size,weight,style,ink,"Nimbus Sans")
PRINT "[", name, "]", size, weight, style, ink
name = FONT_DIALOG(w,size,weight,style,ink,"Nimbus Sans")
PRINT "[", name, "]", size, weight, style, ink
END
Ev:
RETURN 0
)");
  ASSERT_FALSE(exe.empty());
  DialogAnswers answers{{{"Print", IDCANCEL},
                         {"Print", IDOK},
                         {"Color", IDCANCEL},
                         {"Color", IDOK},
                         {"Font", IDCANCEL},
                         {"Font", IDOK}}};
  driver::ProcessResult run;
  std::string output = RunAnswering(exe, &answers, &run);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.boxes.empty()) << run.boxes[0].text;
  EXPECT_EQ(answers.next, 6u);
  EXPECT_EQ(output,
            "[]1 5 1 7 \n"
            "[PDF]-1 -1 1 0 \n"
            "-1 \n" +
                std::to_string(0xFF8000) +
                " \n"
                "[]12 700 17 255 \n"
                "[Nimbus Sans]12 700 17 255 \n");
}
