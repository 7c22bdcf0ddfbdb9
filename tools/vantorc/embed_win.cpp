// Embedding with the Windows resource-update functions.
#include <windows.h>

#include "startup/scramble.h"
#include "tools/vantorc/embed.h"

std::string DefaultEngine() {
  char path[MAX_PATH + 1];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  path[n < MAX_PATH ? n : MAX_PATH] = '\0';
  std::string folder(path);
  size_t slash = folder.find_last_of("\\/");
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
  return folder + "vantor.exe";
}

bool EmbedImage(const std::string &engine, const std::string &output, const uint8_t *image,
                size_t size, std::string *error) {
  if (!CopyFileA(engine.c_str(), output.c_str(), FALSE)) {
    *error = "cannot copy the engine " + engine + " to " + output;
    return false;
  }
  HANDLE update = BeginUpdateResourceA(output.c_str(), FALSE);
  bool ok = update != nullptr &&
            UpdateResourceA(update, MAKEINTRESOURCEA(10), kImageResourceName,
                            MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                            const_cast<uint8_t *>(image), static_cast<DWORD>(size));
  if (update != nullptr && !EndUpdateResourceA(update, ok ? FALSE : TRUE)) ok = false;
  if (!ok) {
    *error = "cannot add the program to " + output;
    DeleteFileA(output.c_str());
  }
  return ok;
}
