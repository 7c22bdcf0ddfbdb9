// Pictures in a real engine process under Wine: a BMP and a JPEG embedded with vantorc and the
// same files drawn into a window and read back from the screen; resources of the wrong type;
// the picture example, its screenshot and its printed page.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/e2e/driver.h"
#include "tests/e2e/printed_pdf.h"

namespace {

constexpr unsigned kRed = 0xFF0000, kGreen = 0x00A000, kBlue = 0x0000FF, kYellow = 0xFFDC00;

std::string Fixture(const std::string &name) {
  return driver::WindowsPath(std::string(VANTOR_FIXTURES_DIR) + "/" + name);
}

bool Near(unsigned a, unsigned b) {
  for (int shift : {0, 8, 16}) {
    int x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    if (x - y > 8 || y - x > 8) return false;
  }
  return true;
}

// The sun of the example's picture: yellow (255, 210, 60 before JPEG compression).
bool IsSun(unsigned p) {
  return ((p >> 16) & 0xFF) > 0xF0 && ((p >> 8) & 0xFF) > 0xC0 && (p & 0xFF) < 0x60;
}

struct ShotWatch {
  ShotWatch(const char *t, const std::string &p) : title(t), png(p) {}
  const char *title;
  std::string png;
  driver::Screenshot shot;
  bool taken = false;
};

// Once the program waits for events: a picture of its window, then its close button.
bool TakeAndClose(const driver::ProcessResult &running, void *context) {
  ShotWatch *watch = static_cast<ShotWatch *>(context);
  if (!running.waitingForEvents) return false;
  HWND hwnd = driver::FindProgramWindow(running.processId, watch->title);
  if (hwnd == nullptr) return false;
  watch->taken = driver::TakeScreenshot(hwnd, &watch->shot);
  if (watch->taken && !watch->png.empty()) driver::SavePng(watch->shot, watch->png);
  PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  return true;
}

const char kEmbedded[] = R"(DEFINE w:WINDOW
DEFINE rbmp, bmp, jpg, fbmp, fjpg, bw, bh, closed:INT
WINDOW_OPEN w,0,0,400,200,0,0,"Embedded",Ev
rbmp = LOAD_IMAGE(7,0)
bmp = LOAD_IMAGE("QUADBMP",4)
jpg = LOAD_IMAGE("QUADJPG",4)
fbmp = LOAD_IMAGE("@BMP",0)
fjpg = LOAD_IMAGE("@JPG",4)
GET_BITMAP_SIZE rbmp,bw,bh
PRINT bw, bh
PRINT rbmp <> 0, bmp <> 0, jpg <> 0, fbmp <> 0, fjpg <> 0
PRINT LOAD_IMAGE(7,4), LOAD_IMAGE("QUADJPG",0), LOAD_IMAGE("QUADJPG",1), LOAD_IMAGE(8,0)
SHOW_IMAGE w,rbmp,0,10,10,32,16
SHOW_IMAGE w,bmp,4,60,10
SHOW_IMAGE w,jpg,4,110,10
SHOW_IMAGE w,fbmp,0,160,10,32,16
SHOW_IMAGE w,fjpg,4,210,10,64,32
WAIT_UNTIL closed
END
Ev:
IF EV_MESSAGE = EVT_CLOSE_REQUEST
  WINDOW_CLOSE w
  closed = 1
END IF
RETURN
)";

}  // namespace

// The bitmap resource, the two RTIMAGE pictures and the two files all show the quadrant
// picture where they were drawn; resources asked for by the wrong type give 0.
TEST(PictureE2E, EmbeddedAndFileImagesShowTheirPixels) {
  std::string source = kEmbedded;
  source.replace(source.find("@BMP"), 4, Fixture("quadrants.bmp"));
  source.replace(source.find("@JPG"), 4, Fixture("quadrants.jpg"));
  std::string exe =
      driver::Build("embedded", source,
                    "--res 2 7 " + driver::Quote(Fixture("quadrants.bmp")) +
                        " --res RTIMAGE QUADBMP " + driver::Quote(Fixture("quadrants.bmp")) +
                        " --res RTIMAGE QUADJPG " + driver::Quote(Fixture("quadrants.jpg")));
  ASSERT_FALSE(exe.empty());
  ShotWatch watch{"Embedded", std::string(E2E_WORK_DIR) + "/embedded.png"};
  std::string output;
  driver::ProcessResult run =
      driver::RunRedirectedWatched(driver::Quote(exe), "", &output, TakeAndClose, &watch);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.boxes.empty()) << run.boxes[0].text;
  EXPECT_EQ(output, "32 16 \n1 1 1 1 1 \n0 0 0 0 \n");
  ASSERT_TRUE(watch.taken);
  const struct {
    int x, y, factor;
    const char *what;
  } placed[] = {{10, 10, 1, "bitmap resource"},
                {60, 10, 1, "BMP picture resource"},
                {110, 10, 1, "JPEG picture resource"},
                {160, 10, 1, "bitmap file"},
                {210, 10, 2, "JPEG file, stretched twice"}};
  const struct {
    int x, y;
    unsigned rgb;
  } quadrants[] = {{4, 4, kRed}, {20, 4, kGreen}, {4, 12, kBlue}, {20, 12, kYellow}};
  for (const auto &p : placed) {
    for (const auto &q : quadrants) {
      unsigned seen = watch.shot.At(p.x + q.x * p.factor, p.y + q.y * p.factor);
      EXPECT_TRUE(Near(seen, q.rgb))
          << p.what << " at " << q.x << "," << q.y << ": " << std::hex << seen;
    }
  }
}

// The example shows its embedded picture and prints its window: the screenshot and the
// printed page (both saved under build/ to look at) show the picture's sky, sun and grass.
TEST(PictureE2E, ExampleShowsItsPictureAndPrintsItsWindow) {
  std::string exe = driver::Build(
      "picture", driver::ReadWholeFile(std::string(VANTOR_EXAMPLES_DIR) + "/picture.vtb"),
      "--res RTIMAGE PHOTO " +
          driver::Quote(driver::WindowsPath(std::string(VANTOR_EXAMPLES_DIR) + "/picture.jpg")));
  ASSERT_FALSE(exe.empty());
  std::set<std::string> before = printed_pdf::PdfFiles("Picture");
  struct Watch {
    bool printed = false;
    ShotWatch shot{"Picture", std::string(E2E_WORK_DIR) + "/picture.png"};
  } watch;
  auto watcher = [](const driver::ProcessResult &running, void *context) {
    Watch *w = static_cast<Watch *>(context);
    if (!w->printed) {
      HWND dialog = driver::FindDialog(running.processId, "Print");
      if (dialog != nullptr) w->printed = PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
      return false;
    }
    return TakeAndClose(running, &w->shot);
  };
  driver::ProcessResult run = driver::RunWatched(driver::Quote(exe), watcher, &watch, 60000);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.boxes.empty()) << run.boxes[0].text;
  EXPECT_TRUE(watch.printed);
  ASSERT_TRUE(watch.shot.taken);
  // the picture at its natural size from (20, 20): sky at the top, the sun, grass below
  const driver::Screenshot &shot = watch.shot.shot;
  auto blueish = [](unsigned p) { return (p & 0xFF) > ((p >> 16) & 0xFF); };
  EXPECT_TRUE(blueish(shot.At(20 + 10, 20 + 5))) << std::hex << shot.At(30, 25);
  EXPECT_TRUE(IsSun(shot.At(20 + 112, 20 + 48))) << std::hex << shot.At(132, 68);
  unsigned grass = shot.At(20 + 150, 20 + 90);
  EXPECT_GT((grass >> 8) & 0xFF, (grass >> 16) & 0xFF) << std::hex << grass;
  std::string pdf = printed_pdf::WaitForPdf("Picture", before);
  ASSERT_FALSE(pdf.empty());
  EXPECT_TRUE(
      printed_pdf::SaveFirstPagePng(pdf, 60, std::string(E2E_WORK_DIR) + "/picture-page.png"));
  driver::Screenshot page;
  ASSERT_TRUE(printed_pdf::RenderFirstPage(pdf, 60, &page));
  int sun = 0;
  for (unsigned p : page.pixels) sun += IsSun(p);
  EXPECT_GT(sun, 20) << "the sun is on the page";
}
