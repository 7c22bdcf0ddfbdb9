// Directory search on the Windows find functions.
#include <windows.h>

#include <cstdlib>

#include "interp/file_finder.h"

// The platform's find record lives on the heap, so FindNext can exchange the current and
// look-ahead entries by swapping pointers instead of copying records.
struct CFileFinder::Entry {
  WIN32_FIND_DATAA data;
};

bool CFileFinder::FindFirst(const char *pattern) {
  // Dropping any earlier search first lets FindFirst be called again on the same finder without
  // leaking its entries or handle.
  Close();
  if (pattern == nullptr) pattern = "*.*";
  lookahead_ = new Entry{};
  HANDLE h = FindFirstFileA(pattern, &lookahead_->data);
  DWORD failure = 0;
  if (h == INVALID_HANDLE_VALUE) {
    failure = GetLastError();
  } else {
    handle_ = reinterpret_cast<intptr_t>(h);
    if (_fullpath(fullPath_, pattern, kMaxPath) == nullptr) failure = ERROR_INVALID_NAME;  // 123
  }
  if (failure == 0) return true;
  Close();
  // The error is set after Close, so the caller reads this failure rather than anything Close's
  // own calls leave behind.
  SetLastError(failure);
  return false;
}

bool CFileFinder::FindNext() {
  if (handle_ == -1) return false;
  // The first FindNext makes the second buffer; the old current buffer then receives the next
  // match, and a true return means one more is waiting.
  if (current_ == nullptr) current_ = new Entry{};
  Entry *previous = current_;
  current_ = lookahead_;
  lookahead_ = previous;
  return FindNextFileA(reinterpret_cast<HANDLE>(handle_), &lookahead_->data) != 0;
}

TextBuffer CFileFinder::CurrentName() const {
  TextBuffer name;
  name.Assign(current_ != nullptr ? current_->data.cFileName : "");
  return name;
}

void CFileFinder::Close() {
  delete current_;
  delete lookahead_;
  current_ = lookahead_ = nullptr;
  if (handle_ != -1) FindClose(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
}
