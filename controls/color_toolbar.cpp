// The tool bar: buttons laid out from a list of ids, and the tooltip text of each button.
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <commctrl.h>
// clang-format on

#include <cstdio>

#include "controls/color_control.h"
#include "interp/control_ids.h"

CColorToolbar::CColorToolbar() {
  SetBackgroundColor(::GetSysColor(COLOR_BTNFACE));
}

CColorToolbar::~CColorToolbar() {
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) DestroyWindow();
  if (m_hBitmap != nullptr) ::DeleteObject(m_hBitmap);
  while (m_pToolTips != nullptr) {
    ToolTipEntry *next = m_pToolTips->next;
    delete m_pToolTips;
    m_pToolTips = next;
  }
}

BOOL CColorToolbar::SetButtons(const int32_t *ids, int count) {
  for (LRESULT n = SendMessage(TB_BUTTONCOUNT); n > 0; --n) SendMessage(TB_DELETEBUTTON, 0);
  bool vertical = (GetStyle() & CCS_VERT) != 0;
  int image = 0;
  for (int i = 0; i < count; ++i) {
    TBBUTTON button = {};
    button.fsState = TBSTATE_ENABLED | (vertical ? TBSTATE_WRAP : 0);
    button.fsStyle = TBSTYLE_BUTTON;
    if (ids != nullptr && ids[i] == 0) {
      button.fsStyle = TBSTYLE_SEP;
      button.iBitmap = 8;  // a separator's image field is its width
    } else if (ids != nullptr) {
      button.idCommand = ids[i];
      button.iBitmap = image;
      button.iString = image;
      ++image;
    }
    if (!SendMessage(TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&button))) return FALSE;
  }
  return TRUE;
}

void CColorToolbar::SetToolTipText(int32_t id, const char *text) {
  if (id == 0 || text == nullptr) return;
  ToolTipEntry **at = &m_pToolTips;
  while (*at != nullptr && (*at)->id != id) at = &(*at)->next;
  if (*at == nullptr) *at = new ToolTipEntry{nullptr, id, {}};
  snprintf((*at)->text, sizeof(*at)->text, "%s", text);
}

const char *CColorToolbar::ToolTipText(int32_t id) const {
  for (ToolTipEntry *e = m_pToolTips; e != nullptr; e = e->next) {
    if (e->id == id) return e->text;
  }
  return nullptr;
}

LRESULT CColorToolbar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (message == WM_NOTIFY && lParam != 0 && OnNotify(reinterpret_cast<NMHDR *>(lParam), &result))
    return result;
  return CToolBarCtrl::WindowProc(message, wParam, lParam);
}

// Tooltips ask their tool bar for the text of the button under the mouse; the rest of the
// tooltip notifications and custom drawing stay here, so they never reach the parent.
BOOL CColorToolbar::OnNotify(NMHDR *header, LRESULT *result) {
  int code = static_cast<int>(header->code);
  if (code == static_cast<int>(TTN_NEEDTEXTA)) {
    NMTTDISPINFOA *info = reinterpret_cast<NMTTDISPINFOA *>(header);
    UINT_PTR id = header->idFrom;
    if (info->uFlags & TTF_IDISHWND)
      id = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(id)));
    if (id != 0) {
      const char *text = ToolTipText(static_cast<int32_t>(id) - kControlIdOffset);
      info->lpszText = const_cast<char *>(text);
    }
    *result = 1;
    return TRUE;
  }
  if ((code >= -549 && code <= -521) || code == static_cast<int>(NM_CUSTOMDRAW)) {
    *result = 0;
    return TRUE;
  }
  return FALSE;
}
