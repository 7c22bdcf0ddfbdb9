// Image statements: bitmaps, icons, cursors, enhanced metafiles and pictures loaded from the
// program's resources, the system's images or files; drawn into a window, measured, released.
// The program holds an image as a number and passes its type along with it.
#include <cstring>

#include "gui/bitmap_printer.h"
#include "gui/image_checks.h"
#include "gui/picture.h"
#include "gui/window_objects.h"

namespace {

enum ImageType : int32_t { kBitmap = 0, kIcon = 1, kCursor = 2, kMetafile = 3, kPicture = 4 };
constexpr int32_t kLastImageType = kPicture;
constexpr int32_t kMap3DColorsFlag = 0x1000;  // greys become the system's 3-D colours
constexpr int32_t kSystemImageFlag = 0x100;   // a predefined image of the system
constexpr char kPictureResourceType[] = "RTIMAGE";

// A handle as the program holds it: the low 32 bits, which is all a handle of the window
// system carries; sign-extended back on a 64-bit build.
int32_t HandleBits(const void *handle) {
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(handle));
}
template <typename Handle>
Handle HandleOf(int32_t bits) {
  return reinterpret_cast<Handle>(static_cast<intptr_t>(bits));
}

BOOL DeleteBitmap(int32_t h) {
  return ::DeleteObject(HandleOf<HGDIOBJ>(h));
}
BOOL DestroyIconHandle(int32_t h) {
  return ::DestroyIcon(HandleOf<HICON>(h));
}
BOOL DestroyCursorHandle(int32_t h) {
  return ::DestroyCursor(HandleOf<HCURSOR>(h));
}
BOOL DeleteMetafile(int32_t h) {
  return ::DeleteEnhMetaFile(HandleOf<HENHMETAFILE>(h));
}
BOOL DeletePicture(int32_t h) {
  delete CPicture::FromHandleBits(h);
  return TRUE;
}

// The image types: what LoadImage is asked for and how a handle is released.
struct ImageKind {
  UINT loadType;  // for LoadImage; the metafile and the picture load otherwise
  BOOL (*release)(int32_t handle);
};
const ImageKind kImageKinds[kLastImageType + 1] = {
    {IMAGE_BITMAP, DeleteBitmap},
    {IMAGE_ICON, DestroyIconHandle},
    {IMAGE_CURSOR, DestroyCursorHandle},
    {0, DeleteMetafile},
    {0, DeletePicture},
};

// Where an image comes from: a resource of the program (by number or name), a file (a text
// with a dot), or with the system flag an image of the system.
struct ImageSource {
  HINSTANCE module = nullptr;
  const char *name = nullptr;  // MAKEINTRESOURCE for a number
  const char *text = nullptr;  // the text given, nullptr for a number
  UINT flags = 0;
  bool number = false;
};

bool IsText(const ArgValue &a) {
  return a.type == T_STRING || a.type == T_ISTRING;
}

ImageSource ReadSource(const ArgValue &a) {
  ImageSource s;
  s.module = ::GetModuleHandleA(nullptr);
  if (!IsText(a)) {
    s.number = true;
    s.name = MAKEINTRESOURCEA(static_cast<WORD>(a.int32 & 0xFFFF));
    return s;
  }
  s.text = a.text != nullptr ? a.text : "";
  s.name = s.text;
  if (strchr(s.text, '.') != nullptr) {
    s.module = nullptr;
    s.flags = LR_LOADFROMFILE;
  }
  return s;
}

// A file or a resource of the program holds all that its headers promise; the system's
// images are the system's business.
bool IsWhole(const ImageSource &s, int32_t type) {
  if (s.flags & LR_LOADFROMFILE) {
    return type == kBitmap ? image_checks::BitmapFileIsWhole(s.text)
                           : image_checks::IconFileIsWhole(s.text);
  }
  if (s.module == nullptr) return true;
  return type == kBitmap ? image_checks::BitmapResourceIsWhole(s.module, s.name)
                         : image_checks::IconResourceIsWhole(s.module, s.name, type == kCursor);
}

int32_t LoadPicture(const ImageSource &s) {
  CPicture *picture = new CPicture;
  BOOL loaded = s.module != nullptr ? picture->LoadFromResource(kPictureResourceType, s.name)
                                    : s.text != nullptr && picture->LoadFromFile(s.text);
  if (!loaded) {
    delete picture;
    return 0;
  }
  return picture->HandleBits();
}

int32_t Load(const ImageSource &s, int32_t type) {
  switch (type) {
    case kMetafile:
      return s.text != nullptr ? HandleBits(::GetEnhMetaFileA(s.text)) : 0;
    case kPicture:
      return LoadPicture(s);
    default:
      break;
  }
  if (!IsWhole(s, type)) return 0;
  UINT flags = s.flags;
  if (type == kBitmap) flags |= LR_CREATEDIBSECTION;
  if (type != kBitmap && s.module == nullptr && s.number) flags |= LR_SHARED | LR_DEFAULTSIZE;
  return HandleBits(::LoadImageA(s.module, s.name, kImageKinds[type].loadType, 0, 0, flags));
}

// The bitmap into (x, y, width, height) with a raster operation; on a page being printed
// through a bitmap printer, which stretches it onto the printer.
void DrawBitmap(CVantorWnd *wnd, CDC *dc, HBITMAP bitmap, const int32_t *n, DWORD rop) {
  if (wnd->m_pPrintDC != nullptr) {
    GBitmapPrinter printer;
    printer.SetBitmap(bitmap, nullptr);
    printer.SetDestRect(RECT{n[0], n[1], n[0] + n[2], n[1] + n[3]});
    printer.Print(*wnd->m_pPrintDC);
    return;
  }
  CDC memory;
  memory.CreateCompatibleDC(*dc);
  HGDIOBJ previous = memory.SelectObject(bitmap);
  if (previous == nullptr) return;  // not a bitmap: nothing to copy
  dc->BitBlt(n[0], n[1], n[2], n[3], memory, 0, 0, rop);
  memory.SelectObject(previous);
}

// What SHOW_IMAGE draws, by type; false with the error set for a wrong form. n holds x, y
// and, as far as given, width, height and the raster operation.
bool Show(Vantor *vm, CVantorWnd *wnd, CDC *dc, int32_t handle, int32_t type, const int32_t *n,
          int numbers) {
  switch (type) {
    case kBitmap:
      if (numbers < 4) return vm->Error(E_SYNTAX), false;
      DrawBitmap(wnd, dc, HandleOf<HBITMAP>(handle), n,
                 numbers == 5 ? static_cast<DWORD>(n[4]) : SRCCOPY);
      return true;
    case kIcon:
      ::DrawIcon(*dc, n[0], n[1], HandleOf<HICON>(handle));
      return true;
    case kMetafile: {
      if (numbers != 4) return vm->Error(E_SYNTAX), false;
      RECT r = {n[0], n[1], n[0] + n[2], n[1] + n[3]};
      ::PlayEnhMetaFile(*dc, HandleOf<HENHMETAFILE>(handle), &r);
      return true;
    }
    case kPicture: {
      if (numbers != 2 && numbers != 4) return vm->Error(E_SYNTAX), false;
      const CPicture *picture = CPicture::FromHandleBits(handle);
      if (picture == nullptr) return true;  // no picture: nothing to draw
      if (numbers == 4) {
        picture->Render(*dc, n[0], n[1], n[2], n[3]);
      } else {
        picture->RenderNatural(*dc, n[0], n[1]);
      }
      return true;
    }
    default:
      return vm->Error(E_OUT_OF_RANGE), false;
  }
}

}  // namespace

// LOAD_IMAGE(source, type) -> INT the image's handle, 0 when it could not be loaded
// source: a resource number or name, or a file name (a text with a dot)
// type: 0 bitmap, 1 icon, 2 cursor, 3 enhanced metafile (file), 4 picture (JPEG, GIF, BMP, ICO,
// WMF, EMF; resource type RTIMAGE); + 0x1000 grey to 3-D colours; + 0x100 a system image
Statement *Vantor::LoadImageCommand(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  ArgValue source, type;
  if (FetchArg(&source, st, 0, WANT_ANY) == nullptr) return nullptr;
  ImageSource s = ReadSource(source);
  if (FetchArg(&type, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  int32_t t = type.int32;
  if (t & kMap3DColorsFlag) {
    s.flags |= LR_LOADMAP3DCOLORS;
    t &= 0xFFF;
  }
  if (t & kSystemImageFlag) {
    t &= 0xF;
    s.module = nullptr;
  }
  if (t > kLastImageType) return Error(E_OUT_OF_RANGE);
  return IntResult(st, t < 0 ? 0 : Load(s, t));
}

// SHOW_IMAGE window, handle, type, x, y [, width, height [, raster operation]]
// A bitmap needs width and height (raster operation SRCCOPY unless given), a metafile exactly
// width and height; a picture is drawn at its natural size or stretched to width and height.
Statement *Vantor::ShowImage(Statement *st) {
  if (st->count < 5 || st->count > 8) return Error(E_ARG_COUNT);
  ArgValue a;
  CVantorWnd *wnd = WindowArgument(this, st, 0, &a);
  if (wnd == nullptr) return nullptr;
  CDC *dc = wnd->AcquireDrawDC();
  int32_t n[kMaxArgs] = {};
  bool fetched = true;
  for (int i = 1; i < st->count && fetched; ++i) {
    fetched = FetchArg(&a, st, i, WANT_NUMBER) != nullptr;
    n[i] = a.int32;
  }
  bool shown = fetched && Show(this, wnd, dc, n[1], n[2], n + 3, st->count - 3);
  wnd->ReleaseDrawDC(dc, TRUE);
  return shown ? st : nullptr;
}

// DELETE_IMAGE handle, type   -- a handle of 0 is nothing to release
Statement *Vantor::DeleteImage(Statement *st) {
  if (st->count != 2) return Error(E_ARG_COUNT);
  ArgValue handle, type;
  if (FetchArg(&handle, st, 0, WANT_NUMBER) == nullptr) return nullptr;
  if (handle.int32 == 0) return st;
  if (FetchArg(&type, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  if (type.int32 > kLastImageType) return Error(E_OUT_OF_RANGE);
  if (type.int32 >= 0) kImageKinds[type.int32].release(handle.int32);
  return st;
}

// GET_BITMAP_SIZE bitmap, width, height
Statement *Vantor::GetBitmapSize(Statement *st) {
  if (st->count != 3) return Error(E_ARG_COUNT);
  ArgValue a;
  if (FetchArg(&a, st, 0, WANT_NUMBER) == nullptr) return nullptr;
  if (a.int32 == 0) return Error(E_NULL_BITMAP);
  BITMAP bitmap;
  if (::GetObjectA(HandleOf<HGDIOBJ>(a.int32), sizeof bitmap, &bitmap) != sizeof bitmap)
    return Error(E_NOT_A_BITMAP);
  const int32_t size[2] = {bitmap.bmWidth, bitmap.bmHeight};
  return WriteIntVariables(this, st, 1, size, 2) ? st : nullptr;
}
