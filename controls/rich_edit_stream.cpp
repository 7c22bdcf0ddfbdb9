// Rich edit text streamed into and out of the program's variables: a STRING (never written
// past its capacity, its terminator kept) or the open stream of a FILE (read and written in
// the pieces the control asks for, so a large file costs no more than the control holds).
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <richedit.h>
// clang-format on

#include <cstdio>
#include <cstring>

#include "controls/rich_edit_commands.h"

namespace {

constexpr DWORD kStreamFailed = 1;

// The variable a stream reads or writes. A STRING's storage is taken at the start; a FILE's
// stream is looked up for each piece, so one closed meanwhile is never touched.
struct StreamCookie {
  Vantor *vm;
  Variable *variable;
  char *text;       // STRING: the element's storage
  size_t capacity;  // STRING: bytes, terminator included
  size_t position;  // STRING: where loading reads next, where saving appends
  DWORD failure;    // a piece's error, kept when the control does not pass it on
};

DWORD CALLBACK LoadPiece(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG *done) {
  StreamCookie *c = reinterpret_cast<StreamCookie *>(cookie);
  *done = 0;
  if (wanted <= 0) return 0;
  if (c->variable->type == T_FILE) {
    FILE *f = c->vm->StreamOf(c->variable);
    if (f == nullptr) return c->failure = kStreamFailed;
    *done = static_cast<LONG>(fread(buffer, 1, static_cast<size_t>(wanted), f));
    return 0;
  }
  size_t end = c->capacity > 0 ? strnlen(c->text, c->capacity) : 0;
  size_t n = c->position < end ? end - c->position : 0;
  if (n > static_cast<size_t>(wanted)) n = static_cast<size_t>(wanted);
  memcpy(buffer, c->text + c->position, n);
  c->position += n;
  *done = static_cast<LONG>(n);
  return 0;
}

DWORD CALLBACK SavePiece(DWORD_PTR cookie, LPBYTE buffer, LONG given, LONG *done) {
  StreamCookie *c = reinterpret_cast<StreamCookie *>(cookie);
  *done = 0;
  if (given <= 0) return 0;
  if (c->variable->type == T_FILE) {
    FILE *f = c->vm->StreamOf(c->variable);
    if (f == nullptr) return c->failure = kStreamFailed;
    *done = static_cast<LONG>(fwrite(buffer, 1, static_cast<size_t>(given), f));
    return 0;
  }
  size_t room = c->capacity > c->position + 1 ? c->capacity - 1 - c->position : 0;
  size_t n = static_cast<size_t>(given) < room ? static_cast<size_t>(given) : room;
  if (n == 0) return 0;
  memcpy(c->text + c->position, buffer, n);
  c->position += n;
  c->text[c->position] = '\0';
  *done = static_cast<LONG>(n);
  return 0;
}

// A3 STRING or FILE variable, A4 format flag (not 0: rich text) -> the stream's error.
Statement *Stream(CommandCall &call, bool save) {
  ArgValue target;
  int32_t rich;
  if (call.vm->FetchArg(&target, call.st, 3, WANT_ANY) == nullptr || !call.Number(4, &rich))
    return nullptr;
  Variable *v = target.variable;
  if (v == nullptr || (v->type != T_STRING && v->type != T_FILE))
    return call.vm->Error(E_TYPE_MISMATCH);
  StreamCookie cookie = {call.vm, v, nullptr, 0, 0, 0};
  if (v->type == T_STRING) {
    if (target.element == nullptr || v->capacity <= 0) {
      cookie.variable = nullptr;  // no storage: an empty text to load, no room to save
    } else {
      cookie.text = reinterpret_cast<char *>(target.element);
      cookie.capacity = static_cast<size_t>(v->capacity);
      if (save) cookie.text[0] = '\0';
    }
  }
  static char empty[1];
  if (cookie.variable == nullptr) {
    cookie.variable = v;
    cookie.text = empty;
    cookie.capacity = save ? 0 : 1;
  }
  EDITSTREAM stream = {};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&cookie);
  stream.pfnCallback = save ? SavePiece : LoadPiece;
  WPARAM format = rich != 0 ? SF_RTF : SF_TEXT;
  call.Send(save ? EM_STREAMOUT : EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
  DWORD error = stream.dwError != 0 ? stream.dwError : cookie.failure;
  return call.Int(static_cast<int32_t>(error));
}

}  // namespace

Statement *SaveRichText(CommandCall &call) {
  return Stream(call, true);
}
Statement *LoadRichText(CommandCall &call) {
  return Stream(call, false);
}
