// Completion: what may stand where the word being typed is. At a statement's start:
// statements, routines and variables; in an argument of a label: labels; after ":" of a
// definition: types; after "record.": the record's members; elsewhere in an expression:
// variables, functions, constants and routines.
#include <vector>

#include "interp/constants.h"
#include "interp/opcodes.h"
#include "interp/signatures.h"
#include "tools/vantorc/lsp/features.h"
#include "tools/vantorc/lsp/line_context.h"
#include "tools/vantorc/lsp/protocol.h"
#include "tools/vantorc/reference.h"
#include "tools/vantorc/source_text.h"
#include "tools/vantorc/windows_names.h"

namespace {

// Statements written otherwise than as a keyword and its argument list.
const struct {
  // These snippets replace the generated ones for statement items only; function items always use
  // the generated form.
  int opcode;
  const char *snippet;
} kSnippetForms[] = {
    {OP_FOR, "FOR ${1:i} = ${2:1} TO ${3:10}"},
    {OP_IF, "IF ${1:test} THEN"},
    {OP_CONST, "CONST ${1:name} = ${2:value}"},
    {OP_DEFINE, "DEFINE ${1:name}:${2:INT}"},
    {OP_DECLARE, "DECLARE ${1:Name}(${2:parameter}:${3:INT})"},
};

// "NAME ${1:a}, ${2:b}" or, as a function, "NAME(${1:a}, ${2:b})": the arguments a call needs.
std::string Snippet(const std::string &name, const std::vector<std::string> &arguments,
                    bool function) {
  // For example, ("PRINT", {"text"}, false) gives "PRINT ${1:text}". A function with no arguments
  // gives "NAME()", and a statement with none gives just "NAME".
  std::string text = name + (function ? "(" : arguments.empty() ? "" : " ");
  for (size_t i = 0; i < arguments.size(); ++i) {
    text += (i > 0 ? ", ${" : "${") + std::to_string(i + 1) + ":" + arguments[i] + "}";
  }
  return text + (function ? ")" : "");
}

// Only the arguments that are not optional are kept, in signature order, so the snippet holds what
// a call must write.
std::vector<std::string> RequiredArguments(const Signature &s) {
  std::vector<std::string> names;
  for (const ReferenceArgument &a : StatementArguments(s)) {
    if (!a.optional) names.push_back(a.name);
  }
  return names;
}

// The parameter names of a routine: "who:STRING" -> who.
std::vector<std::string> ParameterNames(const ProgramName &routine) {
  std::vector<std::string> names;
  for (const std::string &p : routine.parameters) {
    size_t start = SkipBlanks(p, 0);
    // Only the first word after leading blanks is kept, dropping the ":TYPE" part.
    names.push_back(p.substr(start, WordEnd(p, start) - start));
  }
  return names;
}

Json Item(const std::string &label, int kind, const std::string &detail) {
  Json item = Json::Object();
  item.Set("label", label);
  item.Set("kind", kind);
  // An empty detail is left out. Any other detail is converted from Windows-1252 to UTF-8 first.
  if (!detail.empty()) item.Set("detail", Utf8FromWindows1252(detail));
  return item;
}

Json SnippetItem(const std::string &label, int kind, const std::string &detail,
                 const std::string &snippet) {
  Json item = Item(label, kind, detail);
  item.Set("insertText", snippet);
  // Format 2 is the protocol's snippet format, so the ${n:...} placeholders become tab stops.
  item.Set("insertTextFormat", 2);
  return item;
}

// Every statement as an item, or every function (a statement with a result): made and written
// once, as the table does not change.
std::vector<Json> StatementItems(bool functions) {
  std::vector<Json> items;
  size_t count;
  const Signature *all = Signatures(&count);
  for (size_t i = 0; i < count; ++i) {
    const Signature &s = all[i];
    // In the function list, signatures with an empty result are skipped.
    if (functions && *s.result == '\0') continue;
    std::string snippet = Snippet(s.name, RequiredArguments(s), functions);
    for (const auto &form : kSnippetForms) {
      if (!functions && form.opcode == s.opcode) snippet = form.snippet;
    }
    Json item = SnippetItem(s.name, functions ? kItemFunction : kItemKeyword,
                            functions ? std::string("→ ") + s.result : StatementForm(s), snippet);
    Json data = Json::Object();
    data.Set("opcode", s.opcode);
    item.Set("data", data);
    // Each item is serialized once into a Written value, so every request copies finished text
    // instead of rebuilding it. The opcode in data lets ResolveCompletion find the signature
    // later.
    items.push_back(Json::Written(item.Write()));
  }
  return items;
}

void AddStatements(Json *items, bool functions) {
  // Both lists are built on first use and then reused for every request.
  static const std::vector<Json> statements = StatementItems(false);
  static const std::vector<Json> functionItems = StatementItems(true);
  for (const Json &item : functions ? functionItems : statements) items->Push(item);
}

// Variables become constant or variable items according to their origin. Routines are offered only
// when asFunctions or asStatements is set, as a call snippet of that shape. Plain labels and
// handlers are offered only when neither flag is set.
void AddNames(const ProgramIndex &index, NameKind kind, Json *items, bool asFunctions,
              bool asStatements) {
  for (const ProgramName &name : index.names) {
    if (name.kind != kind) continue;
    if (kind == NameKind::kVariable) {
      items->Push(Item(name.name, name.origin == "CONST" ? kItemConstant : kItemVariable,
                       name.type + name.dimensions));
    } else if (kind == NameKind::kRecordType) {
      items->Push(Item(name.name, kItemStruct, "record type"));
    } else if (name.routine && (asFunctions || asStatements)) {
      // The routine's DECLARE line serves as the detail when one exists.
      std::string detail = name.declareLine >= 0 ? LineText(index, name.declareLine) : "routine";
      items->Push(SnippetItem(name.name, kItemFunction, detail,
                              Snippet(name.name, ParameterNames(name), asFunctions)));
    } else if (!asFunctions && !asStatements) {
      items->Push(Item(name.name, name.handler ? kItemEvent : kItemReference,
                       name.routine ? "routine" : "label"));
    }
  }
}

void AddConstants(Json *items) {
  for (int i = 0; i < kConstantCount; ++i) {
    const ConstantInfo &c = ConstantEntry(i);
    // Unnamed table entries are skipped. CONSTANT(n), added last, still reaches any entry by its
    // number.
    if (c.name != nullptr) items->Push(Item(c.name, kItemConstant, "= " + std::to_string(c.value)));
  }
  size_t count;
  const WindowsName *names = WindowsNames(&count);
  for (size_t i = 0; i < count; ++i) {
    items->Push(Item(names[i].name, kItemConstant, "= " + std::to_string(names[i].value)));
  }
  items->Push(
      SnippetItem("CONSTANT", kItemConstant, "an entry of the constant table", "CONSTANT(${1:n})"));
}

void AddTypes(const ProgramIndex &index, Json *items) {
  for (const std::string &type : BuiltinTypeNames()) items->Push(Item(type, kItemClass, "type"));
  AddNames(index, NameKind::kRecordType, items, false, false);
}

// The record type of what stands before the "." at dot: a variable, an element, a member.
const ProgramName *RecordBefore(const ProgramIndex &index, const std::string &line, size_t dot,
                                int depth = 0) {
  // The name before the dot is found after skipping a trailing subscript. A chain like a.b.c
  // recurses leftward through each record's members. Past depth 16 the lookup gives nothing.
  size_t end = dot;
  if (depth > 16) return nullptr;
  if (end > 0 && line[end - 1] == ']') {  // an element: skip its subscript
    int brackets = 0;
    // Brackets are counted from the right until the matching "[" is reached, leaving end on it.
    // Unbalanced brackets run end down to 0.
    while (end > 0) {
      char c = line[--end];
      brackets += c == ']' ? 1 : c == '[' ? -1 : 0;
      if (brackets == 0) break;
    }
  }
  size_t start = end;
  while (start > 0 && IsWordChar(line[start - 1])) --start;
  if (start == end) return nullptr;
  std::string word = line.substr(start, end - start);
  std::string type;
  // A preceding dot means the word is a member: its type comes from the outer record. If members
  // repeat, the last match wins.
  if (start > 0 && line[start - 1] == '.') {
    const ProgramName *outer = RecordBefore(index, line, start - 1, depth + 1);
    if (outer == nullptr) return nullptr;
    for (const RecordMember &m : outer->members) {
      if (FoldedName(m.name) == FoldedName(word)) type = m.type;
    }
  } else if (const ProgramName *variable = index.Find(NameKind::kVariable, word)) {
    type = variable->type;
  }
  // Only a type that names a record type of the program gives a record.
  return type.empty() ? nullptr : index.Find(NameKind::kRecordType, type);
}

void AddMembers(const ProgramName &record, Json *items) {
  for (const RecordMember &m : record.members)
    items->Push(Item(m.name, kItemField, m.type + m.dimensions));
}

void AddExpressionItems(const ProgramIndex &index, Json *items) {
  AddNames(index, NameKind::kVariable, items, false, false);
  AddStatements(items, true);
  AddConstants(items);
  AddNames(index, NameKind::kLabel, items, true, false);
}

void FillItems(const ProgramIndex &index, const std::string &line, size_t word, Json *items) {
  // After a dot, the only offers are members. An unresolved record gives an empty list rather than
  // general names.
  if (word > 0 && line[word - 1] == '.') {
    if (const ProgramName *record = RecordBefore(index, line, word - 1)) AddMembers(*record, items);
    return;
  }
  // After "@", nothing is offered.
  if (word > 0 && line[word - 1] == '@') return;  // the program's own constants, made at run time
  StatementPlace statement = StatementAround(line, word);
  // A word at or before the statement's start is in keyword position: statements, routines as
  // statements, and variables.
  if (word <= statement.start) {
    AddStatements(items, false);
    AddNames(index, NameKind::kLabel, items, false, true);
    AddNames(index, NameKind::kVariable, items, false, false);
    return;
  }
  size_t before = word;
  while (before > 0 && IsBlank(line[before - 1])) --before;
  if ((statement.opcode == OP_DEFINE || statement.opcode == OP_DECLARE) && before > 0 &&
      line[before - 1] == ':') {
    return AddTypes(index, items);
  }
  // Inside a call's parentheses, or in a line that is not a statement, any expression may stand.
  if (InnermostCall(line, statement.start, word).found || statement.opcode < 0) {
    return AddExpressionItems(index, items);
  }
  std::string kind = KindOfArgument(statement.opcode, ArgumentIndex(line, statement, word));
  if (kind == "label") return AddNames(index, NameKind::kLabel, items, false, false);
  if (kind == "type") return AddTypes(index, items);
  if (kind == "text") return;  // a name being made
  // Argument kinds other than label, type and text take expression items.
  AddExpressionItems(index, items);
}

}  // namespace

Json Completion(const ProgramIndex &index, int line, int column) {
  Json items = Json::Array();
  // Negative positions give an empty list.
  if (line < 0 || column < 0) return items;
  // the line after the last line end is the editor's too, empty
  static const std::string empty;
  // A line past the last stored line reads as empty, and the column is clamped to the line's
  // length.
  const std::string &text = line < static_cast<int>(index.lines.size()) ? index.lines[line] : empty;
  size_t at = static_cast<size_t>(column) < text.size() ? column : text.size();
  if (InTextOrComment(text, at)) return items;
  size_t word = at;
  while (word > 0 && IsWordChar(text[word - 1])) --word;
  FillItems(index, text, word, &items);
  return items;
}

Json ResolveCompletion(const Json &item) {
  Json resolved = item;
  const Json &opcode = item["data"]["opcode"];
  // Only statement and function items carry data.opcode. Other items come back unchanged.
  const Signature *s = opcode.IsNumber() ? FindSignature(opcode.Int(-1)) : nullptr;
  if (s != nullptr)
    resolved.Set("documentation", MarkdownJson(StatementEntry(*s, ErrorStyle::kMeanings)));
  return resolved;
}
