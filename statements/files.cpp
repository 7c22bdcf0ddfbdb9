// File streams: FILE variables read and written as text, BFILE variables as raw images of
// variables. Failures of the system are results (the last I/O status), not run-time errors.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "interp/vantor.h"
#include "statements/file_system.h"

namespace {

constexpr int32_t kReadFailed = 999;

bool IsFileType(int type) { return type == T_FILE || type == T_BFILE; }

// 64-bit positions on both builds (the Windows C library's long is 32 bits).
int SeekTo(FILE *f, int64_t position) {
#ifdef _WIN32
  return _fseeki64(f, position, SEEK_SET);
#else
  return fseeko(f, position, SEEK_SET);
#endif
}

int64_t PositionOf(FILE *f) {
#ifdef _WIN32
  return _ftelli64(f);
#else
  return ftello(f);
#endif
}

// The bytes a binary transfer moves for a plain variable: its storage from the current element
// to the end, so that no transfer ever leaves the variable.
size_t StorageFrom(const Variable *v) {
  if (v->data == nullptr || v->count == 0) return 0;
  const uint8_t *start = v->array ? v->base : v->data;
  size_t total = static_cast<size_t>(TypeWidth(v->type)) * v->count;
  size_t before = static_cast<size_t>(v->data - start);
  return before < total ? total - before : 0;
}

// A MEMORY variable's block and the bytes it holds: the declared size, else what the heap gave.
uint8_t *BlockOf(const Variable *v, size_t *size) {
  uint8_t *block = v->data != nullptr ? reinterpret_cast<uint8_t *>(LoadHandle(v->data)) : nullptr;
  *size = block == nullptr ? 0 : v->capacity > 0 ? static_cast<size_t>(v->capacity) : files::BlockSize(block);
  return block;
}

Variable *RecordHead(const Variable *v) {
  return v->data != nullptr ? reinterpret_cast<Variable *>(LoadHandle(v->data)) : nullptr;
}

}  // namespace

FILE *Vantor::StreamOf(const Variable *file) const {
  uintptr_t stream = file->data != nullptr ? LoadHandle(file->data) : 0;
  return IsOpenStream(stream) ? reinterpret_cast<FILE *>(stream) : nullptr;
}

void Vantor::CloseStream(uintptr_t stream) {
  if (openStreams.erase(stream) != 0) fclose(reinterpret_cast<FILE *>(stream));
}

// Reads a variable's image from a binary stream; false when nothing could be read.
bool Vantor::ReadImage(FILE *f, Variable *v) {
  if (v->type == T_USER_0) {
    Variable *head = RecordHead(v);
    return head != nullptr && ReadRecord(f, head);
  }
  size_t size;
  uint8_t *to = v->type == T_MEMORY ? BlockOf(v, &size) : v->data;
  if (v->type != T_MEMORY) size = StorageFrom(v);
  return to != nullptr && size > 0 && fread(to, 1, size, f) > 0;
}

void Vantor::WriteImage(FILE *f, const Variable *v) {
  if (v->type == T_USER_0) {
    Variable *head = RecordHead(v);
    if (head != nullptr) WriteRecord(f, head);
    return;
  }
  size_t size;
  const uint8_t *from = v->type == T_MEMORY ? BlockOf(v, &size) : v->data;
  if (v->type != T_MEMORY) size = StorageFrom(v);
  if (from != nullptr && size > 0) fwrite(from, 1, size, f);
}

Statement *Vantor::IoResult(Statement *st) { return IntResult(st, constants[IO_STATUS]); }

// The file variable of argument 0 with its open stream, or nothing with the error set.
Variable *Vantor::OpenFileArgument(Statement *st, FILE **stream) {
  Variable *file = FindVariable(st->args[0], nullptr, true);
  if (file == nullptr) return nullptr;
  if (!IsFileType(file->type)) return Error(E_TYPE_MISMATCH);
  *stream = StreamOf(file);
  return *stream != nullptr ? file : Error(E_FILE_NOT_OPEN);
}

// OPEN_FILE file, name, mode   ("R", "W" or "A") -> last I/O status
Statement *Vantor::OpenFile(Statement *st) {
  if (st->count != 3) return IoResult(st);
  ArgValue file, name, mode;
  if (FetchArg(&file, st, 0, WANT_ANY) == nullptr) return nullptr;
  // a FILE parameter the call left unbound has nowhere to keep the stream
  if (!IsFileType(file.type) || file.element == nullptr) return Error(E_TYPE_MISMATCH);
  if (FetchArg(&name, st, 1, T_STRING) == nullptr || FetchArg(&mode, st, 2, T_STRING) == nullptr) {
    return nullptr;
  }
  bool binary = file.type == T_BFILE;
  const char *how;
  int32_t failure;
  switch (mode.text[0]) {
    case 'A': case 'a': how = binary ? "rb+" : "a+"; failure = 207; break;
    case 'R': case 'r': how = binary ? "rb" : "r"; failure = 205; break;
    case 'W': case 'w': how = binary ? "wb+" : "w+"; failure = 206; break;
    default: return Error(E_SYNTAX);
  }
  constants[IO_STATUS] = 0;
  // A stream the variable still holds is closed first: its unwritten data must not be lost.
  if (FILE *old = StreamOf(file.variable)) CloseStream(reinterpret_cast<uintptr_t>(old));
  FILE *f = fopen(name.text, how);
  StoreHandle(file.variable->data, reinterpret_cast<uintptr_t>(f));
  if (f == nullptr) constants[IO_STATUS] = failure;
  if (f != nullptr) openStreams.insert(reinterpret_cast<uintptr_t>(f));
  return IoResult(st);
}

// CLOSE_FILE file
Statement *Vantor::CloseFile(Statement *st) {
  if (st->count != 1) return Error(E_SYNTAX);
  Variable *file = FindVariable(st->args[0], nullptr, true);
  if (file == nullptr) return nullptr;
  if (!IsFileType(file->type)) return Error(E_TYPE_MISMATCH);
  if (file->builtin) return st;  // the standard streams stay open
  if (FILE *f = StreamOf(file)) CloseStream(reinterpret_cast<uintptr_t>(f));
  if (file->data != nullptr) StoreHandle(file->data, 0);
  return st;
}

// EOF(file) -> 16 at the end of the file, else 0
Statement *Vantor::Eof(Statement *st) {
  ArgValue file;
  if (FetchArg(&file, st, 0, WANT_ANY) == nullptr) return nullptr;
  if (!IsFileType(file.type)) return Error(E_TYPE_MISMATCH);
  FILE *f = reinterpret_cast<FILE *>(file.object);
  if (f == nullptr) return Error(E_FILE_NOT_OPEN);
  return IntResult(st, feof(f) ? 16 : 0);
}

// Formatted text input into one element of a number or handle variable.
static bool ScanValue(FILE *f, Variable *v, int *fields) {
  uint8_t *e = v->data;
  switch (v->type) {
    case T_CHAR: *fields = fscanf(f, "%c", reinterpret_cast<char *>(e)); return true;
    case T_INT:
    case T_WORD: {
      int i;
      *fields = fscanf(f, v->type == T_INT ? "%d " : "%d", &i);
      if (*fields == 1) memcpy(e, &i, TypeWidth(v->type));
      return true;
    }
    case T_UINT: {
      unsigned u;
      *fields = fscanf(f, "%u ", &u);
      if (*fields == 1) memcpy(e, &u, 4);
      return true;
    }
    case T_FLOAT:
    case T_DOUBLE: {
      double d;
      *fields = fscanf(f, v->type == T_FLOAT ? "%lf " : "%lf", &d);
      if (*fields == 1 && v->type == T_FLOAT) {
        float x = static_cast<float>(d);
        memcpy(e, &x, 4);
      } else if (*fields == 1) {
        memcpy(e, &d, 8);
      }
      return true;
    }
    case T_INT64:
    case T_UINT64: {
      int64_t i;
      *fields = v->type == T_INT64 ? fscanf(f, "%" SCNd64 " ", &i)
                                   : fscanf(f, "%" SCNu64 " ", reinterpret_cast<uint64_t *>(&i));
      if (*fields == 1) memcpy(e, &i, 8);
      return true;
    }
    default: {
      if (TypeWidth(v->type) != sizeof(void *)) return false;
      void *p;
      *fields = fscanf(f, "%p ", &p);
      if (*fields == 1) StoreHandle(e, reinterpret_cast<uintptr_t>(p));
      return true;
    }
  }
}

// READ file, variable, ...   -> last I/O status (999 when nothing could be read)
Statement *Vantor::Read(Statement *st) {
  if (st->count < 2) return Error(E_SYNTAX);
  Variable *file = FindVariable(st->args[0], nullptr, true);
  if (file == nullptr) return nullptr;
  constants[IO_STATUS] = 0;
  for (int i = 1; i < st->count && constants[IO_STATUS] == 0; ++i) {
    Variable *v = FindVariable(st->args[i], nullptr, true);
    if (v == nullptr) return nullptr;
    FILE *f = IsFileType(file->type) ? StreamOf(file) : nullptr;
    if (IsFileType(file->type) && f == nullptr) return Error(E_FILE_NOT_OPEN);
    if (v->data == nullptr) return Error(E_TYPE_MISMATCH);
    if (file->type == T_BFILE) {
      if (!ReadImage(f, v)) constants[IO_STATUS] = kReadFailed;
    } else if (file->type != T_FILE) {
      return Error(E_TYPE_MISMATCH);
    } else if (v->type == T_STRING) {
      // at most capacity - 2 characters; a longer line continues in the next read
      int room = v->capacity - 1;
      char *line = reinterpret_cast<char *>(v->data);
      if (room < 2 || fgets(line, room, f) == nullptr) {
        constants[IO_STATUS] = kReadFailed;
      } else {
        size_t n = strlen(line);
        if (n > 0 && line[n - 1] == '\n') line[n - 1] = '\0';
      }
    } else {
      int fields = 0;
      if (!ScanValue(f, v, &fields)) return Error(E_TYPE_MISMATCH);
      if (fields == 0) constants[IO_STATUS] = kReadFailed;
    }
  }
  return IoResult(st);
}

// WRITE file, value, ...   (a FILE gets a printed line, a BFILE the variables' images)
Statement *Vantor::Write(Statement *st) {
  if (st->count == 0) return Error(E_SYNTAX);
  FILE *f;
  Variable *file = OpenFileArgument(st, &f);
  if (file == nullptr) return nullptr;
  constants[IO_STATUS] = 0;
  if (file->type == T_FILE) {
    st->fileFlag = 1;
    if (Print(st) == nullptr) return nullptr;
    return IoResult(st);
  }
  for (int i = 1; i < st->count; ++i) {
    Variable *v = FindVariable(st->args[i], nullptr, true);
    if (v == nullptr) return nullptr;
    WriteImage(f, v);
  }
  return IoResult(st);
}

// GET bfile, record, variable   /   PUT bfile, record, variable   (records count from 1)
Statement *Vantor::GetPut(Statement *st) {
  if (st->count != 3) return Error(E_SYNTAX);
  ArgValue file, record;
  if (FetchArg(&file, st, 0, T_BFILE) == nullptr) return nullptr;
  FILE *f = reinterpret_cast<FILE *>(file.object);
  if (f == nullptr) return Error(E_FILE_NOT_OPEN);
  if (FetchArg(&record, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  if (record.int32 < 1) return Error(E_NEGATIVE_SIZE);
  Variable *v = FindVariable(st->args[2], nullptr, true);
  if (v == nullptr) return nullptr;
  constants[IO_STATUS] = 0;
  Variable *head = v->type == T_USER_0 ? RecordHead(v) : nullptr;
  size_t size = head != nullptr ? RecordSize(head) : StorageFrom(v);
  SeekTo(f, (static_cast<int64_t>(record.int32) - 1) * static_cast<int64_t>(size));
  if (st->opcode == OP_PUT) {
    WriteImage(f, v);
  } else if (!ReadImage(f, v) && head == nullptr) {
    constants[IO_STATUS] = kReadFailed;
  }
  return IoResult(st);
}

// SEEK bfile [, position]   -- without a position: the current one
Statement *Vantor::Seek(Statement *st) {
  if (st->count < 1 || st->count > 2) return Error(E_SYNTAX);
  ArgValue file, position;
  if (FetchArg(&file, st, 0, T_BFILE) == nullptr) return nullptr;
  FILE *f = reinterpret_cast<FILE *>(file.object);
  if (f == nullptr) return Error(E_FILE_NOT_OPEN);
  if (st->count == 1) return IntResult(st, static_cast<int32_t>(PositionOf(f)));
  if (FetchArg(&position, st, 1, WANT_NUMBER) == nullptr) return nullptr;
  SeekTo(f, position.int64);
  return st;
}
