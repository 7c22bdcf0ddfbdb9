// Translation of argument text into image form.
#include "tools/vantorc/arguments.h"

#include <cstdlib>
#include <vector>

#include "interp/constants.h"
#include "interp/opcodes.h"
#include "interp/signatures.h"
#include "tools/vantorc/source_text.h"
#include "tools/vantorc/windows_names.h"

namespace {

constexpr char kIndexForm[] = "CONSTANT";

// CONSTANT(n) with n in 0-497, or CONSTANT(name) with a named entry; -1 with message set.
int ConstantIndex(const std::string &inner, std::string *message) {
  std::string what = Trim(inner);
  if (!what.empty() && what.find_first_not_of("0123456789") == std::string::npos) {
    long n = what.size() > 4 ? kConstantCount : strtol(what.c_str(), nullptr, 10);
    if (n < kConstantCount) return static_cast<int>(n);
    *message =
        "constant index " + what + " out of range (0-" + std::to_string(kConstantCount - 1) + ")";
    return -1;
  }
  int index = what.empty() ? -1 : ConstantByName(what.c_str());
  if (index < 0) *message = "unknown constant name '" + what + "'";
  return index;
}

// A function written with blanks before its "(", as in UCASE (s): the call the writer meant,
// which the engine would otherwise read as an unknown name.
bool IsFunction(const std::string &word) {
  int opcode = OpcodeByName(word.c_str());
  const Signature *s = opcode >= 0 ? FindSignature(opcode) : nullptr;
  return s != nullptr && s->result[0] != '\0';
}

// A word at i that is not part of a longer name, a member (a.b) or a named constant (@A).
bool StartsWord(const std::string &text, size_t i) {
  if (i == 0) return true;
  char before = text[i - 1];
  return !IsWordChar(before) && before != '.' && before != '@';
}

// CONSTANT(n) or CONSTANT(name), its "(" at open, as the constant's token; *i moves past its
// ")". False with the error set.
bool TranslateIndexForm(const std::string &text, size_t open, size_t *i, std::string *out,
                        TextError *error) {
  size_t close = text.find(')', open);
  if (close == std::string::npos) {
    *error = {*i, "CONSTANT( without )"};
    return false;
  }
  int index = ConstantIndex(text.substr(open + 1, close - open - 1), &error->message);
  if (index < 0) {
    error->offset = *i;
    return false;
  }
  *out += ConstantToken(index);
  *i = close + 1;
  return true;
}

// The word at *i: a statement or function called, a constant, a name of Windows, or a name as
// written; *i moves past it and past the "(" of a call, whose argument list is then open.
// False with the error set.
bool TranslateWord(const std::string &text, size_t *i, std::string *out, std::vector<bool> *open,
                   TextError *error, bool namesAsWritten) {
  size_t end = WordEnd(text, *i);
  std::string word = text.substr(*i, end - *i);
  size_t paren = SkipBlanks(text, end);
  if (paren > end && paren < text.size() && text[paren] == '(' && !namesAsWritten &&
      IsFunction(word)) {
    end = paren;
  }
  bool call = end < text.size() && text[end] == '(';
  if (call && SameWord(word, kIndexForm)) return TranslateIndexForm(text, end, i, out, error);
  int opcode = call && !namesAsWritten ? OpcodeByName(word.c_str()) : -1;
  int constant = call ? -1 : ConstantByName(word.c_str());
  const WindowsName *named = call || constant >= 0 ? nullptr : FindWindowsName(word);
  if (opcode >= 0) {
    *out += OpcodeToken(opcode);
  } else if (constant >= 0) {
    *out += ConstantToken(constant);
  } else if (named != nullptr) {
    *out += WindowsNameText(*named);
  } else {
    *out += word;
  }
  if (call) {
    open->push_back(true);
    *out += '(';
    ++end;
  }
  *i = end;
  return true;
}

}  // namespace

bool TranslateArguments(const std::string &text, std::string *out, TextError *error,
                        bool namesAsWritten) {
  // one entry per open "(" or "[": true for an argument list after a name or keyword
  std::vector<bool> open;
  out->clear();
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '"') {
      size_t close = text.find('"', i + 1);
      size_t end = close == std::string::npos ? text.size() : close + 1;
      out->append(text, i, end - i);
      i = end;
      continue;
    }
    if (IsWordChar(c) && StartsWord(text, i) && !(c >= '0' && c <= '9')) {
      if (!TranslateWord(text, &i, out, &open, error, namesAsWritten)) return false;
      continue;
    }
    *out += c;
    ++i;
    if (c == '(' || c == '[') open.push_back(false);
    if ((c == ')' || c == ']') && !open.empty()) open.pop_back();
    if (c == ',' && !open.empty() && open.back()) i = SkipBlanks(text, i);
  }
  return true;
}
