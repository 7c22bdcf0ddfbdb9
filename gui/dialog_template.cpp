// Building the in-memory dialog template: a header, then each control on a 4-byte boundary,
// in one zero-filled global memory block.
#include "gui/dialog_template.h"

#include <cstring>

#include "gui/wide_text.h"

// Build copies these structs byte for byte into the template, so each must keep the exact 18-byte
// layout that Windows reads.
static_assert(sizeof(DLGTEMPLATE) == 18, "the template header is 18 bytes");
static_assert(sizeof(DLGITEMTEMPLATE) == 18, "a template item starts with 18 bytes");

namespace {

// Adding 3 and clearing the low two bits rounds up to a multiple of 4: 21 becomes 24, and 24 stays
// 24.
size_t RoundUp4(size_t n) {
  return (n + 3) & ~static_cast<size_t>(3);
}

// The count includes the terminating zero unit, so an empty text still takes 2 bytes.
int ByteLength(const TemplateText &text) {
  return static_cast<int>(text.size() * sizeof(WCHAR));
}

BYTE *Put(BYTE *at, const void *data, size_t size) {
  if (size != 0) memcpy(at, data, size);
  return at + size;
}

}  // namespace

// An empty string yields a single zero unit, which is what the template expects for an absent
// string.
TemplateText ToTemplateText(const char *text) {
  std::wstring wide = WideOfProgramText(text);
  TemplateText units(wide.begin(), wide.end());
  units.push_back(0);
  return units;
}

// The fixed 18 bytes, class and title with their zeros, the data bytes, and 2 for the WORD data
// count that Build writes before them. For example, class "BUTTON" (14 bytes), title "OK" (6
// bytes) and no data give 18+14+6+0+2 = 40.
size_t CDlgItemTempl::Size() const {
  return RoundUp4(sizeof(DLGITEMTEMPLATE) + static_cast<size_t>(m_cbClass + m_cbTitle) + m_cbData +
                  2);
}

// Menu, class and title start as a lone zero each, meaning no menu, the default class and an empty
// title, so the header is complete before any setter runs.
CDlgTempl::CDlgTempl()
    : m_pszMenu(ToTemplateText("")),
      m_pszClass(ToTemplateText("")),
      m_pszTitle(ToTemplateText("")) {
  m_cbMenu = ByteLength(m_pszMenu);
  m_cbClass = ByteLength(m_pszClass);
  m_cbTitle = ByteLength(m_pszTitle);
}

// A built template still held is freed before the items the list owns are deleted.
CDlgTempl::~CDlgTempl() {
  Release();
  while (!m_items.IsEmpty()) delete m_items.RemoveHead();
}

// The whole style is replaced, dropping any DS_SETFONT an earlier SetFont added, so SetFont must
// follow SetHeader. The item count cdit is left to AddItem.
BOOL CDlgTempl::SetHeader(DWORD style, DWORD exStyle, short x, short y, short cx, short cy) {
  m_header.style = style;
  m_header.dwExtendedStyle = exStyle;
  m_header.x = x;
  m_header.y = y;
  m_header.cx = cx;
  m_header.cy = cy;
  return TRUE;
}

BOOL CDlgTempl::SetTitle(const char *title) {
  m_pszTitle = ToTemplateText(title);
  m_cbTitle = ByteLength(m_pszTitle);
  return TRUE;
}

BOOL CDlgTempl::SetFont(WORD pointSize, const char *face) {
  if (face == nullptr) {
    m_pszFont.clear();
    m_cbFont = 0;
    m_header.style &= ~static_cast<DWORD>(DS_SETFONT);
    return TRUE;
  }
  m_pszFont = ToTemplateText(face);
  m_cbFont = ByteLength(m_pszFont);
  m_nPointSize = pointSize;
  m_header.style |= DS_SETFONT;
  return TRUE;
}

// Duplicate ids are not rejected here; callers check with FindItem first. Data is copied only when
// both the pointer and the size are nonzero.
BOOL CDlgTempl::AddItem(short x, short y, short cx, short cy, WORD id, DWORD style,
                        const char *className, const char *title, WORD dataSize, const void *data,
                        DWORD exStyle) {
  CDlgItemTempl *item = new CDlgItemTempl;
  item->m_item.style = style;
  item->m_item.dwExtendedStyle = exStyle;
  item->m_item.x = x;
  item->m_item.y = y;
  item->m_item.cx = cx;
  item->m_item.cy = cy;
  item->m_item.id = id;
  item->m_pszClass = ToTemplateText(className);
  item->m_cbClass = ByteLength(item->m_pszClass);
  item->m_pszTitle = ToTemplateText(title);
  item->m_cbTitle = ByteLength(item->m_pszTitle);
  if (data != nullptr && dataSize != 0) {
    const BYTE *bytes = static_cast<const BYTE *>(data);
    item->m_pData.assign(bytes, bytes + dataSize);
    item->m_cbData = dataSize;
  }
  m_items.AddTail(item);
  // Keeps the header's item count equal to the list length that Build writes.
  ++m_header.cdit;
  return TRUE;
}

CDlgItemTempl *CDlgTempl::FindItem(WORD id) const {
  for (POSITION p = m_items.GetHeadPosition(); p != nullptr;) {
    CDlgItemTempl *item = static_cast<CDlgItemTempl *>(m_items.GetNext(p));
    if (item->m_item.id == id) return item;
  }
  return nullptr;
}

// The font adds its text plus 2 bytes for the point size. For example, menu and class 2 bytes
// each, title "Hi" 6 bytes and the face "MS Sans Serif" 28 bytes give 18+2+2+6+28+2 = 58, rounded
// up to 60.
size_t CDlgTempl::HeaderSize() const {
  bool font = (m_header.style & DS_SETFONT) != 0;
  return RoundUp4(sizeof(DLGTEMPLATE) + static_cast<size_t>(m_cbMenu + m_cbClass + m_cbTitle) +
                  (font ? static_cast<size_t>(m_cbFont) + 2 : 0));
}

size_t CDlgTempl::Size() const {
  size_t size = HeaderSize();
  for (POSITION p = m_items.GetHeadPosition(); p != nullptr;) {
    size += static_cast<const CDlgItemTempl *>(m_items.GetNext(p))->Size();
  }
  return size;
}

const void *CDlgTempl::Build() {
  // A template already locked makes a second Build fail until Release.
  if (m_pLocked != nullptr) return nullptr;
  size_t size = Size();
  // The zero fill leaves the alignment padding between parts as zeros.
  m_hTemplate = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (m_hTemplate == nullptr) return nullptr;
  m_pLocked = ::GlobalLock(m_hTemplate);
  if (m_pLocked == nullptr) {
    ::GlobalFree(m_hTemplate);
    m_hTemplate = nullptr;
    return nullptr;
  }
  BYTE *base = static_cast<BYTE *>(m_pLocked);
  BYTE *at = Put(base, &m_header, sizeof m_header);
  at = Put(at, m_pszMenu.data(), static_cast<size_t>(m_cbMenu));
  at = Put(at, m_pszClass.data(), static_cast<size_t>(m_cbClass));
  at = Put(at, m_pszTitle.data(), static_cast<size_t>(m_cbTitle));
  if (m_header.style & DS_SETFONT) {
    at = Put(at, &m_nPointSize, sizeof m_nPointSize);
    Put(at, m_pszFont.data(), static_cast<size_t>(m_cbFont));
  }
  // Items start at the rounded header size rather than where the font ended, so each lands on the
  // 4-byte boundary that Size accounted for.
  size_t offset = HeaderSize();
  for (POSITION p = m_items.GetHeadPosition(); p != nullptr;) {
    const CDlgItemTempl *item = static_cast<const CDlgItemTempl *>(m_items.GetNext(p));
    at = Put(base + offset, &item->m_item, sizeof item->m_item);
    at = Put(at, item->m_pszClass.data(), static_cast<size_t>(item->m_cbClass));
    at = Put(at, item->m_pszTitle.data(), static_cast<size_t>(item->m_cbTitle));
    at = Put(at, &item->m_cbData, sizeof item->m_cbData);
    Put(at, item->m_pData.data(), item->m_cbData);
    offset += item->Size();
  }
  return m_pLocked;
}

// Resetting both members lets Build run again; with nothing held this does nothing.
void CDlgTempl::Release() {
  if (m_hTemplate == nullptr) return;
  ::GlobalUnlock(m_hTemplate);
  ::GlobalFree(m_hTemplate);
  m_hTemplate = nullptr;
  m_pLocked = nullptr;
}
