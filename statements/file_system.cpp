// Files and folders as a whole: copy, delete, make and remove, the directory search and the
// file dialog.
#include <cstring>
#include <string>

#include "interp/file_finder.h"
#include "interp/platform.h"
#include "interp/vantor.h"
#include "statements/file_system.h"

// One directory search of the program. Its handle is its place in the interpreter's list + 1,
// so a handle the program passes back is checked, never taken as an address.
struct Vantor::FileSearch {
  CFileFinder finder;
  bool exhausted = false;
};


void Vantor::CloseSearches() {
  for (FileSearch *s : searches) delete s;
  searches.clear();
}

// The search of a handle argument; nullptr for handle 0; error 7 for a handle never given out.
Vantor::FileSearch *Vantor::SearchArgument(Statement *st, bool *ok) {
  ArgValue handle;
  *ok = FetchArg(&handle, st, 0, T_INT) != nullptr;
  if (!*ok || handle.int32 == 0) return nullptr;
  uint32_t index = static_cast<uint32_t>(handle.int32) - 1;
  if (index >= searches.size() || searches[index] == nullptr) {
    Error(E_OUT_OF_RANGE);
    *ok = false;
    return nullptr;
  }
  return searches[index];
}

// COPY_FILE(source, destination, failIfExists) -> non-zero on success
Statement *Vantor::FileCopy(Statement *st) {
  if (st->count != 3) return Error(E_ARG_COUNT);
  ArgValue from, to, fail;
  if (FetchArg(&from, st, 0, T_STRING) == nullptr || FetchArg(&to, st, 1, T_STRING) == nullptr ||
      FetchArg(&fail, st, 2, WANT_NUMBER) == nullptr) {
    return nullptr;
  }
  return IntResult(st, files::Copy(from.text, to.text, fail.int32 != 0));
}

// DELETE_FILE(name), MAKE_DIR(name), REMOVE_DIR(name) -> non-zero on success
Statement *Vantor::PathCommand(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue path;
  if (FetchArg(&path, st, 0, T_STRING) == nullptr) return nullptr;
  int32_t done = st->opcode == OP_DELETE_FILE ? files::Delete(path.text)
                 : st->opcode == OP_MAKE_DIR  ? files::MakeFolder(path.text)
                                              : files::RemoveFolder(path.text);
  return IntResult(st, done);
}

// FIND_OPEN(pattern) -> a search handle, 0 when nothing matches
Statement *Vantor::FindOpen(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue pattern;
  if (FetchArg(&pattern, st, 0, T_STRING) == nullptr) return nullptr;
  FileSearch *search = new FileSearch;
  if (!search->finder.FindFirst(pattern.text)) {
    delete search;
    return IntResult(st, 0);
  }
  searches.push_back(search);
  return IntResult(st, static_cast<int32_t>(searches.size()));
}

// FIND_NEXT(handle) -> the next name; "" once every name was delivered
Statement *Vantor::FindNext(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  bool ok;
  FileSearch *search = SearchArgument(st, &ok);
  if (search == nullptr) return ok ? st : nullptr;
  if (search->exhausted) return StringResult(st, "", 0);
  // FindNext moves to the next match and tells whether another one follows it: when none does,
  // this name is the last one
  bool more = search->finder.FindNext();
  TextBuffer name = search->finder.CurrentName();
  if (!more) {
    search->exhausted = true;
    search->finder.Close();
  }
  return StringResult(st, name.Text(), strlen(name.Text()));
}

// FIND_CLOSE handle
Statement *Vantor::FindClose(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  bool ok;
  FileSearch *search = SearchArgument(st, &ok);
  if (search == nullptr) return ok ? st : nullptr;
  for (FileSearch *&s : searches) {
    if (s == search) s = nullptr;
  }
  delete search;
  return st;
}

// FILE_DIALOG(title [, owner] [, open] [, filter] [, extension] [, flags] [, folder]) -> path(s)
Statement *Vantor::FileDialog(Statement *st) {
  if (st->count == 0) return Error(E_SYNTAX);
  ArgValue title, owner, open, filter, extension, flags, folder;
  files::DialogRequest request;
  if (FetchArg(&title, st, 0, T_STRING) == nullptr) return nullptr;
  request.title = title.text;
  if (st->count >= 2 && st->args[1][0] != '0') {
    if (FetchArg(&owner, st, 1, WANT_WINDOW) == nullptr) return nullptr;
    request.owner = reinterpret_cast<void *>(platform::WindowHandleOf(reinterpret_cast<void *>(owner.object)));
  }
  if (st->count >= 3) {
    if (FetchArg(&open, st, 2, WANT_NUMBER) == nullptr) return nullptr;
    request.open = open.int32 != 0;
  }
  if (st->count >= 4) {
    if (FetchArg(&filter, st, 3, T_STRING) == nullptr) return nullptr;
    request.filter = filter.text;
  }
  if (st->count >= 5) {
    if (FetchArg(&extension, st, 4, T_STRING) == nullptr) return nullptr;
    request.defaultExtension = extension.text;
  }
  if (st->count >= 6) {
    if (FetchArg(&flags, st, 5, WANT_NUMBER) == nullptr) return nullptr;
    request.flags = static_cast<uint32_t>(flags.int32);
  }
  if (st->count >= 7) {
    if (FetchArg(&folder, st, 6, T_STRING) == nullptr) return nullptr;
    request.folder = folder.text;
  }
  std::string paths;
  switch (files::ShowFileDialog(request, &paths)) {
    case files::DialogResult::kFailed: return Error(E_FILE_DIALOG_FAILED);
    case files::DialogResult::kCancelled:
      constants[IO_STATUS] = 999;
      return StringResult(st, "", 0);
    case files::DialogResult::kChosen:
      constants[IO_STATUS] = 0;
      return StringResult(st, paths.data(), paths.size());
  }
  return st;
}
