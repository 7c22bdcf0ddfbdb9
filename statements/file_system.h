// What the file statements need of the operating system, apart from C streams: copying,
// deleting and making files and folders, the size of a heap block, and the file dialog.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace files {

// The system's own result: non-zero on success.
int32_t Copy(const char *from, const char *to, bool failIfExists);
int32_t Delete(const char *path);
int32_t MakeFolder(const char *path);
int32_t RemoveFolder(const char *path);

// The allocated size of a block of the C heap.
size_t BlockSize(void *block);

struct DialogRequest {
  const char *title = "";
  void *owner = nullptr;  // a window object, or none
  bool open = false;      // an open dialog, else a save dialog
  const char *filter = nullptr;
  const char *defaultExtension = nullptr;
  uint32_t flags = 0;     // extra flags of the system's dialog structure
  const char *folder = nullptr;
};

enum class DialogResult { kChosen, kCancelled, kFailed };

// Shows the open or save dialog; the chosen path, or with multiple selection every chosen
// path followed by "|", in *paths.
DialogResult ShowFileDialog(const DialogRequest &request, std::string *paths);

}  // namespace files
