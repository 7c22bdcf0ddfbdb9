// CPrintDialog: PrintDlg with the blocks it hands back kept and freed by the object.
#include "framework/print_dialog.h"

#include <cstring>

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd *parent) {
  memset(&m_pd, 0, sizeof m_pd);
  m_pd.lStructSize = sizeof m_pd;
  m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : 0);
  m_pd.hwndOwner = parent != nullptr ? parent->m_hWnd : nullptr;
  m_pd.nCopies = 1;
}

// A locked block is freed as well: the pointers handed out live as long as the object.
CPrintDialog::~CPrintDialog() {
  if (m_pd.hDevMode != nullptr) ::GlobalFree(m_pd.hDevMode);
  if (m_pd.hDevNames != nullptr) ::GlobalFree(m_pd.hDevNames);
}

INT_PTR CPrintDialog::DoModal() {
  return ::PrintDlgA(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
  DWORD flags = m_pd.Flags;
  m_pd.Flags = (flags | PD_RETURNDEFAULT) & ~PD_RETURNDC;
  BOOL found = ::PrintDlgA(&m_pd);
  m_pd.Flags = flags;
  return found;
}

HDC CPrintDialog::CreatePrinterDC() {
  const char *device = GetDeviceName();
  if (device == nullptr) return nullptr;
  return ::CreateDCA(nullptr, device, nullptr, GetDevMode());
}

DEVMODEA *CPrintDialog::GetDevMode() const {
  if (m_pd.hDevMode == nullptr) return nullptr;
  DEVMODEA *mode = static_cast<DEVMODEA *>(::GlobalLock(m_pd.hDevMode));
  ::GlobalUnlock(m_pd.hDevMode);
  return mode;
}

const char *CPrintDialog::DevNamesText(WORD DEVNAMES::*offset) const {
  if (m_pd.hDevNames == nullptr) return nullptr;
  const DEVNAMES *names = static_cast<const DEVNAMES *>(::GlobalLock(m_pd.hDevNames));
  if (names == nullptr) return nullptr;
  const char *text = reinterpret_cast<const char *>(names) + names->*offset;
  ::GlobalUnlock(m_pd.hDevNames);  // a block of PrintDlg stays where it is
  return text;
}

const char *CPrintDialog::GetDeviceName() const {
  return DevNamesText(&DEVNAMES::wDeviceOffset);
}
const char *CPrintDialog::GetPortName() const {
  return DevNamesText(&DEVNAMES::wOutputOffset);
}

int CPrintDialog::GetCopies() const {
  DEVMODEA *mode = (m_pd.Flags & PD_USEDEVMODECOPIES) != 0 ? GetDevMode() : nullptr;
  return mode != nullptr && (mode->dmFields & DM_COPIES) != 0 ? mode->dmCopies : m_pd.nCopies;
}
