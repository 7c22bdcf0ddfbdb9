// What the debugger reads and changes in a stopped program. Expressions and assignments are
// compiled as a program line is and run by the program's own evaluator and assignment, so they
// mean what they would mean in the program; variables are read through their records.
#include "interp/debug_values.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "interp/vantor.h"
#include "tools/vantorc/compiler.h"

namespace debug_values {

namespace {

// What running a line of the debugger's own changes beside its result: put back afterwards.
struct SavedRunState {
  Vantor *vm;
  ErrorCode error;
  uint32_t line;
  int32_t controlDepth;
  explicit SavedRunState(Vantor *v)
      : vm(v), error(v->errorCode), line(v->currentLine), controlDepth(v->controlDepth) {
    vm->errorCode = E_NONE;
  }
  ~SavedRunState() {
    vm->errorCode = error;
    vm->currentLine = line;
    vm->controlDepth = controlDepth;
  }
};

// One source line compiled into its image line (without its line end); false with the
// compiler's message.
bool CompileLine(const std::string &source, std::vector<char> *line, std::string *error) {
  if (source.find_first_of("\r\n") != std::string::npos) {
    *error = "one line only";
    return false;
  }
  std::string image;
  std::vector<CompileError> errors;
  if (!CompileProgram(source + "\r\n", &image, &errors)) {
    *error = errors.empty() ? "cannot be compiled" : errors[0].message;
    return false;
  }
  while (!image.empty() && (image.back() == '\n' || image.back() == '\r')) image.pop_back();
  line->assign(image.begin(), image.end());
  line->push_back('\0');
  return true;
}

std::string Shown(Vantor *vm, const ArgValue &a) {
  if (a.type == T_STRING || a.type == T_ISTRING) return Json(a.text != nullptr ? a.text : "");
  if (a.type == T_CHAR) return Json(std::string(1, static_cast<char>(a.char8)));
  return PrintedForm(vm, a);
}

bool IsNumber(int type) {
  return type == T_CHAR || type == T_INT || type == T_FLOAT || type == T_WORD || type == T_DOUBLE ||
         type == T_INT64 || type == T_UINT64 || type == T_UINT;
}

}  // namespace

std::string Json(const std::string &text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else if (c >= 0x80) {  // the program's bytes are Windows-1252; JSON wants UTF-8
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string DescribeError(int code) {
  const char *words = ErrorWords(code);
  const char *meaning = ErrorMeaning(code);
  std::string text = "Error " + std::to_string(code);
  if (words != nullptr) text += std::string(": ") + words;
  if (meaning != nullptr) text += std::string(" -- ") + meaning;
  return text;
}

Result Evaluate(Vantor *vm, const std::string &expression) {
  Result r;
  std::vector<char> line;
  if (!CompileLine("PRINT " + expression, &line, &r.error)) return r;
  SavedRunState saved(vm);
  Statement *st = vm->NewStatement(kMaxArgs);
  if (st == nullptr) {
    r.error = DescribeError(E_OUT_OF_MEMORY);
    return r;
  }
  ArgValue a;
  if (!vm->ParseLine(st, line.data()) || st->opcode != OP_PRINT || st->count != 1) {
    r.error = "not one expression";
  } else if (vm->FetchArg(&a, st, 0, WANT_ANY) == nullptr) {
    r.error = DescribeError(vm->errorCode);
  } else {
    r.ok = true;
    r.value = Shown(vm, a);
    r.type = TypeName(a.type);
    r.truth = IsNumber(a.type) && a.float64 != 0;
  }
  vm->FreeStatement(st);
  return r;
}

Result Assign(Vantor *vm, const std::string &target, const std::string &value) {
  Result r;
  std::vector<char> line;
  if (!CompileLine(target + " = " + value, &line, &r.error)) return r;
  {
    SavedRunState saved(vm);
    Statement *st = vm->NewStatement(kMaxArgs);
    if (st == nullptr) {
      r.error = DescribeError(E_OUT_OF_MEMORY);
      return r;
    }
    if (!vm->ParseLine(st, line.data()) || st->opcode != OP_ASSIGN) {
      r.error = "not an assignment";
    } else if ((vm->*vm->HandlerOf(st->opcode))(st) == nullptr || vm->errorCode != 0) {
      r.error = DescribeError(vm->errorCode);
    }
    vm->FreeStatement(st);
  }
  return r.error.empty() ? Evaluate(vm, target) : r;
}

}  // namespace debug_values
