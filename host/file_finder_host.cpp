// Directory search for the host build: the same protocol on opendir and fnmatch, so that the
// portable statements that use it can be tested natively.
#include <dirent.h>
#include <fnmatch.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "interp/file_finder.h"

struct CFileFinder::Entry {
  std::string name;
  DIR *dir = nullptr;  // kept by the look-ahead entry
  std::string mask;
};

namespace {

// The next name in dir that matches mask ("*.*" matches every name), or false.
bool ReadMatch(DIR *dir, const std::string &mask, std::string *name) {
  while (dirent *e = readdir(dir)) {
    if (mask == "*.*" || fnmatch(mask.c_str(), e->d_name, 0) == 0) {
      *name = e->d_name;
      return true;
    }
  }
  errno = ENOENT;
  return false;
}

}  // namespace

bool CFileFinder::FindFirst(const char *pattern) {
  Close();
  std::string path = pattern != nullptr ? pattern : "*.*";
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  lookahead_ = new Entry{};
  lookahead_->mask = slash == std::string::npos ? path : path.substr(slash + 1);
  lookahead_->dir = opendir(folder.c_str());
  int failure = 0;
  if (lookahead_->dir == nullptr || !ReadMatch(lookahead_->dir, lookahead_->mask, &lookahead_->name)) {
    failure = errno != 0 ? errno : ENOENT;
  } else {
    handle_ = 1;
    char resolved[PATH_MAX];
    if (realpath(folder.c_str(), resolved) == nullptr) {
      failure = 123;
    } else {
      std::string full = std::string(resolved) + "/" + lookahead_->mask;
      strncpy(fullPath_, full.c_str(), kMaxPath);
      fullPath_[kMaxPath] = '\0';
    }
  }
  if (failure == 0) return true;
  Close();
  errno = failure;
  return false;
}

bool CFileFinder::FindNext() {
  if (handle_ == -1) return false;
  if (current_ == nullptr) current_ = new Entry{};
  current_->name = lookahead_->name;
  return ReadMatch(lookahead_->dir, lookahead_->mask, &lookahead_->name);
}

TextBuffer CFileFinder::CurrentName() const {
  TextBuffer name;
  name.Assign(current_ != nullptr ? current_->name.c_str() : "");
  return name;
}

void CFileFinder::Close() {
  if (lookahead_ != nullptr && lookahead_->dir != nullptr) closedir(lookahead_->dir);
  delete current_;
  delete lookahead_;
  current_ = lookahead_ = nullptr;
  handle_ = -1;
}
