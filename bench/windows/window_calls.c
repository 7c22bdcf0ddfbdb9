/* window_calls.c: the Windows calls that the statements of window_calls.vtb stand for, in the
   same order, with the same window, controls and counts; prints the same rows, reads the same
   WINDOW_CALLS_SCALE and marks its rows with the same lstrlenA calls.
   Drawing goes into a screen-sized back buffer. With no argument each drawing is shown at
   once (the window's drawn area invalidated and updated); with "frame" the drawn area is
   shown when 16 ms have passed since the last showing, and at the end of the row. */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static HDC g_back;      /* memory context holding the back buffer */
static RECT g_pending;  /* drawn, not yet shown */
static DWORD g_shown;   /* tick of the last showing */
static int g_perFrame;
static int g_posted, g_ticks;
static LARGE_INTEGER g_start, g_frequency;
static int g_lines = 400, g_items = 20000, g_pairs = 2000, g_flips = 8000, g_rows = 500;

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r = ps.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, g_back, r.left, r.top, SRCCOPY);
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_USER + 1) ++g_posted;
  if (message == WM_TIMER) ++g_ticks;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

static void Show(HWND hwnd) {
  if (IsRectEmpty(&g_pending)) return;
  InvalidateRect(hwnd, &g_pending, FALSE);
  UpdateWindow(hwnd);
  SetRectEmpty(&g_pending);
  g_shown = GetTickCount();
}

/* After a drawing: its bounds go to the screen now, or within a frame. */
static void Drawn(HWND hwnd) {
  RECT bounds;
  if (GetBoundsRect(g_back, &bounds, DCB_RESET) & DCB_SET) {
    InflateRect(&bounds, 1, 1);
    UnionRect(&g_pending, &g_pending, &bounds);
  }
  if (!g_perFrame || GetTickCount() - g_shown >= 16) Show(hwnd);
}

static void Begin(const char *row) {
  lstrlenA(row);
  QueryPerformanceCounter(&g_start);
}

static void Report(HWND hwnd, const char *row, int n) {
  Show(hwnd);
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  printf("%s %d %lld\n", row, n, (now.QuadPart - g_start.QuadPart) * 1000000 / g_frequency.QuadPart);
  fflush(stdout);
  lstrlenA(row);
}

/* Handles messages until the counter reaches until; false when the counter has not moved for a
   second (other messages, such as a timer's ticks that reach no window, keep coming then). */
static int Pump(volatile int *counter, int until) {
  MSG msg;
  int seen = -1;  /* the counter when the wait below last saw it move: at its first wait */
  DWORD moved = 0;
  while (*counter < until) {
    if (!PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
      DWORD now = GetTickCount();
      if (*counter != seen) {
        seen = *counter;
        moved = now;
      } else if (now - moved >= 1000) {
        return 0;
      }
      MsgWaitForMultipleObjects(0, NULL, FALSE, 1000, QS_ALLINPUT);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 1;
}

static HWND Control(HWND parent, const char *cls, const char *title, DWORD style, DWORD exStyle,
                    int x, int y, int cx, int cy, int id) {
  return CreateWindowExA(exStyle, cls, title, style | WS_CHILD | WS_VISIBLE, x, y, cx, cy, parent,
                         (HMENU)(INT_PTR)(id + 2024), GetModuleHandleA(NULL), NULL);
}

static HWND OpenWindow(void) {
  WNDCLASSA wc = {0};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
  wc.lpszClassName = "WindowCalls";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, "WindowCalls", "Window calls",
                              WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU, 0, 0, 800, 600,
                              NULL, NULL, wc.hInstance, NULL);
  if (hwnd == NULL) {
    /* without its window every message below would go to the thread, and no row would mean
       anything */
    fprintf(stderr, "window not created: %lu\n", GetLastError());
    exit(1);
  }
  HDC screen = GetDC(hwnd);
  int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  g_back = CreateCompatibleDC(screen);
  SelectObject(g_back, CreateCompatibleBitmap(screen, cx, cy));
  ReleaseDC(hwnd, screen);
  RECT all = {0, 0, cx, cy};
  FillRect(g_back, &all, GetSysColorBrush(COLOR_WINDOW));
  SetBoundsRect(g_back, NULL, DCB_RESET | DCB_ENABLE);
  SetTextAlign(g_back, TA_UPDATECP);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  return hwnd;
}

static void DrawRows(HWND hwnd) {
  HPEN red = CreatePen(PS_SOLID, 1, 255), green = CreatePen(PS_SOLID, 1, 65280);
  HPEN blue = CreatePen(PS_SOLID, 1, 16711680);
  Begin("line_long");
  SelectObject(g_back, red);
  for (int r = 1; r <= 5; ++r)
    for (int i = 0; i <= g_lines - 1; ++i) {
      MoveToEx(g_back, 0, i, NULL);
      LineTo(g_back, 579, i);
      Drawn(hwnd);
    }
  Report(hwnd, "line_long", 5 * g_lines);
  Begin("line_short");
  SelectObject(g_back, green);
  for (int r = 0; r <= 4; ++r)
    for (int i = 0; i <= g_lines - 1; ++i) {
      MoveToEx(g_back, r * 20, i, NULL);
      LineTo(g_back, r * 20 + 10, i);
      Drawn(hwnd);
    }
  Report(hwnd, "line_short", 5 * g_lines);
  Begin("rect");
  SelectObject(g_back, blue);
  SelectObject(g_back, GetStockObject(NULL_BRUSH));
  for (int r = 0; r <= 4; ++r)
    for (int i = 0; i <= g_lines - 1; ++i) {
      Rectangle(g_back, r * 100, i, r * 100 + 20, i + 20);
      Drawn(hwnd);
    }
  Report(hwnd, "rect", 5 * g_lines);
  Begin("text");
  for (int r = 0; r <= g_lines / 2 - 1; ++r) {
    MoveToEx(g_back, 0, (r % 30) * 16, NULL);
    for (int i = 1; i <= 10; ++i) {
      POINT at;
      GetCurrentPositionEx(g_back, &at);
      TextOutA(g_back, at.x, at.y, "Hello", 5);
      Drawn(hwnd);
    }
  }
  Report(hwnd, "text", g_lines * 5);
  Begin("pixel");
  for (int r = 0; r <= 4; ++r)
    for (int i = 0; i <= g_lines - 1; ++i) {
      SetPixel(g_back, r * 100 + 50, i, 255);
      Drawn(hwnd);
    }
  Report(hwnd, "pixel", 5 * g_lines);
}

static void ControlRows(HWND hwnd) {
  HWND list = GetDlgItem(hwnd, 1 + 2024), combo = GetDlgItem(hwnd, 2 + 2024);
  HWND view = GetDlgItem(hwnd, 3 + 2024), button = GetDlgItem(hwnd, 4 + 2024);
  HWND check = GetDlgItem(hwnd, 5 + 2024);
  char text[256];
  Begin("list_box");
  for (int i = 1; i <= g_items; ++i) SendMessageA(list, LB_ADDSTRING, 0, (LPARAM) "list line");
  Report(hwnd, "list_box", g_items);
  Begin("combo_box");
  for (int i = 1; i <= g_items; ++i) SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "combo line");
  Report(hwnd, "combo_box", g_items);
  Begin("list_view");
  for (int i = 0; i <= g_rows - 1; ++i) {
    LVITEMA item = {0};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = (char *)"row";
    SendMessageA(view, LVM_INSERTITEMA, 0, (LPARAM)&item);
  }
  Report(hwnd, "list_view", g_rows);
  Begin("control_text");
  for (int i = 1; i <= g_pairs; ++i) {
    SetWindowTextA(button, "Pressed");
    GetWindowTextA(button, text, sizeof text);
  }
  Report(hwnd, "control_text", g_pairs);
  Begin("button_state");
  for (int i = 1; i <= g_flips; ++i) {
    SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(check, BM_GETCHECK, 0, 0);
  }
  Report(hwnd, "button_state", g_flips);
}

static void EventRows(HWND hwnd) {
  Begin("posted_message");
  for (int i = 1; i <= g_pairs; ++i) {
    if (!PostMessageA(hwnd, WM_USER + 1, 0, 0))
      fprintf(stderr, "message %d not posted: %lu\n", i, GetLastError());
    if (!Pump(&g_posted, i)) break;
  }
  if (g_posted == g_pairs)
    Report(hwnd, "posted_message", g_pairs);
  else  /* seen now and then under Wine: the row is left out, the run is repeated */
    fprintf(stderr, "posted message %d lost\n", g_posted + 1);
  Begin("timer_tick");
  SetTimer(hwnd, 1, 1, NULL);
  if (!Pump(&g_ticks, 50)) fprintf(stderr, "timer stopped at tick %d\n", g_ticks);
  KillTimer(hwnd, 1);
  Report(hwnd, "timer_tick", 50);
}

int main(int argc, char **argv) {
  g_perFrame = argc > 1 && strcmp(argv[1], "frame") == 0;
  QueryPerformanceFrequency(&g_frequency);
  char scale[32];
  if (GetEnvironmentVariableA("WINDOW_CALLS_SCALE", scale, sizeof scale) > 0 && atoi(scale) > 0) {
    g_lines /= atoi(scale);
    g_items /= atoi(scale);
    g_pairs /= atoi(scale);
    g_flips /= atoi(scale);
    g_rows /= atoi(scale);
  }
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  HWND hwnd = OpenWindow();
  Control(hwnd, "LISTBOX", "", WS_BORDER | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS, WS_EX_CLIENTEDGE,
          600, 0, 190, 100, 1);
  Control(hwnd, "COMBOBOX", "", WS_BORDER | CBS_NOINTEGRALHEIGHT | CBS_HASSTRINGS, WS_EX_CLIENTEDGE,
          600, 110, 190, 200, 2);
  HWND view = Control(hwnd, "SysListView32", "", 1 | WS_BORDER, 0, 600, 220, 190, 150, 3);
  Control(hwnd, "BUTTON", "Text", 0, 0, 600, 380, 190, 24, 4);
  Control(hwnd, "BUTTON", "Check", BS_AUTOCHECKBOX, 0, 600, 410, 190, 24, 5);
  LVCOLUMNA column = {0};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = (char *)"Name";
  column.cx = 60;
  SendMessageA(view, LVM_INSERTCOLUMNA, 0, (LPARAM)&column);
  DrawRows(hwnd);
  ControlRows(hwnd);
  EventRows(hwnd);
  DestroyWindow(hwnd);
  return 0;
}
