// CREATE_TOOLBAR: a tool bar in a window or dialog, its buttons from an INT array of ids and
// their images from one bitmap.
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <commctrl.h>
// clang-format on

#include <cstring>
#include <vector>

#include "controls/color_control.h"
#include "gui/vantor_dlg.h"
#include "gui/vantor_wnd.h"
#include "gui/window_objects.h"
#include "interp/control_ids.h"
#include "interp/vantor.h"

namespace {

constexpr int32_t kHandleStyle = 0x10000;  // the bitmap argument is a handle, not a resource
constexpr int32_t kProgramStyleBits = 0xFFFF;

HWND ParentOf(uintptr_t object) {
  if (CVantorWnd *wnd = CVantorWnd::FromObject(object)) return wnd->m_hWnd;
  if (CVantorDlg *dlg = CVantorDlg::FromObject(object)) return dlg->m_hWnd;
  return nullptr;
}

HBITMAP LoadResourceBitmap(const char *name) {
  return static_cast<HBITMAP>(::LoadImageA(::GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0,
                                           LR_LOADMAP3DCOLORS | LR_CREATEDIBSECTION));
}

// The button ids of an INT array from the element the argument names; 0 stays a separator.
// The count is the array's first dimension, cut where the array ends.
bool ButtonIds(const ArgValue &a, std::vector<int32_t> *ids) {
  const Variable *v = a.variable;
  if (v == nullptr || !v->array || a.element == nullptr || v->base == nullptr) return false;
  size_t offset = static_cast<size_t>(a.element - v->base) / sizeof(int32_t);
  size_t left = offset < v->count ? v->count - offset : 0;
  size_t n = v->dimensions[0] > 0 ? static_cast<size_t>(v->dimensions[0]) : 0;
  if (n > left) n = left;
  for (size_t i = 0; i < n; ++i) {
    int32_t id;
    memcpy(&id, a.element + i * sizeof id, sizeof id);
    ids->push_back(id != 0 ? id + kControlIdOffset : 0);
  }
  return true;
}

}  // namespace

// CREATE_TOOLBAR(window-or-dialog, bitmap, id, ids[] [, style]) -> 1 when created, else 0.
// The bitmap is a resource name or number, or with style 0x10000 a bitmap handle.
Statement *Vantor::CreateToolbar(Statement *st) {
  ArgValue w, bitmap, id, style;
  if (FetchArg(&w, st, 0, WANT_WINDOW) == nullptr ||
      FetchArg(&bitmap, st, 1, WANT_ANY) == nullptr || FetchArg(&id, st, 2, WANT_NUMBER) == nullptr)
    return nullptr;
  DWORD barStyle = WS_CHILD | WS_VISIBLE | CCS_TOP;
  bool handle = false;
  if (st->count >= 5 && FetchArg(&style, st, 4, WANT_NUMBER) != nullptr) {
    handle = (style.int32 & kHandleStyle) != 0;
    barStyle = static_cast<DWORD>(style.int32 & kProgramStyleBits) | WS_CHILD | WS_VISIBLE;
  }
  errorCode = E_NONE;
  HWND parent = ParentOf(w.object);
  CColorToolbar *bar = new CColorToolbar;
  if (parent == nullptr ||
      !bar->CreateEx(0, TOOLBARCLASSNAMEA, "", barStyle, 0, 0, 0, 0, parent,
                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id.int32 + kControlIdOffset)))) {
    delete bar;
    return IntResult(st, 0);
  }
  bar->SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  ArgValue idsArg;
  std::vector<int32_t> ids;
  if (FetchArg(&idsArg, st, 3, T_INT) == nullptr || !ButtonIds(idsArg, &ids)) {
    delete bar;
    return Error(E_ARG_COUNT);
  }
  bool laidOut = bar->SetButtons(ids.data(), static_cast<int>(ids.size())) != FALSE;
  bar->SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(24, 23));
  bar->SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(16, 15));
  HBITMAP image = nullptr;
  if (bitmap.type == T_STRING) {
    image = LoadResourceBitmap(bitmap.text);
    bar->OwnBitmap(image);
  } else if (IsResourceNumberType(bitmap.type)) {
    if (handle) {
      image = reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(bitmap.int64));
    } else {
      image = LoadResourceBitmap(MAKEINTRESOURCEA(static_cast<uint16_t>(bitmap.int32)));
      bar->OwnBitmap(image);
    }
  } else {
    delete bar;
    return Error(E_ARG_COUNT);
  }
  if (image != nullptr) {
    TBADDBITMAP add = {nullptr, reinterpret_cast<UINT_PTR>(image)};
    bar->SendMessage(TB_ADDBITMAP, ids.size(), reinterpret_cast<LPARAM>(&add));
  }
  if (!laidOut) {
    delete bar;
    return IntResult(st, 0);
  }
  if (CVantorDlg *dlg = CVantorDlg::FromObject(w.object)) {
    dlg->m_controls.AddTail(bar);
  } else {
    CVantorWnd::FromObject(w.object)->AddControl(bar);
  }
  return IntResult(st, 1);
}
