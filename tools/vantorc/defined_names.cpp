// The names a statement line defines.
#include "tools/vantorc/defined_names.h"

#include "interp/opcodes.h"
#include "tools/vantorc/source_text.h"

namespace {

// The word that starts a piece of text, blanks skipped; nothing when it starts otherwise.
void AddLeadingWord(const std::string &line, size_t from, size_t end, std::vector<NamePlace> *out) {
  size_t at = SkipBlanks(line, from);
  size_t word = WordEnd(line, at);
  if (word > at && word <= end && !(line[at] >= '0' && line[at] <= '9')) {
    out->push_back({at, line.substr(at, word - at)});
  }
}

// The leading word of each top-level piece between commas, from `from` to `end`.
void AddEachLeadingWord(const std::string &line, size_t from, size_t end,
                        std::vector<NamePlace> *out) {
  std::string text = line.substr(from, end - from);
  for (size_t piece = 0; piece < text.size();) {
    size_t comma = FindTopLevel(text, ',', piece);
    AddLeadingWord(line, from + piece, end, out);
    if (comma == std::string::npos) break;
    piece = comma + 1;
  }
}

// DECLARE [library, ]Name(p:TYPE, ...)[, result]: the routine and its parameters.
void AddDeclared(const std::string &line, size_t at, std::vector<NamePlace> *out) {
  size_t routine = SkipBlanks(line, at);
  if (routine < line.size() && line[routine] == '"') {
    size_t comma = FindTopLevel(line, ',', routine);
    if (comma == std::string::npos) return;
    routine = SkipBlanks(line, comma + 1);
  }
  AddLeadingWord(line, routine, line.size(), out);
  size_t open = SkipBlanks(line, WordEnd(line, routine));
  if (open >= line.size() || line[open] != '(') return;
  size_t close = FindTopLevel(line.substr(open + 1), ')');
  close = close == std::string::npos ? line.size() : open + 1 + close;
  AddEachLeadingWord(line, open + 1, close, out);
}

}  // namespace

std::vector<NamePlace> DefinedNames(const std::string &line, size_t at, int opcode) {
  std::vector<NamePlace> names;
  switch (opcode) {
    case OP_DEFINE:
      AddEachLeadingWord(line, at, line.size(), &names);
      break;
    case OP_DECLARE:
      AddDeclared(line, at, &names);
      break;
    case OP_TYPE:
    case OP_LABEL:
    case OP_SUB:
      AddLeadingWord(line, at, line.size(), &names);
      break;
    default:
      break;
  }
  return names;
}
