// Hover: a statement's or function's reference entry, a constant's value, what the program
// says of a variable, a routine or label, a record type.
#include <cstdio>

#include "interp/constants.h"
#include "interp/signatures.h"
#include "tools/vantorc/lsp/features.h"
#include "tools/vantorc/lsp/protocol.h"
#include "tools/vantorc/reference.h"
#include "tools/vantorc/windows_names.h"

namespace {

// The text is wrapped in a fenced code block tagged with the language name.
std::string Code(const std::string &text) {
  return "```vantor\n" + text + "\n```\n";
}

// The first definition gives the line shown, 1-based. Three definitions, for example, add "(and 2
// more places)". A name with no definitions gets no text.
std::string Defined(const ProgramIndex &index, const ProgramName &name) {
  if (name.definitions.empty()) return "";
  int line = name.definitions.front().line;
  std::string text = "Defined on line " + std::to_string(line + 1);
  if (name.definitions.size() > 1) {
    text += " (and " + std::to_string(name.definitions.size() - 1) + " more place" +
            (name.definitions.size() > 2 ? "s" : "") + ")";
  }
  return text + ":\n\n" + Code(LineText(index, line));
}

std::string VariableText(const ProgramIndex &index, const ProgramName &v) {
  std::string text = "**" + v.name + "**";
  // CONST and first-assignment variables are described by their origin alone. All others show a
  // type and dimensions, plus a parameter or loop-counter note.
  if (v.origin == "CONST") {
    text += " — constant = " + v.value;
  } else if (v.origin == "assignment") {
    text += " — variable made by its first assignment";
  } else {
    std::string type = v.type.empty() ? "of no type written" : v.type;
    text += v.dimensions.empty() ? " — " + type : " — " + type + ", dimensions " + v.dimensions;
    // Any origin that begins with "parameter" is appended as written.
    if (v.origin.compare(0, 9, "parameter") == 0) text += ", " + v.origin;
    if (v.origin == "FOR") text += ", loop counter";
  }
  return text + "\n\n" + Defined(index, v);
}

std::string LabelText(const ProgramIndex &index, const ProgramName &l) {
  std::string text;
  if (l.declareLine >= 0) text += Code(LineText(index, l.declareLine)) + "\n";
  // A name that is both external and a handler is described as a library routine: the first flag
  // that holds decides.
  const char *what = l.external  ? "library routine"
                     : l.handler ? "handler"
                     : l.routine ? "routine"
                                 : "label";
  text += "**" + l.name + "** — " + what;
  if (!l.parameters.empty()) {
    text += "\n\nParameters:\n";
    for (const std::string &p : l.parameters) text += "- `" + Utf8FromWindows1252(p) + "`\n";
  } else if (l.routine && !l.external) {
    text += ", no parameters";
  }
  if (!l.external) text += "\n\n" + Defined(index, l);
  return text;
}

std::string RecordText(const ProgramIndex &index, const ProgramName &t) {
  std::string text = "**" + t.name + "** — record type\n\nMembers:\n";
  for (const RecordMember &m : t.members) {
    text += "- `" + m.name + m.dimensions + ":" + m.type + "`\n";
  }
  return text + "\n" + Defined(index, t);
}

std::string ConstantText(const ProgramIndex &index, const FixedWord &word) {
  const ConstantInfo &entry = ConstantEntry(word.number);
  char hex[16];
  snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(entry.value));
  // The name is shown as spelled in the source, with the table's own name after it when the entry
  // has one.
  std::string written =
      index.lines[word.place.line].substr(word.place.start, word.place.end - word.place.start);
  return "**" + written + "** — constant, entry " + std::to_string(word.number) +
         " of the constant table" + (entry.name ? std::string(" (") + entry.name + ")" : "") +
         "\n\nValue: " + std::to_string(entry.value) + " (" + hex + ")";
}

std::string WindowsNameText(const FixedWord &word) {
  size_t count;
  // word.number is used directly as an index into the Windows name table; count is not checked.
  const WindowsName &named = WindowsNames(&count)[word.number];
  char hex[16];
  snprintf(hex, sizeof hex, "0x%X", named.value);
  return "**" + std::string(named.name) +
         "** — Windows number, written as it\n\nValue: " + std::to_string(named.value) + " (" +
         hex + ")";
}

std::string StatementText(const FixedWord &word) {
  const Signature *s = FindSignature(word.number);
  // A number with no signature gives empty text, which Hover turns into null.
  if (s == nullptr) return "";
  return std::string("**") + s->name + "**" +
         (word.kind == FixedWord::kFunction ? " (function)" : "") + "\n\n" +
         StatementEntry(*s, ErrorStyle::kMeanings);
}

Json HoverJson(const std::string &markdown, const Span &place) {
  Json hover = Json::Object();
  hover.Set("contents", MarkdownJson(markdown));
  hover.Set("range", RangeJson(place));
  return hover;
}

}  // namespace

Json Hover(const ProgramIndex &index, int line, int column) {
  // Fixed words (constants, Windows names, statements and functions) are checked before program
  // names.
  if (const FixedWord *word = index.FixedWordAt(line, column)) {
    std::string text = word->kind == FixedWord::kConstant      ? ConstantText(index, *word)
                       : word->kind == FixedWord::kWindowsName ? WindowsNameText(*word)
                                                               : StatementText(*word);
    return text.empty() ? Json() : HoverJson(text, word->place);
  }
  const ProgramIndex::Occurrence *found = index.OccurrenceAt(line, column);
  if (found == nullptr) return Json();
  const ProgramName &name = index.names[found->name];
  switch (name.kind) {
    case NameKind::kVariable:
      return HoverJson(VariableText(index, name), found->place);
    case NameKind::kLabel:
      return HoverJson(LabelText(index, name), found->place);
    case NameKind::kRecordType:
      return HoverJson(RecordText(index, name), found->place);
  }
  // The switch covers every kind shown; this null is the fallback if the kind matches none of
  // them.
  return Json();
}
