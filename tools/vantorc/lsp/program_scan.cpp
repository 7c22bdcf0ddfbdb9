// Walks the program as the compiler reads it: a line is a statement (keyword first), a label, an
// assignment or a call by name; statements after THEN and ELSE are statements of their own.
// Every word that can name something is reported with the role its place gives it.
#include "tools/vantorc/lsp/program_scan.h"

#include <utility>

#include "interp/constants.h"
#include "interp/opcodes.h"
#include "tools/vantorc/keywords.h"
#include "tools/vantorc/lsp/line_context.h"
#include "tools/vantorc/source_text.h"
#include "tools/vantorc/windows_names.h"

namespace {

using Range = std::pair<size_t, size_t>;  // [first, second) of a line

// The arguments of a statement whose text starts at from, as the engine's parser splits them
// (enclosing parentheses dropped, top-level commas), each trimmed, in line columns.
std::vector<Range> ArgumentRanges(const std::string &text, size_t from, size_t to, int opcode) {
  // Yields nothing when only blanks lie between from and to.
  std::vector<Range> out;
  size_t start = SkipBlanks(text, from);
  if (start >= to) return out;
  std::string raw = text.substr(start, to - start);
  // When parentheses enclose the whole argument text, start steps past "(" and to moves to the
  // column of the final non-blank character, the ")", which the half-open range then leaves out.
  // For "(a, b)" at column 6, that character is at index 5 of raw, so start becomes 7 and to
  // becomes 11.
  if (HasEnclosingParentheses(raw, opcode)) {
    ++start;
    to = start + raw.find_last_not_of(" \t\r\n\v\f") - 1;
  }
  bool quoted = false;
  int parens = 0, brackets = 0;
  size_t itemStart = start;
  // The loop runs one step past the text, to i == to, and treats that step as a comma, so the last
  // item is emitted. A comma splits only outside quotes, parentheses and brackets: `a[1,2], "x,y"`
  // gives two items. A trailing comma gives a final empty item.
  for (size_t i = start; i <= to; ++i) {
    char c = i < to ? text[i] : ',';
    if (c == ',' && (i == to || (!quoted && parens == 0 && brackets == 0))) {
      size_t a = SkipBlanks(text, itemStart), b = i;
      while (b > a && IsBlank(text[b - 1])) --b;
      out.push_back({a, b});
      itemStart = i + 1;
      continue;
    }
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    parens += c == '(' ? 1 : c == ')' ? -1 : 0;
    brackets += c == '[' ? 1 : c == ']' ? -1 : 0;
  }
  return out;
}

// The name a definition or reference starts with: "a[3]:INT" -> a; "$a" is a name at run time.
Range LeadingWord(const std::string &text, Range r) {
  size_t start = SkipBlanks(text, r.first);
  if (start < r.second && text[start] == '#') ++start;
  size_t end = WordEnd(text, start);
  if (end > r.second) end = r.second;
  return {start, end};
}

std::string Slice(const std::string &text, Range r) {
  return text.substr(r.first, r.second - r.first);
}

// Walks the lines once in order. line_ stamps every span it records. openType_ carries over from
// line to line between TYPE and END TYPE, so DEFINEs in between become members.
class ProgramScanner {
 public:
  explicit ProgramScanner(const std::vector<std::string> &lines) : lines_(lines) {}

  ProgramScan Run();

 private:
  void Statement(const std::string &text, size_t at);
  void Plain(const std::string &text, size_t at);
  void IfLine(const std::string &text, size_t from);
  void Arguments(const std::string &text, size_t from, int opcode);
  void Define(const std::string &text, size_t from);
  void Const(const std::string &text, size_t from);
  void For(const std::string &text, size_t from);
  void Declare(const std::string &text, size_t from);
  void Parameters(const std::string &text, Range list, const std::string &routine);
  void Expression(const std::string &text, size_t from, size_t to);
  void Constant(const std::string &text, size_t at, size_t end);
  // The returned reference lives only until the next Name call, since push_back may move the
  // vector. Callers use it at once or go back to scan_.names.back().
  ScannedName &Name(NameKind kind, NameRole role, Range word);
  void Fixed(FixedWord::Kind kind, Range word, int number) {
    scan_.fixedWords.push_back({kind, Span{line_, int(word.first), int(word.second)}, number});
  }

  const std::vector<std::string> &lines_;
  ProgramScan scan_;
  int line_ = 0;
  long openType_ = -1;  // the TYPE whose members are being defined, an index into scan_.names
  int ifDepth_ = 0;     // the one-line IFs the statement being scanned lies in
};

// Lines that are blank or start with ' or ; are skipped whole.
ProgramScan ProgramScanner::Run() {
  for (size_t i = 0; i < lines_.size(); ++i) {
    line_ = static_cast<int>(i);
    const std::string &text = lines_[i];
    size_t at = SkipBlanks(text, 0);
    if (at == text.size() || text[at] == '\'' || text[at] == ';') continue;
    Statement(text, at);
  }
  return std::move(scan_);
}

ScannedName &ProgramScanner::Name(NameKind kind, NameRole role, Range word) {
  ScannedName name;
  name.kind = kind;
  name.role = role;
  name.place = {line_, static_cast<int>(word.first), static_cast<int>(word.second)};
  scan_.names.push_back(std::move(name));
  return scan_.names.back();
}

// A line with no statement keyword goes to Plain. Otherwise the keyword is recorded first, and
// each opcode not handled below has its arguments sorted by KindOfArgument.
void ProgramScanner::Statement(const std::string &text, size_t at) {
  KeywordMatch keyword = MatchStatementKeyword(text, at);
  if (keyword.opcode < 0) return Plain(text, at);
  Fixed(FixedWord::kStatement, {at, keyword.end}, keyword.opcode);
  switch (keyword.opcode) {
    case OP_IF:
      return IfLine(text, keyword.end);
    case OP_DEFINE:
      return Define(text, keyword.end);
    case OP_CONST:
      return Const(text, keyword.end);
    case OP_FOR:
      return For(text, keyword.end);
    case OP_DECLARE:
      return Declare(text, keyword.end);
    case OP_LABEL:
    case OP_SUB: {
      Range word = LeadingWord(text, {keyword.end, text.size()});
      if (word.second > word.first) Name(NameKind::kLabel, NameRole::kDefinition, word);
      return;
    }
    // A TYPE with no name opens nothing. One that never meets END TYPE keeps lastLine -1, which
    // the index treats as open to the end.
    case OP_TYPE: {
      Range word = LeadingWord(text, {keyword.end, text.size()});
      if (word.second == word.first) return;
      Name(NameKind::kRecordType, NameRole::kDefinition, word);
      openType_ = static_cast<long>(scan_.names.size()) - 1;
      return;
    }
    // An END TYPE with no open TYPE only resets the state.
    case OP_ENDTYPE:
      if (openType_ >= 0) scan_.names[openType_].lastLine = line_;
      openType_ = -1;
      return;
    default:
      return Arguments(text, keyword.end, keyword.opcode);
  }
}

// A label, an assignment or a call by name.
void ProgramScanner::Plain(const std::string &text, size_t at) {
  size_t end = WordEnd(text, at);
  if (end > at && end < text.size() && text[end] == ':') {
    Name(NameKind::kLabel, NameRole::kDefinition, {at, end});
    return;
  }
  size_t equals = text.find('=', at);  // the engine takes any "=" for an assignment
  if (equals != std::string::npos) {
    Range target = LeadingWord(text, {at, equals});
    // A target starting with a digit is not recorded as a variable.
    if (target.second > target.first && !(text[target.first] >= '0' && text[target.first] <= '9')) {
      Name(NameKind::kVariable, NameRole::kAssignment, target).origin = "assignment";
    }
    // Scanning from the end of the target includes its subscripts, so "a[i] = 1" records i as a
    // use.
    Expression(text, target.second, text.size());
    return;
  }
  if (end > at) Name(NameKind::kLabel, NameRole::kCall, {at, end});
  Expression(text, end, text.size());
}

// IF test [THEN statement [ELSE statement]]
void ProgramScanner::IfLine(const std::string &text, size_t from) {
  if (ifDepth_ >= kMaxIfNesting) return;  // the compiler refuses the line
  size_t then = FindTopLevelWord(text, "THEN", from);
  Expression(text, from, then == std::string::npos ? text.size() : then);
  if (then == std::string::npos) return;
  size_t after = SkipBlanks(text, then + 4);
  if (after == text.size()) return;
  size_t otherwise = FindTopLevelWord(text, "ELSE", after);
  ++ifDepth_;
  // the statement after THEN ends where ELSE begins
  if (otherwise == std::string::npos) {
    Statement(text, after);
  } else {
    Statement(text.substr(0, otherwise), after);
    size_t elseAt = SkipBlanks(text, otherwise + 4);
    if (elseAt < text.size()) Statement(text, elseAt);
  }
  --ifDepth_;
}

// An argument whose text starts with '$' is not recorded as a name. Label arguments of GOTO and
// JUMP are jumps, those of CALL and CALL_EXTERNAL are calls, and those of any other statement are
// handlers. Text arguments are skipped, and the rest are scanned as expressions.
void ProgramScanner::Arguments(const std::string &text, size_t from, int opcode) {
  std::vector<Range> args = ArgumentRanges(text, from, text.size(), opcode);
  for (size_t i = 0; i < args.size(); ++i) {
    std::string kind = KindOfArgument(opcode, i);
    Range word = LeadingWord(text, args[i]);
    bool named = word.second > word.first && text[args[i].first] != '$';
    if (kind == "label") {
      NameRole role = opcode == OP_GOTO || opcode == OP_JUMP            ? NameRole::kJump
                      : opcode == OP_CALL || opcode == OP_CALL_EXTERNAL ? NameRole::kCall
                                                                        : NameRole::kHandler;
      if (named) Name(NameKind::kLabel, role, word);
    } else if (kind == "type") {
      if (named) Name(NameKind::kRecordType, NameRole::kUse, word);
    } else if (kind != "text") {
      Expression(text, args[i].first, args[i].second);
    }
  }
}

// DEFINE name[dimensions][, name...]:TYPE; inside TYPE ... END TYPE the names are members.
void ProgramScanner::Define(const std::string &text, size_t from) {
  std::vector<Range> args = ArgumentRanges(text, from, text.size(), OP_DEFINE);
  if (args.empty()) return;
  size_t lastColon = FindTopLevel(Slice(text, args.back()), ':');
  std::string type;
  Range typeWord{0, 0};
  if (lastColon != std::string::npos) {
    typeWord = LeadingWord(text, {args.back().first + lastColon + 1, args.back().second});
    type = Slice(text, typeWord);
  }
  for (Range arg : args) {
    Range word = LeadingWord(text, arg);
    if (word.second == word.first) continue;
    size_t colon = FindTopLevel(Slice(text, arg), ':');
    size_t end = colon == std::string::npos ? arg.second : arg.first + colon;
    std::string dimensions = Trim(text.substr(word.second, end - word.second));
    ScannedName &name =
        Name(NameKind::kVariable, openType_ >= 0 ? NameRole::kMember : NameRole::kDefinition, word);
    name.type = type;
    // Text after the name is kept as dimensions only when it begins with '['.
    name.dimensions = dimensions.empty() || dimensions[0] != '[' ? "" : dimensions;
    name.origin = "DEFINE";
    Expression(text, word.second, end);
  }
  if (typeWord.second > typeWord.first) Name(NameKind::kRecordType, NameRole::kUse, typeWord);
}

// CONST name = value[, name = value...]
void ProgramScanner::Const(const std::string &text, size_t from) {
  for (Range arg : ArgumentRanges(text, from, text.size(), OP_CONST)) {
    Range word = LeadingWord(text, arg);
    if (word.second == word.first) continue;
    size_t equals = text.find('=', word.second);
    ScannedName &name = Name(NameKind::kVariable, NameRole::kDefinition, word);
    name.origin = "CONST";
    if (equals < arg.second) name.value = Trim(text.substr(equals + 1, arg.second - equals - 1));
    Expression(text, word.second, arg.second);
  }
}

// FOR counter = start TO end [STEP step]: the counter is an INT the loop makes when needed.
void ProgramScanner::For(const std::string &text, size_t from) {
  Range counter = LeadingWord(text, {from, text.size()});
  if (counter.second > counter.first) {
    ScannedName &name = Name(NameKind::kVariable, NameRole::kDefinition, counter);
    name.type = "INT";
    name.origin = "FOR";
  }
  size_t to = FindTopLevelWord(text, "TO", counter.second);
  size_t step =
      to == std::string::npos ? std::string::npos : FindTopLevelWord(text, "STEP", to + 2);
  Expression(text, counter.second, to == std::string::npos ? text.size() : to);
  if (to == std::string::npos) return;
  Expression(text, to + 2, step == std::string::npos ? text.size() : step);
  if (step != std::string::npos) Expression(text, step + 4, text.size());
}

// DECLARE Name(p:TYPE, ...)  or  DECLARE "library", Name[|Export](p:TYPE, ...)[, TYPE]
void ProgramScanner::Declare(const std::string &text, size_t from) {
  std::vector<Range> args = ArgumentRanges(text, from, text.size(), OP_DECLARE);
  if (args.empty()) return;
  bool external = args.size() >= 2;
  Range routine = args[external ? 1 : 0];
  Range word = LeadingWord(text, routine);
  if (word.second == word.first) return;
  ScannedName &name =
      Name(NameKind::kLabel, external ? NameRole::kDefinition : NameRole::kDeclare, word);
  name.external = external;
  size_t open = text.find('(', word.second);
  size_t close = text.rfind(')', routine.second - 1);
  if (open < routine.second && close != std::string::npos && close > open) {
    for (Range p : ArgumentRanges(text, open + 1, close, OP_DECLARE)) {
      // back() is still the routine's entry, since no Name call has run since it was added.
      scan_.names.back().parameters.push_back(Slice(text, p));
    }
    Parameters(text, {open + 1, close}, Slice(text, word));
  }
  if (external && args.size() >= 3) {
    Range result = LeadingWord(text, args[2]);
    if (result.second > result.first) Name(NameKind::kRecordType, NameRole::kUse, result);
  }
}

// The parameters of a routine are its local variables: "who:STRING", "v[]:INT", "pt:Point".
void ProgramScanner::Parameters(const std::string &text, Range list, const std::string &routine) {
  for (Range p : ArgumentRanges(text, list.first, list.second, OP_DECLARE)) {
    Range word = LeadingWord(text, p);
    if (word.second == word.first) continue;
    size_t colon = text.find(':', word.second);
    ScannedName &name = Name(NameKind::kVariable, NameRole::kDefinition, word);
    name.origin = "parameter of " + routine;
    size_t end = colon < p.second ? colon : p.second;
    name.dimensions = Trim(text.substr(word.second, end - word.second));
    if (colon >= p.second) continue;
    Range type = LeadingWord(text, {colon + 1, p.second});
    scan_.names.back().type = Slice(text, type);
    if (type.second > type.first) Name(NameKind::kRecordType, NameRole::kUse, type);
  }
}

// Words of an expression: KEYWORD( is a function, NAME( a routine call, a constant's name the
// constant, any other name a variable. Members after "." and @constants are no variables.
void ProgramScanner::Expression(const std::string &text, size_t from, size_t to) {
  bool quoted = false;
  for (size_t i = from; i < to && i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted || !IsWordChar(c) || (i > 0 && IsWordChar(text[i - 1]))) continue;
    size_t end = WordEnd(text, i);
    char before = i > 0 ? text[i - 1] : ' ';
    if ((c >= '0' && c <= '9') || before == '.' || before == '@') {
      i = end - 1;
      continue;
    }
    std::string word = text.substr(i, end - i);
    bool call = end < text.size() && text[end] == '(';
    int opcode = call ? OpcodeByName(word.c_str()) : -1;
    if (opcode >= 0) {
      Fixed(FixedWord::kFunction, {i, end}, opcode);
    } else if (call && SameWord(word, "CONSTANT")) {
      Constant(text, i, end);
    } else if (call) {
      Name(NameKind::kLabel, NameRole::kCall, {i, end});
    } else if (ConstantByName(word.c_str()) >= 0) {
      Fixed(FixedWord::kConstant, {i, end}, ConstantByName(word.c_str()));
    } else if (const WindowsName *named = FindWindowsName(word)) {
      size_t count;
      // The number is the entry's offset from the start of the WindowsNames table.
      Fixed(FixedWord::kWindowsName, {i, end}, static_cast<int>(named - WindowsNames(&count)));
    } else {
      Name(NameKind::kVariable, NameRole::kUse, {i, end});
    }
    i = end - 1;
  }
}

// CONSTANT(n) or CONSTANT(name): the entry, when it is one.
void ProgramScanner::Constant(const std::string &text, size_t at, size_t end) {
  size_t close = text.find(')', end);
  if (close == std::string::npos) return;
  std::string inside = Trim(text.substr(end + 1, close - end - 1));
  int entry = -1;
  if (!inside.empty() && inside.size() < 4 &&
      inside.find_first_not_of("0123456789") == std::string::npos) {
    entry = std::stoi(inside);
  } else if (!inside.empty()) {
    entry = ConstantByName(inside.c_str());
  }
  if (entry >= 0 && entry < kConstantCount) Fixed(FixedWord::kConstant, {at, close + 1}, entry);
}

}  // namespace

ProgramScan ScanProgram(const std::vector<std::string> &lines) {
  return ProgramScanner(lines).Run();
}
