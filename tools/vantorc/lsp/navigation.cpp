// Going to a name's definition, finding its uses, the outline of the program, and renaming.
#include <algorithm>

#include "interp/constants.h"
#include "interp/opcodes.h"
#include "tools/vantorc/keywords.h"
#include "tools/vantorc/lsp/features.h"
#include "tools/vantorc/lsp/protocol.h"
#include "tools/vantorc/source_text.h"
#include "tools/vantorc/windows_names.h"

namespace {

Json Locations(const std::string &uri, const std::vector<Span> &places) {
  Json out = Json::Array();
  for (const Span &s : places) out.Push(LocationJson(uri, s));
  return out;
}

const ProgramName *NameAt(const ProgramIndex &index, int line, int column) {
  const ProgramIndex::Occurrence *found = index.OccurrenceAt(line, column);
  // An occurrence's name field indexes index.names.
  return found == nullptr ? nullptr : &index.names[found->name];
}

bool IsDefinition(const ProgramName &name, const Span &place) {
  for (const Span &d : name.definitions) {
    // Only the line and the start are compared, not the end.
    if (d.line == place.line && d.start == place.start) return true;
  }
  return false;
}

Json Symbol(const std::string &name, const std::string &detail, int kind, Span range,
            Span selection) {
  Json symbol = Json::Object();
  symbol.Set("name", name);
  // The detail member is left out when it is empty.
  if (!detail.empty()) symbol.Set("detail", detail);
  symbol.Set("kind", kind);
  symbol.Set("range", RangeJson(range));
  symbol.Set("selectionRange", RangeJson(selection));
  return symbol;
}

// From the start of the definition's line to the end of its block's last line.
Json BlockRange(const ProgramIndex &index, const Span &first, int lastLine) {
  int last = std::max(first.line, std::min(lastLine, static_cast<int>(index.lines.size()) - 1));
  Json range = RangeJson(Span{first.line, 0, 0});
  Json end = Json::Object();
  end.Set("line", last);
  // The range ends at the end of that line's text.
  end.Set("character", static_cast<int>(index.lines[last].size()));
  range.Set("end", end);
  return range;
}

Json LabelSymbol(const ProgramIndex &index, const ProgramName &label, const Span &at) {
  // handler takes precedence over routine, and routine over a plain label.
  int kind = label.handler ? kSymbolEvent : label.routine ? kSymbolFunction : kSymbolKey;
  std::string detail = label.handler ? "handler" : label.routine ? "routine" : "label";
  Json symbol = Symbol(label.name, detail, kind, at, at);
  symbol.Set("range", BlockRange(index, at, label.lastLine));
  return symbol;
}

Json RecordSymbol(const ProgramIndex &index, const ProgramName &record) {
  // A record type's outline uses its first definition only.
  const Span &at = record.definitions.front();
  Json symbol = Symbol(record.name, "record type", kSymbolStruct, at, at);
  symbol.Set("range", BlockRange(index, at, record.lastLine));
  Json children = Json::Array();
  for (const RecordMember &m : record.members) {
    children.Push(Symbol(m.name, m.type + m.dimensions, kSymbolField, m.place, m.place));
  }
  symbol.Set("children", children);
  return symbol;
}

// Words the compiler reads as something other than a name wherever they stand.
bool IsReservedWord(const std::string &word) {
  static const char *const kWords[] = {"THEN", "ELSE", "TO", "STEP", "CONSTANT"};
  for (const char *w : kWords) {
    if (SameWord(word, w)) return true;
  }
  size_t count;
  const KeywordAlias *aliases = KeywordAliases(&count);
  for (size_t i = 0; i < count; ++i) {
    if (SameWord(word, aliases[i].first)) return true;
  }
  for (const std::string &type : BuiltinTypeNames()) {
    if (SameWord(word, type.c_str())) return true;
  }
  // Besides fixed words, this also refuses keyword aliases, built-in type names, opcode names and
  // any name TakenName knows.
  return OpcodeByName(word.c_str()) >= 0 || TakenName(word) != nullptr;
}

constexpr size_t kMaxNameLength = 30;  // the engine keeps that much of a name

// Why newName cannot replace name's spelling, or "" when it can.
std::string RefusedName(const ProgramIndex &index, const ProgramName &name,
                        const std::string &newName) {
  // A name is nonempty, made only of word characters, and does not start with a digit.
  bool word = !newName.empty() && WordEnd(newName, 0) == newName.size() &&
              !(newName[0] >= '0' && newName[0] <= '9');
  if (!word)
    return "'" + newName +
           "' is no name: a name is letters, digits and _, not starting with a digit";
  if (newName.size() > kMaxNameLength) return "'" + newName + "' is longer than 30 characters";
  if (IsReservedWord(newName)) return "'" + newName + "' is a word of the language";
  // Checked before the collision test, so a name may be respelled as itself folded (a change of
  // case, say) without being found as its own rival. The word and length checks still apply first.
  if (FoldedName(newName) == FoldedName(name.name)) return "";
  static const struct {
    NameKind kind;
    const char *what;
  } kKinds[] = {{NameKind::kLabel, "a label"},
                {NameKind::kVariable, "a variable"},
                {NameKind::kRecordType, "a record type"}};
  // A collision is checked against labels, variables and record types, whatever kind the renamed
  // name is.
  for (const auto &k : kKinds) {
    if (index.Find(k.kind, newName) != nullptr)
      return "'" + newName + "' is already the name of " + k.what;
  }
  return "";
}

}  // namespace

Json Definition(const ProgramIndex &index, const std::string &uri, int line, int column) {
  const ProgramName *name = NameAt(index, line, column);
  // Every definition is given, and null when no name lies at the place.
  return name == nullptr ? Json() : Locations(uri, name->definitions);
}

Json References(const ProgramIndex &index, const std::string &uri, int line, int column,
                bool withDefinitions) {
  const ProgramName *name = NameAt(index, line, column);
  if (name == nullptr) return Json();
  std::vector<Span> places;
  for (const Span &use : name->uses) {
    // A name's uses include its definitions, which are kept only when the client asks for them.
    if (withDefinitions || !IsDefinition(*name, use)) places.push_back(use);
  }
  return Locations(uri, places);
}

Json DocumentSymbols(const ProgramIndex &index) {
  std::vector<std::pair<Span, Json>> symbols;
  for (const ProgramName &name : index.names) {
    // Names that are only used, never defined, get no symbol. Variables get no symbol at all, and
    // library labels are skipped.
    if (name.definitions.empty()) continue;
    if (name.kind == NameKind::kRecordType) {
      symbols.push_back({name.definitions.front(), RecordSymbol(index, name)});
    } else if (name.kind == NameKind::kLabel && !name.external) {
      // Each definition of a label becomes a symbol of its own.
      for (const Span &at : name.definitions) symbols.push_back({at, LabelSymbol(index, name, at)});
    }
  }
  // Sorted by line only. The stable sort keeps the names' order for symbols on the same line.
  std::stable_sort(symbols.begin(), symbols.end(),
                   [](const std::pair<Span, Json> &a, const std::pair<Span, Json> &b) {
                     return a.first.line < b.first.line;
                   });
  Json out = Json::Array();
  for (auto &s : symbols) out.Push(std::move(s.second));
  return out;
}

Json PrepareRename(const ProgramIndex &index, int line, int column) {
  const ProgramIndex::Occurrence *found = index.OccurrenceAt(line, column);
  // A null result here tells the client that nothing at this place can be renamed, including
  // library routines.
  if (found == nullptr || index.names[found->name].external) return Json();
  return RangeJson(found->place);
}

bool Rename(const ProgramIndex &index, const std::string &uri, int line, int column,
            const std::string &newName, Json *edit, std::string *error) {
  const ProgramName *name = NameAt(index, line, column);
  if (name == nullptr) {
    *error =
        "nothing here can be renamed: place the cursor on a variable, label, routine or record "
        "type";
    return false;
  }
  if (name->external) {
    *error = "'" + name->name + "' is a library routine: its name is the library's";
    return false;
  }
  *error = RefusedName(index, *name, newName);
  // Refusal is the empty check: RefusedName gives "" when newName may be used.
  if (!error->empty()) return false;
  Json edits = Json::Array();
  // One edit per use. The uses include the definitions, so the defining spellings change too.
  for (const Span &use : name->uses) {
    Json change = Json::Object();
    change.Set("range", RangeJson(use));
    change.Set("newText", newName);
    edits.Push(change);
  }
  Json changes = Json::Object();
  // The edits are keyed by this document's uri only.
  changes.Set(uri, edits);
  *edit = Json::Object();
  edit->Set("changes", changes);
  return true;
}
