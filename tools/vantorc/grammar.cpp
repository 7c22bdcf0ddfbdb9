// editors/vscode/syntaxes/vantor.tmLanguage.json from the engine's own tables: statement
// keywords where the compiler takes them (first on a line, after THEN and ELSE, and directly
// before "(" in expressions), constants by name, type names after ":", comments, strings,
// numbers and labels.
#include "tools/vantorc/grammar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "interp/constants.h"
#include "interp/opcodes.h"
#include "interp/signatures.h"
#include "interp/type_list.h"
#include "tools/vantorc/keywords.h"
#include "tools/vantorc/windows_names.h"

namespace {

// NAME_WITH_PARTS -> NAME_?WITH_?PARTS: underscores are optional in keywords.
std::string KeywordPattern(const std::string &name) {
  std::string out;
  for (char c : name) out += c == '_' ? std::string("_?") : std::string(1, c);
  return out;
}

// Longest first, so that no name stops at a shorter one it starts with.
std::string Alternation(std::vector<std::string> names) {
  std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  });
  std::string out;
  for (const std::string &n : names) out += (out.empty() ? "" : "|") + n;
  return out;
}

// A regular expression as a JSON string.
std::string Json(const std::string &text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Match(const std::string &regex, const std::string &scope) {
  return "    {\"match\": " + Json(regex) + ", \"name\": " + Json(scope) + "}";
}

std::string Captures(const std::string &regex, const std::vector<std::string> &scopes) {
  std::string out = "    {\"match\": " + Json(regex) + ", \"captures\": {";
  for (size_t i = 0; i < scopes.size(); ++i) {
    out += (i ? ", " : "") + Json(std::to_string(i + 1)) + ": {\"name\": " + Json(scopes[i]) + "}";
  }
  return out + "}}";
}

bool IsFlow(int opcode) {
  const Signature *s = FindSignature(opcode);
  return (s != nullptr && s->family == StatementFamily::FLOW) || opcode == OP_END ||
         opcode == OP_CALL || opcode == OP_RETURN;
}

}  // namespace

std::string TextMateGrammar() {
  std::vector<std::string> flow, statements, functions, aliases, constants, types;
  for (int op = 0; op < kOpcodeLimit; ++op) {
    const char *name = OpcodeName(op);
    if (name == nullptr || OpcodeByName(name) != op) continue;  // reserved numbers
    (IsFlow(op) ? flow : statements).push_back(KeywordPattern(name));
    functions.push_back(KeywordPattern(name));
  }
  size_t count;
  const KeywordAlias *all = KeywordAliases(&count);
  for (size_t i = 0; i < count; ++i) {
    aliases.push_back(std::string(all[i].first) +
                      (all[i].second ? std::string("\\s+") + all[i].second : ""));
  }
  for (int i = 0; i < kConstantCount; ++i) {
    if (ConstantEntry(i).name != nullptr) constants.push_back(ConstantEntry(i).name);
  }
  const WindowsName *names = WindowsNames(&count);
  for (size_t i = 0; i < count; ++i) constants.push_back(names[i].name);
#define VANTOR_TYPE_NAME(code, name, width, format) types.push_back(#name);
  VANTOR_TYPES(VANTOR_TYPE_NAME)
#undef VANTOR_TYPE_NAME
  // a keyword that a "=", or directly a ":", "[" or ".", follows names a variable or label
  const std::string notAName = "\\b(?!\\s*=)(?![:\\[.])";
  const std::string statement = "(" + Alternation(aliases) + ")" + notAName + "|(" +
                                Alternation(flow) + ")" + notAName + "|(" +
                                Alternation(statements) + ")" + notAName;
  std::vector<std::string> patterns = {
      Match("^\\s*['\\;].*$", "comment.line.vantor"),
      Captures("^\\s*([A-Za-z_][A-Za-z0-9_]*)(:)(?=\\s*$)",
               {"entity.name.label.vantor", "punctuation.separator.label.vantor"}),
      Captures("(?i)^\\s*(?:" + statement + ")",
               {"keyword.control.vantor", "keyword.control.vantor", "keyword.other.vantor"}),
      Captures("(?i)\\b(THEN|ELSE)\\b(?:\\s+(?:" + statement + "))?",
               {"keyword.control.vantor", "keyword.control.vantor", "keyword.control.vantor",
                "keyword.other.vantor"}),
      Match("\"[^\"]*\"?", "string.quoted.double.vantor"),
      Match("(?i)\\b(?:TO|STEP)\\b", "keyword.control.vantor"),
      Match("(?i)\\bCONSTANT(?=\\()", "constant.language.vantor"),
      Match("(?i)\\b(?:" + Alternation(functions) + ")(?=\\()", "support.function.vantor"),
      Match("(?i)\\b(?:" + Alternation(constants) + ")\\b", "constant.language.vantor"),
      Match("(?i)(?<=:)\\s*(?:" + Alternation(types) + ")\\b", "storage.type.vantor"),
      Match("@[A-Za-z_][A-Za-z0-9_]*", "variable.other.constant.vantor"),
      Match("(?<![A-Za-z0-9_.])(?:0[xX][0-9A-Fa-f]+|[0-9]+(?:\\.[0-9]*)?(?:[eE][+-]?[0-9]+)?|\\.[0-"
            "9]+)",
            "constant.numeric.vantor"),
      Match("[-+*/^=<>&|%]", "keyword.operator.vantor"),
  };
  std::string out =
      "{\n"
      "  \"comment\": \"Generated by vantorc grammar from the engine's tables; do not edit.\",\n"
      "  \"name\": \"Vantor BASIC\",\n"
      "  \"scopeName\": \"source.vantor\",\n"
      "  \"fileTypes\": [\"vtb\"],\n"
      "  \"patterns\": [\n";
  for (size_t i = 0; i < patterns.size(); ++i) {
    out += patterns[i] + (i + 1 < patterns.size() ? ",\n" : "\n");
  }
  return out + "  ]\n}\n";
}
