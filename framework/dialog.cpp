// The dialog window class.
#include "framework/dialog.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)
