// docs/reference.md from the signature table: per family, every statement with its form, its
// arguments, its result, the errors it raises and an example.
#include "tools/vantorc/reference.h"

#include <sstream>
#include <vector>

#include "interp/errors.h"
#include "interp/opcodes.h"
#include "interp/signatures.h"

namespace {

using Argument = ReferenceArgument;

// The items of an argument notation, each with whether brackets enclose it.
std::vector<Argument> ParseArguments(const std::string &notation) {
  // Brackets, commas and spaces all separate items, and depth counts open brackets. An item is
  // optional when it starts inside any bracket. A trailing "..." marks it as repeating, and
  // ":kind" is split off after that. "a:number[, b:STRING...]" gives a required a of kind number
  // and an optional, repeating b of kind STRING.
  std::vector<Argument> out;
  int depth = 0;
  std::string item;
  bool itemOptional = false;
  auto finish = [&]() {
    if (item.empty()) return;
    Argument a{item, "", itemOptional, false};
    if (a.name.size() > 3 && a.name.compare(a.name.size() - 3, 3, "...") == 0) {
      a.repeats = true;
      a.name.resize(a.name.size() - 3);
    }
    size_t colon = a.name.find(':');
    if (colon != std::string::npos) {
      a.kind = a.name.substr(colon + 1);
      a.name.resize(colon);
    }
    out.push_back(a);
    item.clear();
  };
  for (char c : notation) {
    if (c == '[' || c == ']' || c == ',' || c == ' ') {
      finish();
      depth += c == '[' ? 1 : c == ']' ? -1 : 0;
      continue;
    }
    if (item.empty()) itemOptional = depth > 0;
    item += c;
  }
  finish();
  return out;
}

// The notation as a programmer writes it: kinds dropped, "..." as ", ...".
std::string Written(const std::string &notation) {
  // The colon and the kind after it are dropped up to the next separator, and "..." becomes ",
  // ...": "a:number[, b:STRING...]" is written "a[, b, ...]".
  std::string out;
  bool inKind = false;
  for (size_t i = 0; i < notation.size(); ++i) {
    char c = notation[i];
    if (c == ':') inKind = true;
    if (c == ',' || c == ']' || c == '[' || c == ' ') inKind = false;
    if (notation.compare(i, 3, "...") == 0) {
      out += ", ...";
      i += 2;
      inKind = false;
      continue;
    }
    if (!inKind) out += c;
  }
  return out;
}

// An unknown kind gives "", which leaves the table's kind cell blank.
const char *KindText(const std::string &kind) {
  static const struct {
    const char *kind;
    const char *text;
  } kKinds[] = {
      {"number", "any number"},     {"INT", "INT"},
      {"STRING", "text"},           {"value", "any value"},
      {"variable", "a variable"},   {"window", "WINDOW or DIALOG"},
      {"WINDOW", "WINDOW"},         {"DIALOG", "DIALOG"},
      {"FILE", "FILE or BFILE"},    {"BFILE", "BFILE"},
      {"MEMORY", "MEMORY"},         {"POINTER", "POINTER"},
      {"label", "a label"},         {"type", "a type name"},
      {"condition", "a condition"}, {"text", "text taken as written"},
  };
  for (const auto &k : kKinds) {
    if (kind == k.kind) return k.text;
  }
  return "";
}

// Statements the compiler writes differently from the argument list the engine receives.
const struct {
  int opcode;
  const char *form;
} kSourceForms[] = {
    {OP_FOR, "FOR counter = start TO end [STEP step]"},
    {OP_IF, "IF test [THEN [statement [ELSE statement]]]"},
    {OP_ASSIGN, "target = item[, item...]"},
    {OP_CONST, "CONST name = value[, name = value...]"},
    {OP_DEFINE, "DEFINE name[dimensions][, name...]:TYPE"},
};

// The errors of a statement: in the reference, links to the table's rows; in a hover, a list
// with what each one means.
std::string ErrorList(const Signature &s, ErrorStyle style) {
  // s.errors is read as whitespace-separated codes until the text ends or a non-number is met. An
  // unnamed code is shown with "?". With no codes the result is "", so no Errors line appears.
  std::istringstream codes(s.errors);
  int code;
  std::string errors;
  while (codes >> code) {
    const char *name = ErrorName(code);
    std::string label = std::to_string(code) + " `" + (name ? name : "?") + "`";
    if (style == ErrorStyle::kLinks) {
      errors += (errors.empty() ? "" : ", ") + std::string("[") + label + "](#error-" +
                std::to_string(code) + ")";
    } else {
      errors += "- " + label + ": " + ErrorWords(code) + "\n";
    }
  }
  if (errors.empty()) return "";
  return style == ErrorStyle::kLinks ? "Errors: " + errors + ".\n\n" : "Errors:\n" + errors + "\n";
}

}  // namespace

std::vector<ReferenceArgument> StatementArguments(const Signature &s) {
  return ParseArguments(s.arguments);
}

// A form in kSourceForms replaces the generated one when its opcode matches.
std::string StatementForm(const Signature &s) {
  std::string arguments = Written(s.arguments);
  std::string form = std::string(s.name) + (arguments.empty() ? "" : " " + arguments);
  for (const auto &source : kSourceForms) {
    if (source.opcode == s.opcode) form = source.form;
  }
  return form;
}

// The function form "NAME(args) → result" is added only when the signature has a result. It uses
// the written notation, never the source form.
std::string StatementEntry(const Signature &s, ErrorStyle style) {
  std::ostringstream out;
  std::string arguments = Written(s.arguments);
  out << "`" << StatementForm(s) << "`";
  if (*s.result != '\0') {
    out << " or `" << s.name << "(" << arguments << ")` → " << s.result;
  }
  out << "\n\n" << s.description << "\n\n";
  std::vector<Argument> args = ParseArguments(s.arguments);
  if (!args.empty()) {
    out << "| argument | kind | |\n|---|---|---|\n";
    for (const Argument &a : args) {
      out << "| `" << a.name << "` | " << KindText(a.kind) << " | "
          << (a.repeats    ? (a.optional ? "any number of them" : "one or more")
              : a.optional ? "optional"
                           : "")
          << " |\n";
    }
    out << "\n";
  }
  out << ErrorList(s, style);
  out << "```\n" << s.example << "\n```\n\n";
  return out.str();
}

namespace {

// The table of every run-time error: each statement's codes link to their rows.
void WriteErrorTable(std::ostream &out) {
  out << "## Run-time errors\n\n"
         "The code a failing statement stops the program with, as the error box shows it, and "
         "the words, meaning and usual causes `vantor-host` and `scripts/run` explain it with. "
         "A statement's entry lists the codes particular to it; any statement can also stop with "
         "1 (a malformed line), 10 (a name that is no variable), 14 or 19 (an argument of the "
         "wrong kind) and, in its expressions, 7, 8, 16, 18 and 32.\n\n"
         "| code | name | words | meaning | usual causes |\n|---:|---|---|---|---|\n";
  // The loop stops at the first index where ErrorCodeAt gives 0. The anchors "error-N" are the
  // targets of the links ErrorList writes in kLinks style.
  for (size_t i = 0; int code = ErrorCodeAt(i); ++i) {
    out << "| <a id=\"error-" << code << "\"></a>" << code << " | `" << ErrorName(code) << "` | "
        << ErrorWords(code) << " | " << ErrorMeaning(code) << " | " << ErrorCauses(code) << " |\n";
  }
  out << "\n";
}

}  // namespace

std::string StatementReference() {
  std::ostringstream out;
  out << "# Statement reference\n\n"
         "Every statement of the language: its form, its arguments with their kinds, the value it "
         "gives when called as a function, the run-time errors it raises itself (besides those of "
         "reading its arguments) and an example. Arguments in brackets may be left out. A "
         "statement with a result is called with its arguments in parentheses directly after the "
         "keyword, `n = LEN(s)`. The language itself is described in "
         "[language.md](language.md).\n\n"
         "This file is generated from the engine's statement table: `scripts/vantorc reference > "
         "docs/reference.md`.\n\n";
  size_t count;
  const Signature *all = Signatures(&count);
  // Families are written in the order of VANTOR_SIGNATURE_FAMILIES, and statements in table order
  // within each family. A statement is written only if its family is in this list.
  const StatementFamily families[] = {
#define VANTOR_FAMILY_LIST(family, title) StatementFamily::family,
      VANTOR_SIGNATURE_FAMILIES(VANTOR_FAMILY_LIST)
#undef VANTOR_FAMILY_LIST
  };
  for (StatementFamily family : families) {
    out << "## " << FamilyTitle(family) << "\n\n";
    for (size_t i = 0; i < count; ++i) {
      if (all[i].family == family) {
        out << "### " << all[i].name << "\n\n" << StatementEntry(all[i], ErrorStyle::kLinks);
      }
    }
  }
  WriteErrorTable(out);
  std::string text = out.str();
  while (text.size() > 1 && text[text.size() - 2] == '\n') text.pop_back();
  return text;
}
