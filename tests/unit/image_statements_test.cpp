// Image statements under Wine: the quadrant picture (red, green / blue, yellow; 32 x 16) from
// BMP and JPEG files drawn as bitmap and as picture and read back from the back buffer; icons,
// metafiles, raster operations, system images, release, and what bad input gives.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "gui/bitmap_printer.h"
#include "gui/picture.h"
#include "tests/unit/window_helpers.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 160, 0), kBlue = RGB(0, 0, 255),
                   kYellow = RGB(255, 220, 0);

// A fixture's path as the engine sees it.
std::string Fixture(const std::string &name) {
  std::string path = std::string(VANTOR_FIXTURES_DIR) + "/" + name;
  std::replace(path.begin(), path.end(), '/', '\\');
  return "Z:" + path;
}

// A file of the test's own in the temporary folder, with these bytes.
std::string TempFile(const std::string &name, const std::string &bytes) {
  char folder[MAX_PATH];
  ::GetTempPathA(sizeof folder, folder);
  std::string path = std::string(folder) + "vantor-image-" + name;
  HANDLE f = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(f);
  return path;
}

std::string FileBytes(const std::string &path) {
  HANDLE f = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
  std::string bytes(::GetFileSize(f, nullptr), '\0');
  DWORD read = 0;
  ::ReadFile(f, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
  ::CloseHandle(f);
  return bytes;
}

// Within a small distance per channel: JPEG and stretching may move a colour a little.
bool Near(COLORREF a, COLORREF b) {
  return abs(GetRValue(a) - GetRValue(b)) <= 8 && abs(GetGValue(a) - GetGValue(b)) <= 8 &&
         abs(GetBValue(a) - GetBValue(b)) <= 8;
}

// The quadrant picture drawn at (x, y) scaled by factor: the centre of each quadrant.
void ExpectQuadrants(CVantorWnd *wnd, int x, int y, int factor, const char *what) {
  SCOPED_TRACE(what);
  const struct {
    int qx, qy;
    COLORREF color;
  } quadrants[] = {{4, 4, kRed},      {20, 4, kGreen}, {4, 12, kBlue},
                   {20, 12, kYellow}, {1, 1, kRed},    {30, 14, kYellow}};
  for (const auto &q : quadrants) {
    COLORREF seen = BackBufferPixel(wnd, x + q.qx * factor, y + q.qy * factor);
    EXPECT_TRUE(Near(seen, q.color)) << std::hex << seen << " at " << q.qx << "," << q.qy;
  }
}

// The program with the fixture paths put in for BMP and JPG.
std::string WithPaths(std::string source) {
  for (const char *tag : {"BMP", "JPG"}) {
    std::string name = std::string("quadrants.") + (tag[0] == 'B' ? "bmp" : "jpg");
    for (size_t at; (at = source.find(std::string("@") + tag)) != std::string::npos;)
      source.replace(at, 4, Fixture(name));
  }
  return source;
}

void Put32(std::string *s, uint32_t v) {
  for (int i = 0; i < 4; ++i) *s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string *s, uint16_t v) {
  *s += static_cast<char>(v & 0xFF);
  *s += static_cast<char>(v >> 8);
}

// The 40-byte header of a device-independent bitmap.
std::string DibHeader(int32_t width, int32_t height, uint16_t bits, uint32_t imageSize) {
  std::string h;
  for (uint32_t v : {40u, static_cast<uint32_t>(width), static_cast<uint32_t>(height)})
    Put32(&h, v);
  Put16(&h, 1);
  Put16(&h, bits);
  for (uint32_t v : {0u, imageSize, 3780u, 3780u, 0u, 0u}) Put32(&h, v);
  return h;
}

// An .ico file of one 32 x 32 image of 32-bit pixels, all green, and its mask.
std::string GreenIcon() {
  const uint32_t pixels = 32 * 32 * 4, mask = 32 * 4, size = 40 + pixels + mask;
  std::string ico("\0\0\1\0\1\0\x20\x20\0\0", 10);
  Put16(&ico, 1);
  Put16(&ico, 32);
  Put32(&ico, size);
  Put32(&ico, 22);
  ico += DibHeader(32, 64, 32, 0);  // the height counts colour and mask rows
  for (uint32_t i = 0; i < 32 * 32; ++i) Put32(&ico, 0xFF00A000);  // opaque green
  return ico + std::string(mask, '\0');
}

// A .bmp file whose header promises 3000 x 3000 pixels and holds a few bytes of them.
std::string CutBitmapFile() {
  const uint32_t pixels = 3000 * 3000 * 3;
  std::string bmp = "BM";
  Put32(&bmp, 54 + pixels);
  Put32(&bmp, 0);
  Put32(&bmp, 54);
  return bmp + DibHeader(3000, 3000, 24, pixels) + std::string(46, '\x10');
}

}  // namespace

// The same picture as a bitmap from a BMP file, as pictures from the BMP and the JPEG file,
// at natural size and stretched; the bitmap's size; the 3-D colour flag keeps a picture.
TEST(ImageStatements, FilesDrawAsBitmapsAndPicturesWithTheImagesPixels) {
  TestVantor vm(Compiled(WithPaths(R"(DEFINE w:WINDOW
DEFINE bmp, pic, jpg, flagged, bw, bh:INT
WINDOW_OPEN w,0,0,400,300,0,0,"Images",Ev
bmp = LOAD_IMAGE("@BMP",0)
GET_BITMAP_SIZE bmp,bw,bh
SHOW_IMAGE w,bmp,0,10,10,32,16
pic = LOAD_IMAGE("@BMP",4)
SHOW_IMAGE w,pic,4,60,10
jpg = LOAD_IMAGE("@JPG",4)
SHOW_IMAGE w,jpg,4,110,10
SHOW_IMAGE w,jpg,4,10,50,96,48
flagged = LOAD_IMAGE("@JPG",4096 + 4)
SHOW_IMAGE w,flagged,4,150,10,32,16
END
Ev:
RETURN 0
)")));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(ValueOf<int32_t>(vm, "bw"), 32);
  EXPECT_EQ(ValueOf<int32_t>(vm, "bh"), 16);
  for (const char *v : {"bmp", "pic", "jpg", "flagged"}) EXPECT_NE(ValueOf<int32_t>(vm, v), 0) << v;
  ExpectQuadrants(wnd, 10, 10, 1, "bitmap from BMP");
  ExpectQuadrants(wnd, 60, 10, 1, "picture from BMP, natural size");
  ExpectQuadrants(wnd, 110, 10, 1, "picture from JPEG, natural size");
  ExpectQuadrants(wnd, 10, 50, 3, "picture from JPEG, stretched three times");
  ExpectQuadrants(wnd, 150, 10, 1, "picture loaded with the 3-D colour flag");
  // nothing beyond the natural size
  EXPECT_EQ(BackBufferPixel(wnd, 60 + 33, 10 + 17), wnd->m_crBack);
}

// An icon from an .ico file, a metafile from an .emf file (drawn into a rectangle, and as a
// picture), a bitmap OR-ed onto the window, and the system's arrow cursor and application icon.
TEST(ImageStatements, IconsMetafilesRasterOperationsAndSystemImages) {
  std::string icoPath = TempFile("green.ico", GreenIcon());
  // a metafile of a blue rectangle filling its frame of 100 x 100 device units
  std::string emfPath = TempFile("blue.emf", "");
  HDC ref = ::GetDC(nullptr);
  HDC meta = ::CreateEnhMetaFileA(ref, emfPath.c_str(), nullptr, nullptr);
  ::ReleaseDC(nullptr, ref);
  HBRUSH blue = ::CreateSolidBrush(kBlue);
  RECT all = {0, 0, 100, 100};
  ::FillRect(meta, &all, blue);
  ::DeleteEnhMetaFile(::CloseEnhMetaFile(meta));
  ::DeleteObject(blue);

  std::string source = R"(DEFINE w:WINDOW
DEFINE icon, emf, emfpic, bmp, arrow, app:INT
WINDOW_OPEN w,0,0,400,300,0,0,"More images",Ev
SET_WINDOW_COLOR w,MAKE_RGB(0,0,128)
icon = LOAD_IMAGE("@ICO",1)
SHOW_IMAGE w,icon,1,10,10
emf = LOAD_IMAGE("@EMF",3)
SHOW_IMAGE w,emf,3,60,10,40,30
emfpic = LOAD_IMAGE("@EMF",4)
SHOW_IMAGE w,emfpic,4,110,10,40,30
bmp = LOAD_IMAGE("@BMP",0)
SHOW_IMAGE w,bmp,0,10,60,32,16,15597702
arrow = LOAD_IMAGE(32512,258)
app = LOAD_IMAGE(32512,257)
SHOW_IMAGE w,app,1,200,10
END
Ev:
RETURN 0
)";
  source.replace(source.find("@ICO"), 4, icoPath);
  source.replace(source.find("@EMF"), 4, emfPath);
  source.replace(source.find("@EMF"), 4, emfPath);
  TestVantor vm(Compiled(WithPaths(source)));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(BackBufferPixel(wnd, 10 + 16, 10 + 16), kGreen);  // the icon
  EXPECT_EQ(BackBufferPixel(wnd, 60 + 20, 10 + 15), kBlue);   // the metafile, in its rectangle
  EXPECT_EQ(BackBufferPixel(wnd, 60 + 45, 10 + 15), RGB(0, 0, 128));
  EXPECT_EQ(BackBufferPixel(wnd, 110 + 20, 10 + 15), kBlue);  // the metafile as a picture
  // SRCPAINT: the picture OR the window colour
  EXPECT_EQ(BackBufferPixel(wnd, 10 + 4, 60 + 4), RGB(255, 0, 128));
  EXPECT_EQ(BackBufferPixel(wnd, 10 + 20, 60 + 12), RGB(255, 220, 128));
  EXPECT_EQ(ValueOf<int32_t>(vm, "arrow"),
            static_cast<int32_t>(reinterpret_cast<uintptr_t>(::LoadCursorA(nullptr, IDC_ARROW))));
  EXPECT_NE(ValueOf<int32_t>(vm, "app"), 0);
  for (const char *v : {"icon", "emf", "emfpic", "bmp"}) EXPECT_NE(ValueOf<int32_t>(vm, v), 0) << v;
  ::DeleteFileA(icoPath.c_str());
  ::DeleteFileA(emfPath.c_str());
}

// Files that are missing, not images, cut short or promising more than they hold, and
// resources the test program does not have, load as 0; drawing and deleting 0 or a made-up picture
// number does nothing.
TEST(ImageStatements, WhatCannotBeLoadedGivesZero) {
  std::string bmp = FileBytes(Fixture("quadrants.bmp")), jpg = FileBytes(Fixture("quadrants.jpg"));
  ASSERT_GT(bmp.size(), 1000u);
  ASSERT_GT(jpg.size(), 300u);
  const std::string text = TempFile("text.txt", "this is not a picture\r\n");
  const std::string shortBmp = TempFile("short.bmp", bmp.substr(0, 100));
  const std::string headerBmp = TempFile("header.bmp", bmp.substr(0, 20));
  const std::string shortJpg = TempFile("short.jpg", jpg.substr(0, 200));
  const std::string empty = TempFile("empty.jpg", "");
  const std::string cutBmp = TempFile("cut.bmp", CutBitmapFile());
  const std::string ico = GreenIcon();
  const std::string shortIco = TempFile("short.ico", ico.substr(0, 100));
  std::string lying = ico;
  lying.replace(22, 40, DibHeader(256, 512, 32, 0));  // 256 x 256 in the room of 32 x 32
  const std::string lyingIco = TempFile("lying.ico", lying);
  struct Case {
    std::string source;
    int type;
  } cases[] = {
      {"\"Z:\\no\\such\\picture.bmp\"", 0},
      {"\"Z:\\no\\such\\picture.jpg\"", 4},
      {"\"Z:\\no\\such\\picture.emf\"", 3},
      {"\"" + text + "\"", 0},
      {"\"" + text + "\"", 4},
      {"\"" + text + "\"", 3},
      {"\"" + text + "\"", 1},
      {"\"" + shortBmp + "\"", 0},
      {"\"" + headerBmp + "\"", 0},
      {"\"" + headerBmp + "\"", 4},
      {"\"" + shortJpg + "\"", 4},
      {"\"" + empty + "\"", 4},
      {"7", 0},
      {"7", 4},
      {"\"LOGO\"", 4},
      {"\"LOGO\"", 0},
      {"7", 1},
      {"7", 2},
      {"\"" + cutBmp + "\"", 0},
      {"\"" + cutBmp + "\"", 4},
      {"\"" + shortIco + "\"", 1},
      {"\"" + shortIco + "\"", 2},
      {"\"" + shortIco + "\"", 4},
      {"\"" + lyingIco + "\"", 1},
      {"\"" + lyingIco + "\"", 4},
  };
  TestVantor vm(Compiled(R"(DEFINE w:WINDOW
DEFINE h:INT
WINDOW_OPEN w,0,0,200,100,0,0,"Bad",Ev
END
Ev:
RETURN 0
)"));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.source + " type " + std::to_string(c.type));
    ASSERT_TRUE(RunLine(vm, "h = LOAD_IMAGE(" + c.source + "," + std::to_string(c.type) + ")"))
        << int{vm.errorCode};
    EXPECT_EQ(ValueOf<int32_t>(vm, "h"), 0);
  }
  CVantorWnd *wnd = WindowOf(vm, "w");
  COLORREF before = BackBufferPixel(wnd, 5, 5);
  for (const char *line :
       {"SHOW_IMAGE w,0,4,0,0", "SHOW_IMAGE w,0,4,0,0,50,50", "SHOW_IMAGE w,12345,4,0,0",
        "SHOW_IMAGE w,0,0,0,0,50,50", "SHOW_IMAGE w,0,1,0,0", "DELETE_IMAGE 0,9",
        "DELETE_IMAGE 12345,4", "DELETE_IMAGE 12345,-1"}) {
    EXPECT_TRUE(RunLine(vm, line)) << line << ": " << int{vm.errorCode};
  }
  EXPECT_EQ(BackBufferPixel(wnd, 5, 5), before);
  for (const std::string &path :
       {text, shortBmp, headerBmp, shortJpg, empty, cutBmp, shortIco, lyingIco})
    ::DeleteFileA(path.c_str());
}

// Wrong forms fail with their error; a deleted bitmap is no bitmap any more.
TEST(ImageStatements, WrongFormsFailWithTheirErrors) {
  TestVantor vm(Compiled(WithPaths(R"(DEFINE w, none:WINDOW
DEFINE bmp, pic, bw, bh:INT
WINDOW_OPEN w,0,0,200,100,0,0,"Forms",Ev
bmp = LOAD_IMAGE("@BMP",0)
pic = LOAD_IMAGE("@BMP",4)
END
Ev:
RETURN 0
)")));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  const struct {
    const char *line;
    uint8_t error;
  } cases[] = {
      {"bw = LOAD_IMAGE(\"x.bmp\")", E_ARG_COUNT},
      {"bw = LOAD_IMAGE(\"x.bmp\",5)", E_OUT_OF_RANGE},
      {"bw = LOAD_IMAGE(\"x.bmp\",4096 + 5)", E_OUT_OF_RANGE},
      {"SHOW_IMAGE w,bmp,0,0", E_ARG_COUNT},
      {"SHOW_IMAGE w,bmp,0,0,0,1,1,0,9", E_ARG_COUNT},
      {"SHOW_IMAGE none,bmp,0,0,0,32,16", E_NULL_WINDOW},
      {"SHOW_IMAGE w,bmp,0,0,0", E_SYNTAX},
      {"SHOW_IMAGE w,bmp,0,0,0,32", E_SYNTAX},
      {"SHOW_IMAGE w,bmp,3,0,0,32", E_SYNTAX},
      {"SHOW_IMAGE w,bmp,3,0,0,32,16,0", E_SYNTAX},
      {"SHOW_IMAGE w,pic,4,0,0,32", E_SYNTAX},
      {"SHOW_IMAGE w,pic,4,0,0,32,16,0", E_SYNTAX},
      {"SHOW_IMAGE w,bmp,2,0,0", E_OUT_OF_RANGE},
      {"SHOW_IMAGE w,bmp,5,0,0", E_OUT_OF_RANGE},
      {"DELETE_IMAGE bmp", E_ARG_COUNT},
      {"DELETE_IMAGE bmp,5", E_OUT_OF_RANGE},
      {"GET_BITMAP_SIZE bmp,bw", E_ARG_COUNT},
      {"GET_BITMAP_SIZE 0,bw,bh", E_NULL_BITMAP},
      {"GET_BITMAP_SIZE 12345,bw,bh", E_NOT_A_BITMAP},
      {"GET_BITMAP_SIZE pic,bw,bh", E_NOT_A_BITMAP},
      {"GET_BITMAP_SIZE bmp,1,bh", E_TYPE_MISMATCH},
  };
  for (const auto &c : cases) {
    EXPECT_FALSE(RunLine(vm, c.line)) << c.line;
    EXPECT_EQ(vm.errorCode, c.error) << c.line;
  }
  ASSERT_TRUE(RunLine(vm, "GET_BITMAP_SIZE bmp,bw,bh")) << int{vm.errorCode};
  ASSERT_TRUE(RunLine(vm, "DELETE_IMAGE bmp,0")) << int{vm.errorCode};
  EXPECT_FALSE(RunLine(vm, "GET_BITMAP_SIZE bmp,bw,bh"));
  EXPECT_EQ(vm.errorCode, E_NOT_A_BITMAP);
  int32_t picture = ValueOf<int32_t>(vm, "pic");
  ASSERT_NE(CPicture::FromHandleBits(picture), nullptr);
  ASSERT_TRUE(RunLine(vm, "DELETE_IMAGE pic,4")) << int{vm.errorCode};
  EXPECT_EQ(CPicture::FromHandleBits(picture), nullptr);
}

// Loading and releasing many images leaves no GDI object behind.
TEST(ImageStatements, LoadedImagesAreReleasedByDeleteImage) {
  std::string program = WithPaths(R"(DEFINE i, b, p:INT
FOR i = 1 TO COUNT
  b = LOAD_IMAGE("@BMP",0)
  p = LOAD_IMAGE("@JPG",4)
  DELETE_IMAGE b,0
  DELETE_IMAGE p,4
NEXT i
END
)");
  RunLoopTimes(program.c_str(), "5");
  int before = GdiObjectCount();
  RunLoopTimes(program.c_str(), "200");
  EXPECT_LE(GdiObjectCount(), before + 5);
}

// A picture of 32 x 16 pixels at 96 dots per inch is 32 x 16 again when rendered naturally on
// a 96-dot context; loading again releases the first picture.
TEST(Picture, RendersAtItsNaturalSizeAndReplacesItsPicture) {
  CPicture picture;
  ASSERT_TRUE(picture.LoadFromFile(Fixture("quadrants.jpg").c_str()));
  IPicture *first = picture.m_pPicture;
  first->AddRef();
  ASSERT_TRUE(picture.LoadFromFile(Fixture("quadrants.bmp").c_str()));
  EXPECT_EQ(first->Release(), 0u);  // only this test held the first one
  long w = 0, h = 0;
  ASSERT_TRUE(picture.GetHimetricSize(&w, &h));
  HDC screen = ::GetDC(nullptr);
  EXPECT_EQ(::MulDiv(w, ::GetDeviceCaps(screen, LOGPIXELSX), 2540), 32);
  EXPECT_EQ(::MulDiv(h, ::GetDeviceCaps(screen, LOGPIXELSY), 2540), 16);
  ::ReleaseDC(nullptr, screen);
  EXPECT_FALSE(picture.LoadFromBuffer(reinterpret_cast<const BYTE *>("GIF89a"), 6));
  EXPECT_EQ(picture.m_pPicture, nullptr);
  EXPECT_FALSE(picture.Render(nullptr, 0, 0, 1, 1));
}

// The bitmap printer copies a screen bitmap and a DIB section and stretches them into its
// destination; a band maps back to the bitmap's pixels.
TEST(BitmapPrinter, StretchesBitmapsIntoTheDestination) {
  HBITMAP dib =
      static_cast<HBITMAP>(::LoadImageA(nullptr, Fixture("quadrants.bmp").c_str(), IMAGE_BITMAP, 0,
                                        0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  HBITMAP ddb = static_cast<HBITMAP>(
      ::LoadImageA(nullptr, Fixture("quadrants.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(dib, nullptr);
  ASSERT_NE(ddb, nullptr);
  for (HBITMAP bitmap : {dib, ddb}) {
    SCOPED_TRACE(bitmap == dib ? "DIB section" : "device-dependent bitmap");
    GBitmapPrinter printer;
    printer.SetBitmap(bitmap, nullptr);
    ASSERT_NE(printer.m_pInfo, nullptr);
    EXPECT_EQ(printer.m_pInfo->bmiHeader.biWidth, 32);
    EXPECT_EQ(printer.m_pInfo->bmiHeader.biHeight, 16);
    printer.SetDestRect(RECT{10, 20, 10 + 64, 20 + 32});
    EXPECT_EQ(printer.GetFitMode(), GBitmapPrinter::kFitExplicit);
    HDC screen = ::GetDC(nullptr);
    HDC page = ::CreateCompatibleDC(screen);
    HBITMAP surface = ::CreateCompatibleBitmap(screen, 100, 60);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ previous = ::SelectObject(page, surface);
    RECT all = {0, 0, 100, 60};
    ::FillRect(page, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    printer.Print(page);
    EXPECT_EQ(::GetPixel(page, 10 + 8, 20 + 8), kRed);
    EXPECT_EQ(::GetPixel(page, 10 + 40, 20 + 8), kGreen);
    EXPECT_EQ(::GetPixel(page, 10 + 8, 20 + 24), kBlue);
    EXPECT_EQ(::GetPixel(page, 10 + 63, 20 + 31), kYellow);
    EXPECT_EQ(::GetPixel(page, 9, 19), RGB(255, 255, 255));
    EXPECT_EQ(::GetPixel(page, 10 + 64, 20 + 32), RGB(255, 255, 255));
    // the top half of the destination is the top half of the picture: bitmap rows 8 to 16
    // counted from the bottom
    RECT source;
    ASSERT_TRUE(printer.MapBand(RECT{0, 0, 100, 36}, &source));
    EXPECT_EQ(source.left, 0);
    EXPECT_EQ(source.right, 32);
    EXPECT_EQ(source.top, 8);
    EXPECT_EQ(source.bottom, 16);
    EXPECT_FALSE(printer.MapBand(RECT{0, 0, 100, 10}, &source));
    ::SelectObject(page, previous);
    ::DeleteObject(surface);
    ::DeleteDC(page);
  }
  GBitmapPrinter none;
  none.SetBitmap(reinterpret_cast<HBITMAP>(static_cast<intptr_t>(12345)), nullptr);
  EXPECT_EQ(none.m_pInfo, nullptr);
  none.SetDocName(std::string(400, 'd').c_str());
  EXPECT_EQ(strlen(none.GetDocName()), 259u);
  ::DeleteObject(dib);
  ::DeleteObject(ddb);
}

// While a window is printed, a bitmap it shows goes through the bitmap printer onto the page:
// here a memory context stands in for the printer's.
TEST(ImageStatements, ABitmapShownWhilePrintingGoesOntoThePage) {
  TestVantor vm(Compiled(WithPaths(R"(DEFINE w:WINDOW
DEFINE bmp:INT
WINDOW_OPEN w,0,0,200,100,0,0,"Printing",Ev
bmp = LOAD_IMAGE("@BMP",0)
END
Ev:
RETURN 0
)")));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  CVantorWnd *wnd = WindowOf(vm, "w");
  ASSERT_NE(wnd, nullptr);
  HDC screen = ::GetDC(nullptr);
  CDC page;
  page.CreateCompatibleDC(screen);
  HBITMAP surface = ::CreateCompatibleBitmap(screen, 200, 100);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ previous = page.SelectObject(surface);
  page.FillSolidRect(0, 0, 200, 100, RGB(255, 255, 255));
  COLORREF windowBefore = BackBufferPixel(wnd, 20, 20);
  wnd->m_pPrintDC = &page;
  EXPECT_TRUE(RunLine(vm, "SHOW_IMAGE w,bmp,0,10,10,64,32")) << int{vm.errorCode};
  wnd->m_pPrintDC = nullptr;
  EXPECT_EQ(page.GetPixel(10 + 8, 10 + 8), kRed);
  EXPECT_EQ(page.GetPixel(10 + 56, 10 + 24), kYellow);
  EXPECT_EQ(BackBufferPixel(wnd, 20, 20), windowBefore);  // the screen picture is untouched
  page.SelectObject(previous);
  ::DeleteObject(surface);
}
#endif
