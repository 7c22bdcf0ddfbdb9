// The dialog template builder: a dialog's header and controls, collected while the program
// adds them, and turned into the in-memory template that Windows makes the dialog from.
#pragma once
#include <windows.h>

#include <vector>

#include "framework/coblist.h"

// A text as the template holds it: UTF-16 units with the terminating zero, read from the
// program's text by its code page.
using TemplateText = std::vector<WCHAR>;
TemplateText ToTemplateText(const char *text);

class CDlgItemTempl : public CObject {
 public:
  DLGITEMTEMPLATE m_item = {};
  int m_cbClass = 0;
  TemplateText m_pszClass;
  int m_cbTitle = 0;
  TemplateText m_pszTitle;
  WORD m_cbData = 0;
  std::vector<BYTE> m_pData;

  size_t Size() const;  // on a 4-byte boundary
};

class CDlgTempl : public CObject {
 public:
  CDlgTempl();
  ~CDlgTempl() override;
  CDlgTempl(const CDlgTempl &) = delete;
  CDlgTempl &operator=(const CDlgTempl &) = delete;

  BOOL SetHeader(DWORD style, DWORD exStyle, short x, short y, short cx, short cy);
  BOOL SetTitle(const char *title);
  // A null face removes the font (and DS_SETFONT); otherwise the dialog uses this font.
  BOOL SetFont(WORD pointSize, const char *face);
  BOOL AddItem(short x, short y, short cx, short cy, WORD id, DWORD style, const char *className,
               const char *title, WORD dataSize, const void *data, DWORD exStyle);
  CDlgItemTempl *FindItem(WORD id) const;
  // The built template, or nullptr when one is held already (Release it first) or memory runs
  // out. It stays valid until Release.
  const void *Build();
  void Release();

  size_t HeaderSize() const;  // on a 4-byte boundary
  size_t Size() const;        // header and every item

  HGLOBAL m_hTemplate = nullptr;
  void *m_pLocked = nullptr;
  CObList m_items{10};
  DLGTEMPLATE m_header = {};
  int m_cbMenu = 0, m_cbClass = 0, m_cbTitle = 0, m_cbFont = 0;
  WORD m_nPointSize = 0;
  TemplateText m_pszMenu, m_pszClass, m_pszTitle, m_pszFont;
};
