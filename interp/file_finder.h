// Directory search: the entries that match a pattern, one at a time. FindNext moves the
// look-ahead entry to the current one, so the first FindNext after FindFirst delivers the
// first match and tells whether a second one exists.
#pragma once
#include <cstdint>

#include "interp/containers.h"

constexpr int kMaxPath = 260;

class CFileFinder {
 public:
  CFileFinder() = default;
  virtual ~CFileFinder() { Close(); }
  CFileFinder(const CFileFinder &) = delete;
  CFileFinder &operator=(const CFileFinder &) = delete;

  // Starts a search; nullptr means "*.*". False (and the system's last error) when nothing
  // matches or the full path of the pattern cannot be formed.
  virtual bool FindFirst(const char *pattern);
  virtual bool FindNext();
  virtual void Close();

  TextBuffer CurrentName() const;                 // empty without a current entry
  const char *FullPath() const { return fullPath_; }  // of the pattern, set by FindFirst

 private:
  struct Entry;  // the platform's find record
  Entry *current_ = nullptr;
  Entry *lookahead_ = nullptr;
  intptr_t handle_ = -1;  // the platform's search handle; -1 = none
  char fullPath_[kMaxPath + 1] = {};
};
