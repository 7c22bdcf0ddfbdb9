// Signature help: the statement, function or routine whose arguments are being typed, with the
// argument the cursor is in.
#include <vector>

#include "interp/opcodes.h"
#include "interp/signatures.h"
#include "tools/vantorc/lsp/features.h"
#include "tools/vantorc/lsp/line_context.h"
#include "tools/vantorc/lsp/protocol.h"
#include "tools/vantorc/reference.h"
#include "tools/vantorc/source_text.h"

namespace {

// A label "NAME a, b[, c]" or "NAME(a, b)" with each parameter's columns in it.
class SignatureLabel {
 public:
  // The function form opens with a parenthesis and the statement form with a space, so "LEN"
  // starts as "LEN(" and "PRINT" as "PRINT ".
  SignatureLabel(const std::string &name, bool function)
      : text_(name + (function ? "(" : " ")), function_(function) {}

  // Every parameter after the first is preceded by ", ". An optional one opens a bracket before
  // its separator and counts it in closing_ so Information can close it. "a" then optional "b"
  // then optional "c" gives "NAME a[, b[, c". Each parameter's label is the pair of byte offsets
  // of its text within the label built so far.
  void Add(const std::string &parameter, bool optional) {
    std::string separator = parameters_.Size() == 0 ? "" : ", ";
    if (optional) {
      text_ += "[" + separator;
      separator.clear();
      ++closing_;
    } else {
      text_ += separator;
    }
    Json columns = Json::Array();
    columns.Push(static_cast<int>(text_.size()));
    text_ += Utf8FromWindows1252(parameter);
    columns.Push(static_cast<int>(text_.size()));
    Json item = Json::Object();
    item.Set("label", columns);
    parameters_.Push(item);
  }

  // A statement with no parameters still ends with the constructor's space, as in "CLS ", so
  // trailing spaces are trimmed. This trim leaves every parameter's offsets valid because they all
  // lie before it.
  Json Information(const std::string &result, const std::string &documentation) {
    std::string label = text_ + std::string(closing_, ']') + (function_ ? ")" : "");
    if (!result.empty()) label += " → " + result;
    while (!label.empty() && label.back() == ' ') label.pop_back();
    Json signature = Json::Object();
    signature.Set("label", label);
    if (!documentation.empty()) signature.Set("documentation", MarkdownJson(documentation));
    signature.Set("parameters", parameters_);
    return signature;
  }

 private:
  std::string text_;
  bool function_;
  int closing_ = 0;
  Json parameters_ = Json::Array();
};

// When the last argument repeats, a cursor past the listed parameters keeps the last one
// highlighted: with 2 parameters and the cursor in argument 4, the active parameter becomes 1.
Json Help(Json signature, int active, int parameterCount, bool repeats) {
  if (repeats && parameterCount > 0 && active >= parameterCount) active = parameterCount - 1;
  Json help = Json::Object();
  Json signatures = Json::Array();
  signatures.Push(std::move(signature));
  help.Set("signatures", signatures);
  help.Set("activeSignature", 0);
  help.Set("activeParameter", active);
  return help;
}

// A repeating argument is shown as "name, ...". The result is shown only in the function form. The
// hover text is the description followed by the example in a vantor code block.
Json StatementHelp(const Signature &s, bool function, int active) {
  SignatureLabel label(s.name, function);
  std::vector<ReferenceArgument> args = StatementArguments(s);
  for (const ReferenceArgument &a : args)
    label.Add(a.name + (a.repeats ? ", ..." : ""), a.optional);
  std::string documentation = std::string(s.description) + "\n\n```vantor\n" + s.example + "\n```";
  return Help(label.Information(function ? s.result : "", documentation), active,
              static_cast<int>(args.size()), !args.empty() && args.back().repeats);
}

// A routine's parameters are all shown as required and trimmed of blanks. Its documentation is its
// declaring line when declareLine is set, and empty when it is negative.
Json RoutineHelp(const ProgramIndex &index, const ProgramName &routine, bool function, int active) {
  SignatureLabel label(routine.name, function);
  for (const std::string &p : routine.parameters) label.Add(Trim(p), false);
  std::string documentation = routine.declareLine >= 0
                                  ? "```vantor\n" + LineText(index, routine.declareLine) + "\n```"
                                  : "";
  return Help(label.Information("", documentation), active,
              static_cast<int>(routine.parameters.size()), false);
}

// FOR counter = start TO end STEP step: the part the cursor is in.
int ForPart(const std::string &line, size_t from, size_t column) {
  // Only the text before the cursor is searched, starting at the arguments so the FOR keyword
  // itself is skipped. The checks run from the last part back: STEP gives 3, TO gives 2, "=" gives
  // 1, and otherwise the cursor is in the counter, 0.
  std::string head = line.substr(0, column);
  if (FindTopLevelWord(head, "STEP", from) != std::string::npos) return 3;
  if (FindTopLevelWord(head, "TO", from) != std::string::npos) return 2;
  return FindTopLevel(head, '=', from) != std::string::npos ? 1 : 0;
}

}  // namespace

// A line outside the index or a negative column gives a null result. A column past the line's end
// is clamped to the end.
Json SignatureHelp(const ProgramIndex &index, int line, int column) {
  if (line < 0 || line >= static_cast<int>(index.lines.size()) || column < 0) return Json();
  const std::string &text = index.lines[line];
  size_t at = static_cast<size_t>(column) < text.size() ? column : text.size();
  if (InTextOrComment(text, at)) return Json();
  StatementPlace statement = StatementAround(text, at);
  if (at < statement.arguments) return Json();  // in the keyword or name itself
  // An open call inside the arguments comes before the statement: in "PRINT LEN(s" help is for
  // LEN, with the call's own argument index.
  OpenCall call = InnermostCall(text, statement.arguments, at);
  if (call.found) {
    // A built-in is looked up before a routine label. A name that is neither gives no help and
    // does not fall back to the enclosing statement.
    int opcode = OpcodeByName(call.name.c_str());
    const Signature *s = opcode >= 0 ? FindSignature(opcode) : nullptr;
    if (s != nullptr) return StatementHelp(*s, true, call.argument);
    const ProgramName *routine = index.Find(NameKind::kLabel, call.name);
    if (routine != nullptr && routine->routine)
      return RoutineHelp(index, *routine, true, call.argument);
    return Json();
  }
  // FOR's parts are not separated by commas, so ForPart picks the active part instead of
  // ArgumentIndex.
  if (statement.opcode == OP_FOR)
    return StatementHelp(*FindSignature(OP_FOR), false, ForPart(text, statement.arguments, at));
  if (statement.opcode >= 0) {
    const Signature *s = FindSignature(statement.opcode);
    return s == nullptr ? Json() : StatementHelp(*s, false, ArgumentIndex(text, statement, at));
  }
  // a call by name: "Greet "world", 2"
  std::string name = text.substr(statement.start, statement.arguments - statement.start);
  const ProgramName *routine = name.empty() ? nullptr : index.Find(NameKind::kLabel, name);
  // Help appears only once the cursor is past the end of the name. A name that is not a routine
  // label gives nothing.
  if (routine == nullptr || !routine->routine || at <= statement.arguments) return Json();
  return RoutineHelp(index, *routine, false, ArgumentIndex(text, statement, at));
}
