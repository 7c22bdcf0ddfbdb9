// What the compiler can tell about a program that compiles but will fail when it runs: wrong
// argument counts, jumps and calls to labels the program does not define, words that are
// neither statements, routines nor variables, block statements without their partner. The
// program is compiled as before; these are warnings.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "interp/opcodes.h"
#include "interp/signatures.h"
#include "tools/vantorc/compiler.h"
#include "tools/vantorc/keywords.h"
#include "tools/vantorc/nearest_name.h"
#include "tools/vantorc/reachability.h"
#include "tools/vantorc/source_lines.h"
#include "tools/vantorc/source_text.h"
#include "tools/vantorc/text_among_numbers.h"

namespace {

// The statements' names, for a misspelt one: PRNT -> PRINT.
const NameSpellings &StatementNames() {
  // Built once, on the first call, from every opcode below kHandlerCount that has a name; OP_NOP
  // is left out of the suggestions.
  static const NameSpellings names = [] {
    NameSpellings all;
    for (int op = 0; op < kHandlerCount; ++op) {
      const char *name = OpcodeName(op);
      if (name != nullptr && op != OP_NOP) AddName(&all, name);
    }
    return all;
  }();
  return names;
}

// The name a definition or reference starts with, as written: "a[3]:INT" -> "a".
std::string LeadingName(const std::string &text) {
  // Blanks, then any run of '#' and '$' signs, are skipped before the word is taken: "  #count =
  // 1" gives "count". When no word starts there, the result is empty.
  size_t start = SkipBlanks(text, 0);
  while (start < text.size() && (text[start] == '#' || text[start] == '$')) ++start;
  return text.substr(start, WordEnd(text, start) - start);
}

// Block statements and their partners.
struct Block {
  int opener;
  int closer;
  const char *openName;
  const char *closeName;
};
// Blocks() walks this table in order. Since FOR comes first, the NEXT-counter check there only
// ever compares against a FOR on top of the stack.
const Block kBlocks[] = {
    {OP_FOR, OP_NEXT, "FOR", "NEXT"},   {OP_WHILE, OP_WEND, "WHILE", "WEND"},
    {OP_IF, OP_END_IF, "IF", "END IF"}, {OP_SELECT, OP_END_SELECT, "SELECT", "END SELECT"},
    {OP_DO, OP_UNTIL, "DO", "UNTIL"},
};

// An opener waiting on the stack. column is zero-based, as Warn expects.
struct OpenBlock {
  const Block *block;
  int line;
  int column;
  std::string counter;  // FOR: the loop's variable, as written
};

// Works in two passes. CollectNames gathers the labels, library routines and variables of the
// whole program first, so a jump or call to a name defined further down is found. Check then walks
// the lines one by one and keeps a stack of open blocks. lines_ is held by reference, so the
// vector must outlive the checker.
class ProgramChecker {
 public:
  explicit ProgramChecker(const std::vector<std::string> &lines) : lines_(lines) {}

  std::vector<CompileError> Check();

 private:
  void CollectNames();
  void CollectStatementNames(int opcode, const std::string &raw);
  void CheckLine(int line, const std::string &text, size_t at);
  void CheckRemark(int line, const std::string &text, size_t at);
  void CheckStatement(int line, const std::string &text, size_t at, bool wholeLine);
  void CheckPlain(int line, const std::string &text, size_t at);
  void CheckCalls(int line, const std::string &text, size_t from, size_t to);
  void CheckCount(int line, int column, int opcode, size_t count);
  void CheckDeclaredName(int line, const std::string &text, size_t from,
                         const std::vector<std::string> &args);
  void CheckTarget(int line, int column, const std::string &name, bool orRoutine);
  void CheckDeclareRuns(int line, size_t column, const std::string &routine);
  void Blocks(int line, int column, int opcode, const std::string &counter);
  // Offsets are zero-based and columns one-based: an offset of 4 is reported as column 5.
  void Warn(int line, size_t offset, const std::string &message) {
    warnings_.push_back({line, static_cast<int>(offset + 1), message});
  }
  bool IsRoutine(const std::string &name) const {
    return HasName(labels_, name) || HasName(externals_, name);
  }
  // labels_ holds SUB names too, so this is every name a CALL may reach.
  NameSpellings Routines() const {
    NameSpellings all = labels_;
    all.insert(externals_.begin(), externals_.end());
    return all;
  }
  // Everything a plain word could be, used only for spelling suggestions.
  NameSpellings Known() const {
    NameSpellings all = Routines();
    all.insert(variables_.begin(), variables_.end());
    all.insert(StatementNames().begin(), StatementNames().end());
    return all;
  }

  const std::vector<std::string> &lines_;
  NameSpellings labels_, externals_, variables_;
  // An entry is erased once its warning is given, so each routine is reported at most once.
  std::map<std::string, int> unreachedDeclares_;  // routine (upper case) -> its DECLARE's line
  std::vector<OpenBlock> open_;
  std::vector<CompileError> warnings_;
  // CheckStatement skips an IF nested deeper than kMaxIfNesting.
  int ifDepth_ = 0;  // the one-line IFs the statement being checked lies in
};

// For each line: a statement keyword yields that statement's names; otherwise a word followed
// directly by ':' is a label, and a '=' outside strings and brackets makes the name before it a
// variable. For example, "a[3] = 1" adds "a".
void ProgramChecker::CollectNames() {
  for (const std::string &line : lines_) {
    size_t at = SkipBlanks(line, 0);
    KeywordMatch keyword = MatchStatementKeyword(line, at);
    // A statement line is never also read as a label or an assignment.
    if (keyword.opcode >= 0) {
      CollectStatementNames(keyword.opcode, line.substr(keyword.end));
      continue;
    }
    size_t end = WordEnd(line, at);
    if (end > at && end < line.size() && line[end] == ':')
      AddName(&labels_, LeadingName(line.substr(at)));
    size_t equals = FindTopLevel(line, '=');
    if (equals != std::string::npos)
      AddName(&variables_, LeadingName(line.substr(at, equals - at)));
  }
}

void ProgramChecker::CollectStatementNames(int opcode, const std::string &raw) {
  std::vector<std::string> args = SplitArguments(raw, opcode);
  switch (opcode) {
    case OP_LABEL:
    case OP_SUB:
      if (!args.empty()) AddName(&labels_, LeadingName(args[0]));
      break;
    case OP_DEFINE:
    case OP_CONST:
    case OP_FREE_VAR:
      for (const std::string &a : args) AddName(&variables_, LeadingName(a));
      break;
    // The loop variable is taken from the raw text, not from the split arguments: "i = 1 TO 10"
    // gives "i".
    case OP_FOR:
      AddName(&variables_, LeadingName(raw));
      break;
    case OP_DECLARE: {
      // DECLARE "lib", Name|Export(params), TYPE declares a routine; its parameters and those of
      // DECLARE Name(params) are variables of the routine
      std::string routine = args.size() >= 2 ? args[1] : args.empty() ? "" : args[0];
      if (args.size() >= 2) AddName(&externals_, LeadingName(routine));
      size_t open = routine.find('(');
      if (open == std::string::npos) break;
      size_t close = routine.rfind(')');
      std::string params = routine.substr(
          open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
      for (const std::string &p : SplitArguments(params, OP_DECLARE))
        AddName(&variables_, LeadingName(p));
      break;
    }
    default:
      break;
  }
}

// Names are collected before any line is checked. The reachability warnings start the list. Empty
// lines and lines that begin with ' or ; are skipped, and line numbers are one-based.
std::vector<CompileError> ProgramChecker::Check() {
  CollectNames();
  Reachability reach = CheckReachability(lines_);
  warnings_ = reach.warnings;
  unreachedDeclares_ = reach.unreachedDeclares;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::string &text = lines_[i];
    size_t at = SkipBlanks(text, 0);
    if (at == text.size() || text[at] == '\'' || text[at] == ';') continue;
    CheckLine(static_cast<int>(i + 1), text, at);
    CheckRemark(static_cast<int>(i + 1), text, at);
  }
  // Openers still on the stack after the last line never met their closer.
  for (const OpenBlock &b : open_) {
    Warn(b.line, b.column, std::string(b.block->openName) + " without " + b.block->closeName);
  }
  // Sorted by line only, and stably: warnings of one line keep the order in which they were added,
  // reachability's first.
  std::stable_sort(warnings_.begin(), warnings_.end(),
                   [](const CompileError &a, const CompileError &b) { return a.line < b.line; });
  return warnings_;
}

// A comment stands on a line of its own: after a statement, ' and what follows are read as
// part of it, and may fail when the line runs.
void ProgramChecker::CheckRemark(int line, const std::string &text, size_t at) {
  // On a label's line, CheckPlain reports whatever follows the label. Otherwise each '"' toggles
  // quoting, so the ' in PRINT "it's" is passed over and only the first unquoted ' is reported.
  size_t word = WordEnd(text, at);
  if (word > at && word < text.size() && text[word] == ':') return;  // a label's line ends there
  bool quoted = false;
  for (size_t i = at; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (text[i] == '\'' && !quoted) {
      Warn(line, static_cast<int>(i),
           "a comment must stand on a line of its own: this ' and what follows are read as part "
           "of the statement");
      return;
    }
  }
}

// Also used for the branches after THEN and ELSE of a one-line IF, with at pointing into the same
// line.
void ProgramChecker::CheckLine(int line, const std::string &text, size_t at) {
  if (MatchStatementKeyword(text, at).opcode >= 0) {
    CheckStatement(line, text, at, true);
  } else {
    CheckPlain(line, text, at);
  }
}

void ProgramChecker::CheckStatement(int line, const std::string &text, size_t at, bool wholeLine) {
  KeywordMatch keyword = MatchStatementKeyword(text, at);
  int opcode = keyword.opcode;
  if (opcode == OP_IF) {
    if (ifDepth_ >= kMaxIfNesting) return;  // the compiler refuses the line
    size_t then = FindTopLevelWord(text, "THEN", keyword.end);
    // The +4 skips the letters of THEN. In "IF a > 1 THEN GOTO done", the condition is checked
    // between IF and THEN, and after lands on "GOTO". Nothing after THEN means a block IF.
    size_t after = then == std::string::npos ? text.size() : SkipBlanks(text, then + 4);
    CheckCalls(line, text, keyword.end, then == std::string::npos ? text.size() : then);
    if (after == text.size()) {  // a block IF
      if (wholeLine) Blocks(line, static_cast<int>(at), opcode, "");
      return;
    }
    size_t otherwise = FindTopLevelWord(text, "ELSE", after);
    // In "IF a THEN x = 1 ELSE x = 2", the THEN branch is checked on the text cut at ELSE so it
    // cannot take in "x = 2". The ELSE branch is checked on the full text from the first word
    // after ELSE.
    std::string head = otherwise == std::string::npos ? text : text.substr(0, otherwise);
    // Raised around both branches so that an IF inside them sees how deep it lies.
    ++ifDepth_;
    CheckLine(line, head, after);
    if (otherwise != std::string::npos) {
      size_t elseAt = SkipBlanks(text, otherwise + 4);
      if (elseAt < text.size()) CheckLine(line, text, elseAt);
    }
    --ifDepth_;
    return;
  }
  std::string raw = text.substr(keyword.end);
  std::vector<std::string> args = SplitArguments(raw, opcode);
  // The counter passed to Blocks is the first word of the raw text: "NEXT i" gives "i", and it is
  // empty when there are no arguments.
  if (wholeLine) Blocks(line, static_cast<int>(at), opcode, args.empty() ? "" : LeadingName(raw));
  if (opcode == OP_FOR) {
    // FOR v = a TO b [STEP s] counts as the compiler writes it
    size_t count = FindTopLevelWord(raw, "STEP") == std::string::npos ? 3 : 4;
    CheckCalls(line, text, keyword.end, text.size());
    CheckCount(line, static_cast<int>(at), opcode, count);
    return;
  }
  if (opcode == OP_DECLARE) CheckDeclaredName(line, text, keyword.end, args);
  // DECLARE, DEFINE and TYPE are neither counted nor scanned for calls.
  if (opcode == OP_DECLARE || opcode == OP_DEFINE || opcode == OP_TYPE) return;
  // CASE is not counted; more than one value gets the warning below instead.
  if (opcode != OP_CASE) CheckCount(line, static_cast<int>(at), opcode, args.size());
  if (opcode == OP_CASE && args.size() > 1) {
    Warn(line, static_cast<int>(at),
         "CASE takes one value, and this one matches whatever the subject is: write one CASE "
         "line for each value, one after the other");
  }
  // The column of the first argument, where GOTO and CALL warnings point.
  size_t argsAt = SkipBlanks(text, keyword.end);
  if ((opcode == OP_GOTO || opcode == OP_JUMP) && args.size() == 1) {
    CheckTarget(line, static_cast<int>(argsAt), LeadingName(args[0]), false);
  } else if (opcode == OP_CALL && !args.empty()) {
    CheckTarget(line, static_cast<int>(argsAt), LeadingName(args[0]), true);
    CheckDeclareRuns(line, argsAt, LeadingName(args[0]));
  }
  CheckCalls(line, text, keyword.end, text.size());
}

// The line itself is read at column: a '$' there, as in GOTO $target, means the target is computed
// at run time. A CALL may also reach a library routine; a GOTO or JUMP may reach only labels.
void ProgramChecker::CheckTarget(int line, int column, const std::string &name, bool orRoutine) {
  size_t start = SkipBlanks(lines_[line - 1], column);
  if (start < lines_[line - 1].size() && lines_[line - 1][start] == '$')
    return;  // a name at run time
  if (name.empty() || HasName(labels_, name) || (orRoutine && HasName(externals_, name))) return;
  Warn(line, column,
       std::string(orRoutine ? "CALL" : "GOTO") + " to '" + name +
           "', a label the program does not define" +
           DidYouMean(name, orRoutine ? Routines() : labels_));
}

// A routine named like a statement is never called: NAME( in an expression is the statement.
// A library routine keeps its exported name after "|" under a name of the program's own.
void ProgramChecker::CheckDeclaredName(int line, const std::string &text, size_t from,
                                       const std::vector<std::string> &args) {
  // The name is the word before '(' or '|'. Only a name that is a statement's spelling is
  // reported. In the library form, the name is searched for after the first top-level comma; a
  // plain substring search that misses falls back to from. For DECLARE "lib", NAME(n), INT the
  // advice reads "lib", MyNAME|NAME(n).
  if (args.empty()) return;
  bool external = args.size() >= 2;
  const std::string &routine = external ? args[1] : args[0];
  size_t start = SkipBlanks(routine, 0);
  std::string name = routine.substr(start, WordEnd(routine, start) - start);
  int opcode = name.empty() ? -1 : OpcodeByName(name.c_str());
  if (opcode < 0) return;
  size_t after = external ? FindTopLevel(text, ',', from) : from;
  size_t column = text.find(name, after == std::string::npos ? from : after);
  std::string advice =
      external ? "declare it under a name of your own with the exported name after \"|\": " +
                     Trim(args[0]) + ", My" + name + "|" + Trim(routine.substr(start))
               : "give the routine another name";
  Warn(line, column == std::string::npos ? from : column,
       "'" + name + "' is the spelling of the statement " + OpcodeName(opcode) +
           ", which its calls would run; " + advice);
}

// A call of a routine whose DECLARE never runs finds no parameters: their names are undefined.
// Said once for each such routine, at its first call.
void ProgramChecker::CheckDeclareRuns(int line, size_t column, const std::string &routine) {
  std::string key = routine;
  // Upper-cased to match the keys of unreachedDeclares_.
  for (char &c : key) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  auto found = unreachedDeclares_.find(key);
  if (found == unreachedDeclares_.end()) return;
  Warn(line, column,
       "call of '" + routine + "', whose DECLARE on line " + std::to_string(found->second) +
           " no path runs: the routine will have no parameters");
  unreachedDeclares_.erase(found);
}

// Assignments check their expressions; a label needs nothing; a call by name needs a routine.
void ProgramChecker::CheckPlain(int line, const std::string &text, size_t at) {
  // A label followed by anything other than a ' or ; comment is reported. Next, any '=' from at
  // onward makes the line an assignment, and only its expressions are checked. Otherwise the first
  // word is a call by name, and the rest of the line is scanned from that word's end.
  size_t end = WordEnd(text, at);
  if (end > at && end < text.size() && text[end] == ':') {
    size_t after = SkipBlanks(text, end + 1);
    if (after < text.size() && text[after] != '\'' && text[after] != ';') {
      Warn(line, static_cast<int>(after),
           "a label stands alone on its line: what follows '" + text.substr(at, end - at + 1) +
               "' never runs; put it on the next line");
    }
    return;
  }
  size_t equals = text.find('=', at);
  if (equals != std::string::npos) {
    CheckCalls(line, text, at, text.size());
    return;
  }
  std::string name = text.substr(at, end - at);
  CheckDeclareRuns(line, at, name);
  if (!name.empty() && !IsRoutine(name) && !HasName(variables_, name)) {
    Warn(line, at,
         "'" + name + "' is neither a statement, a routine nor a variable" +
             DidYouMean(name, Known()));
  }
  CheckCalls(line, text, end, text.size());
}

// Where each "(" of text from from on closes (text.size() when it does not), outside string
// literals: found in one pass, as a line may hold thousands of them.
std::vector<size_t> Closings(const std::string &text, size_t from) {
  // Each slot starts at text.size(), meaning "never closes", and a ')' with nothing open is
  // ignored. For "f(g(1))", closing[1] is 6 and closing[3] is 5. The scan runs to the line's end,
  // so a '(' before a caller's limit may close after it.
  std::vector<size_t> closing(text.size(), text.size());
  std::vector<size_t> open;
  bool inString = false;
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] == '"') inString = !inString;
    if (inString) continue;
    if (text[i] == '(') open.push_back(i);
    if (text[i] == ')' && !open.empty()) {
      closing[open.back()] = i;
      open.pop_back();
    }
  }
  return closing;
}

// Inside expressions: KEYWORD( takes its statement's argument count; NAME( calls a routine.
void ProgramChecker::CheckCalls(int line, const std::string &text, size_t from, size_t to) {
  // Scans [from, to) for words that start a word and are followed directly by '('. Words inside
  // quotes, words after '.' or '@', and words starting with a digit are passed over. A statement's
  // spelling gets its argument count checked, a routine gets the DECLARE check, and any other word
  // except CONSTANT is reported.
  size_t mixed = TextAmongNumbers(text, from, to);
  if (mixed != std::string::npos) {
    Warn(line, static_cast<int>(mixed),
         "a text among \"&\" or \"|\" stops the line with error 1: the engine works such a chain "
         "out as numbers; put the comparison of texts in parentheses");
  }
  std::vector<size_t> closing = Closings(text, from);
  bool quoted = false;
  for (size_t i = from; i < to; ++i) {
    char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted || !IsWordChar(c) ||
        (i > 0 && (IsWordChar(text[i - 1]) || text[i - 1] == '.' || text[i - 1] == '@'))) {
      continue;
    }
    size_t end = WordEnd(text, i);
    // A word whose '(' lies at or beyond to is not treated as a call here. Setting i to end - 1
    // lets the loop's ++i land just past the word.
    if (end >= to || text[end] != '(' || (c >= '0' && c <= '9')) {
      i = end - 1;
      continue;
    }
    std::string word = text.substr(i, end - i);
    // For an unclosed '(' the inner text runs to the line's end. NAME(a, b) gives the inner text
    // "a, b", which splits into 2 arguments.
    size_t close = closing[end];
    std::string inner = text.substr(end + 1, close - end - 1);
    int opcode = OpcodeByName(word.c_str());
    if (opcode >= 0) {
      CheckCount(line, static_cast<int>(i), opcode, SplitArguments(inner, opcode).size());
    } else if (IsRoutine(word)) {
      CheckDeclareRuns(line, i, word);
    } else if (!SameWord(word, "CONSTANT")) {
      Warn(line, i,
           "'" + word + "' is neither a statement, a routine nor a variable" +
               DidYouMean(word, Routines()));
    }
    // The scan resumes right after the name, so calls nested in the arguments are checked too.
    i = end - 1;
  }
}

// Opcodes without a signature are not checked. The range text reads "2" when the minimum equals
// the maximum, and "1 or more" when the maximum reaches 25, the number of argument slots.
// Otherwise it reads "1 to 3", so a count of 5 gives "NAME takes 1 to 3 arguments, not 5".
void ProgramChecker::CheckCount(int line, int column, int opcode, size_t count) {
  const Signature *s = FindSignature(opcode);
  if (s == nullptr) return;
  int n = static_cast<int>(count);
  if (n >= s->minArguments && n <= s->maxArguments) return;
  std::string range = s->minArguments == s->maxArguments ? std::to_string(s->minArguments)
                      : s->maxArguments >= 25 ? std::to_string(s->minArguments) + " or more"
                                              : std::to_string(s->minArguments) + " to " +
                                                    std::to_string(s->maxArguments);
  Warn(line, column,
       std::string(s->name) + " takes " + range + " argument" +
           (s->maxArguments == 1 && s->minArguments == 1 ? "" : "s") + ", not " +
           std::to_string(n));
}

// Openers wait on a stack for their closer; a closer without its opener, and every opener
// still open at the end, is reported.
void ProgramChecker::Blocks(int line, int column, int opcode, const std::string &counter) {
  for (const Block &b : kBlocks) {
    if (opcode == b.opener) {
      open_.push_back({&b, line, column, counter});
      return;
    }
    // NEXT j under FOR i steps the outer loop j, or fails when no loop of j runs
    if (opcode == OP_NEXT && !open_.empty() && open_.back().block == &b && !counter.empty() &&
        !open_.back().counter.empty() && !SameWord(counter, open_.back().counter.c_str())) {
      Warn(line, column,
           "NEXT " + counter + " closes FOR " + open_.back().counter + " of line " +
               std::to_string(open_.back().line));
    }
    if (opcode != b.closer) continue;
    size_t i = open_.size();
    while (i > 0 && open_[i - 1].block != &b) --i;
    if (i == 0) {
      Warn(line, column, std::string(b.closeName) + " without " + b.openName);
      return;
    }
    for (size_t j = i; j < open_.size(); ++j) {
      Warn(open_[j].line, open_[j].column,
           std::string(open_[j].block->openName) + " without " + open_[j].block->closeName);
    }
    open_.resize(i - 1);
    return;
  }
}

}  // namespace

std::vector<CompileError> CheckProgram(const std::string &source) {
  std::vector<std::string> lines;
  std::vector<CompileError> ignored;  // CompileProgram reports them
  // lines lives in this function for as long as the checker reads it.
  SplitSourceLines(source, &lines, &ignored);
  return ProgramChecker(lines).Check();
}

std::string FormatCompileWarning(const std::string &file, const CompileError &warning) {
  return file + ":" + std::to_string(warning.line) + ":" + std::to_string(warning.column) +
         ": warning: " + warning.message;
}

// Errors come first, then warnings, up to kMaxDiagnostics lines in all. With 3 errors, 5 warnings
// and a limit of 4, the 3 errors and the first warning are printed, followed by "4 more errors and
// warnings not shown".
std::string FormatDiagnostics(const std::string &file, const std::vector<CompileError> &errors,
                              const std::vector<CompileError> &warnings) {
  std::string out;
  size_t total = errors.size() + warnings.size();
  for (size_t i = 0; i < total && i < kMaxDiagnostics; ++i) {
    out += i < errors.size() ? FormatCompileError(file, errors[i])
                             : FormatCompileWarning(file, warnings[i - errors.size()]);
    out += "\n";
  }
  if (total > kMaxDiagnostics) {
    out += file + ": " + std::to_string(total - kMaxDiagnostics) +
           " more errors and warnings not shown\n";
  }
  return out;
}
