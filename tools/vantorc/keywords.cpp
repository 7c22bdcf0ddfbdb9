// Statement keywords from the engine's opcode catalogue.
#include "tools/vantorc/keywords.h"

#include <cstdio>

#include "interp/constants.h"
#include "interp/opcodes.h"
#include "tools/vantorc/source_text.h"
#include "tools/vantorc/windows_names.h"

namespace {

// Aliases are tried in this order before the opcode catalogue. The first entry whose words both
// match wins. GOSUB is the only one-word alias, so it matches whatever follows it.
const KeywordAlias kAliases[] = {
    {"END", "IF", OP_END_IF},         {"END", "SELECT", OP_END_SELECT},
    {"END", "TYPE", OP_ENDTYPE},      {"SELECT", "CASE", OP_SELECT},
    {"CASE", "ELSE", OP_DEFAULT},     {"GOSUB", nullptr, OP_CALL},
};

}  // namespace

const KeywordAlias *KeywordAliases(size_t *count) {
  *count = sizeof kAliases / sizeof kAliases[0];
  return kAliases;
}

KeywordMatch MatchStatementKeyword(const std::string &line, size_t pos) {
  size_t end = WordEnd(line, pos);
  // An empty word, or one starting with a digit, is no keyword. A word followed directly by ":",
  // "[" or "." names a label, element or member.
  if (end == pos || (line[pos] >= '0' && line[pos] <= '9')) return {-1, pos};
  if (end < line.size() && (line[end] == ':' || line[end] == '[' || line[end] == '.')) {
    return {-1, pos};
  }
  size_t next = SkipBlanks(line, end);
  // An "=" after blanks makes the line an assignment, even when the word is a keyword.
  if (next < line.size() && line[next] == '=') return {-1, pos};
  std::string word = line.substr(pos, end - pos);
  // The second word is read even when there is none; it only matters for two-word aliases.
  size_t secondEnd = WordEnd(line, next);
  std::string second = line.substr(next, secondEnd - next);
  // For "END IF", the END/IF entry matches and the match ends after IF. A bare "END" matches no
  // alias and falls through to the catalogue lookup.
  for (const KeywordAlias &alias : kAliases) {
    if (!SameWord(word, alias.first)) continue;
    if (alias.second == nullptr) return {alias.opcode, end};
    if (SameWord(second, alias.second)) return {alias.opcode, secondEnd};
  }
  int opcode = OpcodeByName(word.c_str());
  // With no match, end stays at pos, so the caller consumes nothing.
  return {opcode, opcode < 0 ? pos : end};
}

std::string KeywordReference() {
  std::string out = "| keyword | opcode |\n|---|---|\n";
  // A number whose name looks up to a different number is skipped, so each keyword is listed once,
  // under the opcode it actually selects.
  for (int op = 0; op < kOpcodeLimit; ++op) {
    const char *name = OpcodeName(op);
    if (name == nullptr || OpcodeByName(name) != op) continue;  // reserved numbers
    out += "| `" + std::string(name) + "` | " + std::to_string(op) + " |\n";
  }
  out += "\n| alias | stands for |\n|---|---|\n";
  for (const KeywordAlias &alias : kAliases) {
    std::string spelled = alias.first;
    if (alias.second != nullptr) spelled += std::string(" ") + alias.second;
    out += "| `" + spelled + "` | `" + OpcodeName(alias.opcode) + "` |\n";
  }
  out += "\n| constant | entry | initial value |\n|---|---|---|\n";
  for (int i = 0; i < kConstantCount; ++i) {
    const ConstantInfo &entry = ConstantEntry(i);
    if (entry.name == nullptr) continue;
    char value[16];
    // Values of 16 and above are shown in hex and smaller ones in decimal, e.g. 255 becomes "0xFF"
    // and 15 becomes "15".
    snprintf(value, sizeof value, entry.value >= 16 ? "0x%X" : "%d", static_cast<unsigned>(entry.value));
    out += "| `" + std::string(entry.name) + "` | " + std::to_string(i) + " | " + value + " |\n";
  }
  out += "\n| Windows name | value |\n|---|---|\n";
  size_t count;
  const WindowsName *names = WindowsNames(&count);
  for (size_t i = 0; i < count; ++i) {
    char value[16];
    snprintf(value, sizeof value, names[i].value >= 16 ? "0x%X" : "%u", names[i].value);
    out += "| `" + std::string(names[i].name) + "` | " + value + " |\n";
  }
  return out;
}
