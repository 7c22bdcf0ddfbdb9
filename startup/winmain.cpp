// The engine's entry point: find the embedded program image, descramble it and run it.
#include <ole2.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "framework/app.h"
#include "interp/debug_agent.h"
#include "interp/vantor.h"
#include "startup/scramble.h"

namespace {

// The folder of the running executable, with its final backslash.
void ModuleFolder(char *buffer, DWORD size) {
  DWORD n = GetModuleFileNameA(GetModuleHandleA(nullptr), buffer, size);
  if (n >= size) n = size - 1;
  buffer[n] = '\0';
  char *slash = strrchr(buffer, '\\');
  if (slash != nullptr) slash[1] = '\0';
}

// A private, descrambled copy of the image resource, or nullptr when there is none.
char *LoadProgramImage(HINSTANCE instance) {
  HRSRC found = FindResourceA(instance, kImageResourceName, MAKEINTRESOURCEA(10));  // RT_RCDATA
  if (found == nullptr) return nullptr;
  DWORD size = SizeofResource(instance, found);
  HGLOBAL loaded = LoadResource(instance, found);
  if (loaded == nullptr) return nullptr;
  return CopyProgramImage(LockResource(loaded), size);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int show) {
  AfxWinInit(instance, previous, cmdLine, show);
  bool oleStarted = OleInitialize(nullptr) == S_OK;
  CWinApp *app = new CWinApp(nullptr);
  app->m_hInstance = instance;
  app->m_hPrevInstance = previous;
  app->m_lpCmdLine = cmdLine;
  CCommandLineInfo *info = new CCommandLineInfo;
  app->ParseCommandLine(*info);

  char folder[MAX_PATH + 1];
  ModuleFolder(folder, MAX_PATH);
  char *image = LoadProgramImage(instance);
  if (image != nullptr) {
    Vantor *vm = new Vantor(image);
    DebugAgent *debugger = DebugAgent::StartFromEnvironment();
    if (debugger != nullptr) debugger->Attach(vm);
    if (vm->Init()) {
      vm->programFolder.Assign(folder);
      vm->Run(0, 0);
    }
    delete debugger;
    delete vm;
    free(image);
  }
  if (oleStarted) OleUninitialize();
  delete info;
  delete app;
  return 0;
}
