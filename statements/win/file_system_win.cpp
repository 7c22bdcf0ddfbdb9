// The file system and the common file dialog on Windows.
#include <windows.h>
#include <commdlg.h>
#include <malloc.h>

#include <cstring>
#include <vector>

#include "statements/file_system.h"

namespace files {

int32_t Copy(const char *from, const char *to, bool failIfExists) { return CopyFileA(from, to, failIfExists); }
int32_t Delete(const char *path) { return DeleteFileA(path); }
int32_t MakeFolder(const char *path) { return CreateDirectoryA(path, nullptr); }
int32_t RemoveFolder(const char *path) { return RemoveDirectoryA(path); }

size_t BlockSize(void *block) { return _msize(block); }

namespace {

constexpr size_t kSinglePath = MAX_PATH;
constexpr size_t kManyPaths = 10000;  // multiple selection: 9999 characters

// The filter as the program writes it, "Text|*.txt|All|*.*", as the system wants it: pairs
// ended by zero bytes, the list by an empty pair.
std::vector<char> SystemFilter(const char *filter) {
  std::vector<char> out(filter, filter + strlen(filter));
  for (char &c : out) {
    if (c == '|') c = '\0';
  }
  out.push_back('\0');
  out.push_back('\0');
  return out;
}

// With multiple selection the buffer holds the folder, then the names, each ended by a zero;
// a single choice is the whole path.
std::string ChosenPaths(const char *buffer, bool many) {
  if (!many) return buffer;
  const char *folder = buffer;
  const char *name = folder + strlen(folder) + 1;
  if (*name == '\0') return std::string(folder) + "|";
  std::string paths;
  for (; *name != '\0'; name += strlen(name) + 1) {
    paths += folder;
    if (paths.back() != '\\') paths += "\\";
    paths += name;
    paths += "|";
  }
  return paths;
}

}  // namespace

DialogResult ShowFileDialog(const DialogRequest &request, std::string *paths) {
  bool many = (request.flags & OFN_ALLOWMULTISELECT) != 0;
  std::vector<char> file(many ? kManyPaths : kSinglePath, '\0');
  std::vector<char> filter;
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = static_cast<HWND>(request.owner);
  if (request.filter != nullptr) {
    filter = SystemFilter(request.filter);
    ofn.lpstrFilter = filter.data();
  }
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size() - 1);
  ofn.lpstrTitle = request.title;
  ofn.lpstrDefExt = request.defaultExtension;
  // a folder too long to hold a file name within a path (the system's limit for folders) is
  // no folder: the dialog starts where it would without one, and does not overrun its buffers
  constexpr size_t kLongestFolder = MAX_PATH - 12 - 1;
  bool folder = request.folder != nullptr && strnlen(request.folder, MAX_PATH) <= kLongestFolder;
  ofn.lpstrInitialDir = folder ? request.folder : nullptr;
  ofn.Flags = request.flags | OFN_HIDEREADONLY | (request.open ? 0 : OFN_OVERWRITEPROMPT) |
              (many ? OFN_EXPLORER : 0);
  BOOL chosen = request.open ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
  if (chosen) {
    *paths = ChosenPaths(file.data(), many);
    return DialogResult::kChosen;
  }
  return CommDlgExtendedError() == 0 ? DialogResult::kCancelled : DialogResult::kFailed;
}

}  // namespace files
