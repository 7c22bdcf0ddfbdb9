// A text in a chain of number operators.
#include "tools/vantorc/text_among_numbers.h"

#include <cstring>
#include <vector>

#include "interp/opcodes.h"
#include "interp/signatures.h"
#include "tools/vantorc/source_text.h"

namespace {

// One stretch between parentheses and commas.
struct Stretch {
  size_t text = std::string::npos;  // the first text in it
  bool logic = false;               // an "&" or "|" in it
  bool Mixed() const { return text != std::string::npos && logic; }
};

bool GivesText(const std::string &word) {
  int opcode = OpcodeByName(word.c_str());
  const Signature *s = opcode >= 0 ? FindSignature(opcode) : nullptr;
  return s != nullptr && strcmp(s->result, "STRING") == 0;
}

}  // namespace

size_t TextAmongNumbers(const std::string &text, size_t from, size_t to) {
  std::vector<Stretch> open(1);
  for (size_t i = from; i < to; ++i) {
    char c = text[i];
    if (c == '"') {
      if (open.back().text == std::string::npos) open.back().text = i;
      size_t close = text.find('"', i + 1);
      if (close == std::string::npos || close >= to) break;
      i = close;
    } else if (c == '(') {
      open.emplace_back();
    } else if (c == ')' || c == ',') {
      if (open.back().Mixed()) return open.back().text;
      if (c == ',') {
        open.back() = Stretch();
      } else if (open.size() > 1) {
        open.pop_back();  // a group in parentheses is one number to the stretch around it
      }
    } else if (c == '&' || c == '|') {
      open.back().logic = true;
    } else if (IsWordChar(c) && (i == from || !IsWordChar(text[i - 1]))) {
      size_t end = WordEnd(text, i);
      if (end < to && text[end] == '(' && GivesText(text.substr(i, end - i)) &&
          open.back().text == std::string::npos) {
        open.back().text = i;
      }
      i = end - 1;
    }
  }
  for (const Stretch &s : open) {
    if (s.Mixed()) return s.text;
  }
  return std::string::npos;
}
