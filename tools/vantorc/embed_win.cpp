// Embedding with the Windows resource-update functions.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "startup/scramble.h"
#include "tools/vantorc/embed.h"

namespace {

// A ResourceId as the resource functions take it: MAKEINTRESOURCE or the text.
LPCSTR ResourceName(const ResourceId &id) {
  // The text pointer stays valid only as long as the ResourceId it came from, so extra must
  // outlive every Update call that uses it.
  return id.isNumber ? MAKEINTRESOURCEA(id.number) : id.text.c_str();
}

bool Update(HANDLE update, LPCSTR type, LPCSTR name, const void *data, size_t size) {
  // Every resource is written in the neutral language, so a loader that asks for any language
  // finds it.
  return UpdateResourceA(update, type, name, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                         const_cast<void *>(data), static_cast<DWORD>(size)) != FALSE;
}

}  // namespace

std::string CompilerFolder() {
  char path[MAX_PATH + 1];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // GetModuleFileNameA returns MAX_PATH when it truncates, so the zero lands inside the MAX_PATH +
  // 1 buffer either way.
  path[n < MAX_PATH ? n : MAX_PATH] = '\0';
  std::string folder(path);
  size_t slash = folder.find_last_of("\\/");
  // With no separator the folder is empty, which makes names beside it resolve against the current
  // directory.
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
  return folder;
}

bool EmbedImage(const std::string &engine, const std::string &output, const uint8_t *image,
                size_t size, const std::vector<ExtraResource> &extra, std::string *error) {
  // FALSE lets an existing output file be overwritten.
  if (!CopyFileA(engine.c_str(), output.c_str(), FALSE)) {
    *error = "cannot copy the engine " + engine + " to " + output;
    return false;
  }
  HANDLE update = BeginUpdateResourceA(output.c_str(), FALSE);
  // Type 10 is RT_RCDATA, the same type ReadEmbeddedImage looks the program up under.
  bool ok = update != nullptr && Update(update, MAKEINTRESOURCEA(10), kImageResourceName, image, size);
  for (size_t i = 0; ok && i < extra.size(); ++i) {
    ok = Update(update, ResourceName(extra[i].type), ResourceName(extra[i].name),
                extra[i].data.data(), extra[i].data.size());
  }
  // Passing TRUE on failure discards every pending change, and a failing EndUpdateResourceA also
  // counts as failure.
  if (update != nullptr && !EndUpdateResourceA(update, ok ? FALSE : TRUE)) ok = false;
  if (!ok) {
    *error = "cannot add the program to " + output;
    // The copied engine is removed so that no executable without its program is left behind.
    DeleteFileA(output.c_str());
  }
  return ok;
}

bool ReadEmbeddedImage(const std::string &executable, std::string *image, std::string *error) {
  // Loading as a data file maps the resources without running any of the executable's code.
  HMODULE module = LoadLibraryExA(executable.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) {
    *error = "cannot open " + executable;
    return false;
  }
  HRSRC found = FindResourceA(module, kImageResourceName, MAKEINTRESOURCEA(10));
  HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
  if (loaded == nullptr) {
    FreeLibrary(module);
    *error = executable + " holds no program";
    return false;
  }
  // The copy is made before FreeLibrary because the locked resource memory belongs to the module.
  char *text = CopyProgramImage(LockResource(loaded), SizeofResource(module, found));
  FreeLibrary(module);
  if (text == nullptr) {
    *error = "out of memory";
    return false;
  }
  // assign stops at the first zero byte, so the image ends before its terminator.
  image->assign(text);
  free(text);
  return true;
}
