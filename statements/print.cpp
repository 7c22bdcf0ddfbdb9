// PRINT and INPUT: values formatted into one line for the console, a window or a file; one
// line read from standard input into a variable.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "interp/numbers.h"
#include "interp/platform.h"
#include "interp/vantor.h"
#include "statements/console_io.h"

namespace {

constexpr int kInputLineSize = 255;  // 254 characters and the terminator
constexpr int kMaxDecimals = 100;    // beyond this DECIMAL_PREC adds nothing but zeros

// Where a printed line goes: a file's stream, the print window or the console.
struct Destination {
  Vantor *vm;
  FILE *file = nullptr;
  std::string *collected = nullptr;  // a value shown to the debugger

  void Put(const char *text, size_t length) {
    if (collected != nullptr) {
      collected->append(text, length);
    } else if (file != nullptr) {
      fwrite(text, 1, length, file);
    } else if (vm->printWindow != nullptr) {
      platform::PrintToWindow(vm, vm->printWindow, text);
    } else {
      if (!vm->consoleOpen) vm->OpenConsoleNow();
      vm->WriteConsoleText(text, length);
    }
  }
};

// The line being built in the print buffer (room is kept for the line feed and the
// terminator). A line longer than the buffer is written out each time the buffer fills and
// goes on from its start: it reaches its destination whole, in pieces.
struct Line {
  char *text;
  size_t length = 0;
  size_t limit;
  Destination *out;

  Line(char *buffer, size_t size, Destination *to) : text(buffer), limit(size - 2), out(to) {
    text[0] = '\0';
  }

  void Append(const char *s) {
    for (;;) {
      size_t n = strnlen(s, limit - length);
      memcpy(text + length, s, n);
      length += n;
      text[length] = '\0';
      s += n;
      if (*s == '\0') return;
      Flush();
    }
  }

  template <typename... Args>
  void Format(const char *format, Args... args) {
    char piece[512];
    snprintf(piece, sizeof piece, format, args...);
    Append(piece);
  }

  void Flush() {
    out->Put(text, length);
    length = 0;
    text[0] = '\0';
  }

  // The last piece, with a line feed when asked.
  void End(bool lineFeed) {
    if (lineFeed) {
      text[length++] = '\n';
      text[length] = '\0';
    }
    Flush();
  }
};

// A number with a fractional part gets DECIMAL_PREC decimals after a blank; a whole number
// is written as an integer followed by a blank, and so are the forms of a number that no
// 64-bit integer holds (1e+300, inf, -inf, nan).
void AppendNumber(Line *line, double x, int decimals, bool single) {
  char wide[32];
  if (BeyondInt64Text(x, wide, sizeof wide, single)) {
    line->Format("%s ", wide);
  } else if (x != std::trunc(x)) {
    int d = decimals < 0 ? 0 : decimals > kMaxDecimals ? kMaxDecimals : decimals;
    line->Format(" %.*f", d, x);
  } else {
    line->Format("%" PRId64 " ", TruncToInt64(x));
  }
}

void AppendValue(Vantor *vm, Line *line, const ArgValue &v) {
  switch (v.type) {
    case T_STRING:
      line->Append(v.text != nullptr ? v.text : "");
      break;
    case T_CHAR: {
      char c[2] = {static_cast<char>(v.char8), '\0'};
      line->Append(c);
      break;
    }
    case T_INT:
      line->Format("%d ", v.int32);
      break;
    case T_WORD:
      line->Format("%d", v.int32);
      break;
    case T_UINT:
      line->Format("%u ", static_cast<uint32_t>(v.int32));
      break;
    case T_FLOAT:
    case T_DOUBLE:
      AppendNumber(line, v.float64, vm->decimalPrecision, IsFloatVariable(v));
      break;
    case T_INT64:
      line->Format("%" PRId64 " ", v.int64);
      break;
    case T_UINT64:
      line->Format("%" PRIu64 " ", static_cast<uint64_t>(v.int64));
      break;
    case T_ARRAY_0:
    case T_FILE:
      line->Append("%");
      break;
    case T_SYSTEM_0:
    case T_LABEL_0:
      break;
    default:
      line->Format("%p ", reinterpret_cast<void *>(v.object));
      break;
  }
}

}  // namespace

std::string PrintedForm(Vantor *vm, const ArgValue &v) {
  std::string text;
  Destination to{vm};
  to.collected = &text;
  char buffer[512];
  Line line(buffer, sizeof buffer, &to);
  AppendValue(vm, &line, v);
  line.End(false);
  if (v.type != T_STRING && !text.empty() && text.back() == ' ') text.pop_back();
  if (v.type != T_STRING && !text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

void Vantor::WriteConsoleText(const char *text, size_t length) {
  console::Write(text, length);
}

bool Vantor::ReadConsoleLine(char *line, size_t size) {
  if (fgets(line, static_cast<int>(size), stdin) == nullptr) return false;
  size_t n = strlen(line);
  if (n > 0 && line[n - 1] == '\n') {
    line[--n] = '\0';
  } else {  // longer than the buffer: the rest of the line is dropped
    int c;
    while ((c = fgetc(stdin)) != EOF && c != '\n') {
    }
  }
  if (n > 0 && line[n - 1] == '\r') line[n - 1] = '\0';
  return true;
}

// PRINT value, ...[,]   -- a trailing comma keeps the cursor on the line
Statement *Vantor::Print(Statement *st) {
  Destination to{this};
  if (st->fileFlag) {  // WRITE: the file first, so that a long line's pieces can go out
    st->fileFlag = 0;
    Variable *file = FindVariable(st->args[0], nullptr, false);
    if (file == nullptr) return nullptr;
    to.file = file->type == T_FILE || file->type == T_BFILE ? StreamOf(file) : nullptr;
    if (to.file == nullptr) return Error(E_FILE_NOT_OPEN);
  }
  // A routine called while this line is built may print lines of its own; each of those gets a
  // buffer of its own, so that the line being built here is not overwritten.
  struct Nesting {
    int *depth;
    char *own = nullptr;
    explicit Nesting(int *d) : depth(d) { ++*depth; }
    ~Nesting() {
      --*depth;
      free(own);
    }
  } nesting(&printNesting);
  char *buffer = printBuffer;
  if (printNesting > 1) {
    nesting.own = static_cast<char *>(malloc(kPrintBufferSize));
    if (nesting.own == nullptr) return Error(E_OUT_OF_MEMORY);
    buffer = nesting.own;
  }
  Line line(buffer, kPrintBufferSize, &to);
  for (int i = to.file != nullptr ? 1 : 0; i < st->count; ++i) {
    if (st->args[i][0] == '\0') continue;
    ArgValue v;
    if (FetchArg(&v, st, i, WANT_ANY) == nullptr) return nullptr;
    if (v.type == T_WINDOW) {
      if (i == 0) printWindow = reinterpret_cast<void *>(v.object);
      continue;
    }
    AppendValue(this, &line, v);
  }
  if (to.file != nullptr) {
    line.End(true);
  } else if (printWindow != nullptr) {
    line.End(false);
  } else {
    line.End(st->count == 0 || (st->resultKind != 1 && st->args[st->count - 1][0] != '\0'));
  }
  return st;
}

// A line typed in, stored in the variable's element as its type reads it; false for a type
// that takes no input.
static bool StoreInput(Variable *v, const char *text) {
  uint8_t *e = v->data;
  switch (v->type) {
    case T_STRING: {
      size_t room = v->capacity > 0 ? static_cast<size_t>(v->capacity) - 1 : 0;
      size_t n = strnlen(text, room);
      memcpy(e, text, n);
      e[n] = '\0';
      return true;
    }
    case T_CHAR:
      e[0] = static_cast<uint8_t>(text[0]);
      return true;
    case T_INT: {
      int32_t i = ParseInt32(text);
      memcpy(e, &i, 4);
      return true;
    }
    case T_UINT: {
      uint32_t u = ParseUInt32(text);
      memcpy(e, &u, 4);
      return true;
    }
    case T_WORD: {
      uint16_t w = static_cast<uint16_t>(ParseInt32(text));
      memcpy(e, &w, 2);
      return true;
    }
    case T_FLOAT: {
      float f = static_cast<float>(ParseDouble(text));
      memcpy(e, &f, 4);
      return true;
    }
    case T_DOUBLE: {
      double d = ParseDouble(text);
      memcpy(e, &d, 8);
      return true;
    }
    case T_INT64:
    case T_UINT64: {
      int64_t i = ParseInt64(text);
      memcpy(e, &i, 8);
      return true;
    }
    default:
      return false;
  }
}

// INPUT variable  |  INPUT "prompt", variable
Statement *Vantor::Input(Statement *st) {
  if (st->count == 0) return Error(E_ARG_COUNT);
  int target = 0;
  if (st->args[0][0] == '"') {
    if (st->count < 2) return Error(E_ARG_COUNT);
    // the prompt printed as PRINT "prompt", would: the cursor stays on its line
    uint16_t count = st->count;
    st->count = 1;
    st->resultKind = 1;
    Statement *printed = Print(st);
    st->count = count;
    st->resultKind = kResultNone;
    if (printed == nullptr) return nullptr;
    target = 1;
  } else if (!consoleOpen) {
    OpenConsoleNow();
  }
  Variable *v = FindVariable(st->args[target], nullptr, true);
  if (v == nullptr) return nullptr;
  char text[kInputLineSize + 1];
  if (!ReadConsoleLine(text, sizeof text)) return Error(E_INPUT_FAILED);
  if (!StoreInput(v, text)) return Error(E_TYPE_MISMATCH);
  return st;
}
