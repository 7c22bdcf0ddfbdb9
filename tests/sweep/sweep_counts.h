// What a process holds of the system's objects: GDI objects, user objects (windows and menus)
// and kernel handles, counted so that a statement that leaves one behind shows.
#pragma once
#include <windows.h>

namespace sweep {

struct Counts {
  long gdi = 0;
  long user = 0;
  long kernel = 0;
};

// Windows and menus of the thread, GDI objects of the process, and the kernel handles when
// withKernel (which takes longer); without it kernel is the lowest free handle value, which
// moves whenever a handle is left behind.
Counts CountObjects(DWORD thread, bool withKernel);

// A + or - list of what differs, "" when nothing does.
const char *Difference(const Counts &before, const Counts &after, char *text, int size);

}  // namespace sweep
