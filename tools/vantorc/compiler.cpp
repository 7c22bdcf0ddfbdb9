// Source lines to image lines. Each source line becomes exactly one image line, so that the
// engine's run-time error reports name source line numbers.
#include "tools/vantorc/compiler.h"

#include <algorithm>
#include <cstring>

#include "interp/opcodes.h"
#include "tools/vantorc/arguments.h"
#include "tools/vantorc/defined_names.h"
#include "tools/vantorc/item_strings.h"
#include "tools/vantorc/keywords.h"
#include "tools/vantorc/source_lines.h"
#include "tools/vantorc/source_text.h"
#include "tools/vantorc/windows_names.h"

namespace {

constexpr size_t kCallLineLimit = 254;    // the line the engine builds for a call by name
constexpr size_t kSourceLineLimit = 65536;  // source line numbers are 16-bit in the engine

// The engine's built-in variables: a label of one of these names cannot be made, and the
// engine would stop before the first line runs.
const char *const kBuiltinVariables[] = {
    "SYSTEM_STDOUT0", "SYSTEM_STDIN0",  "DECIMAL_PREC",  "SYSTEM_FLOAT0",  "SYSTEM_INT0",
    "SYSTEM_INT64",   "SYSTEM_DOUBLE0", "SYSTEM_STRING0", "SYSTEM_POINTER0",
};

bool IsBuiltinVariable(const std::string &name) {
  for (const char *builtin : kBuiltinVariables) {
    if (SameWord(name, builtin)) return true;
  }
  return false;
}

std::string BuiltinLabelMessage(const std::string &name) {
  return "label '" + name + "' is named like a built-in variable";
}

// Thrown nowhere: a failed step records its error here and returns false.
struct LineError {
  size_t offset = 0;
  std::string message;
};

class LineCompiler {
 public:
  explicit LineCompiler(const std::string &line) : line_(line) {}

  bool Compile(std::string *out);
  const LineError &Error() const { return error_; }

 private:
  bool Fail(size_t offset, const std::string &message) {
    error_ = {offset, message};
    return false;
  }
  bool CheckBytes();
  bool CheckQuotes(size_t from);
  bool Statement(size_t at, std::string *out);
  bool PlainLine(size_t at, std::string *out);
  bool Arguments(size_t at, size_t end, int opcode, std::string *out);
  bool Translate(size_t at, size_t end, std::string *out, bool namesAsWritten = false);
  bool ForArguments(size_t keyword, size_t at, std::string *out);
  bool IfArguments(size_t at, std::string *out);
  bool CheckSlots(size_t at, const std::string &raw, int opcode);
  bool CheckNameFree(size_t at, const std::string &name);

  const std::string line_;
  LineError error_;
  int ifDepth_ = 0;  // the one-line IFs this statement lies in
};

bool LineCompiler::Compile(std::string *out) {
  if (!CheckBytes()) return false;
  size_t at = SkipBlanks(line_, 0);
  out->assign(line_, 0, at);  // indentation stays: the engine skips it
  if (at == line_.size() || line_[at] == '\'' || line_[at] == ';') {
    out->append(line_, at, std::string::npos);
    return true;
  }
  if (!CheckQuotes(at)) return false;
  return Statement(at, out);
}

// A zero byte would end the program there; 0xFE and 0xFF would read as tokens.
bool LineCompiler::CheckBytes() {
  for (size_t i = 0; i < line_.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line_[i]);
    if (c == 0) return Fail(i, "zero byte in the source");
    if (c == kOpcodeLead || c == kConstantLead) {
      return Fail(i, "byte 0x" + std::string(c == kOpcodeLead ? "FF" : "FE") +
                         " in the source: it is reserved for tokens");
    }
  }
  return true;
}

bool LineCompiler::CheckQuotes(size_t from) {
  size_t open = std::string::npos;
  for (size_t i = from; i < line_.size(); ++i) {
    if (line_[i] == '"') open = open == std::string::npos ? i : std::string::npos;
  }
  return open == std::string::npos || Fail(open, "unterminated string literal");
}

// A statement (keyword first) or a plain line, from at to the end of the line. Also compiles
// the statements after THEN and ELSE.
bool LineCompiler::Statement(size_t at, std::string *out) {
  KeywordMatch keyword = MatchStatementKeyword(line_, at);
  if (keyword.opcode < 0) return PlainLine(at, out);
  *out += OpcodeToken(keyword.opcode);
  if (keyword.opcode == OP_FOR) return ForArguments(at, keyword.end, out);
  if (keyword.opcode == OP_IF) return IfArguments(keyword.end, out);
  if (keyword.opcode == OP_LABEL || keyword.opcode == OP_SUB) {
    std::string name = Trim(line_.substr(keyword.end));
    if (IsBuiltinVariable(name)) return Fail(SkipBlanks(line_, keyword.end), BuiltinLabelMessage(name));
  }
  for (const NamePlace &defined : DefinedNames(line_, keyword.end, keyword.opcode)) {
    if (!CheckNameFree(defined.offset, defined.name)) return false;
  }
  return Arguments(keyword.end, line_.size(), keyword.opcode, out);
}

bool LineCompiler::Translate(size_t at, size_t end, std::string *out, bool namesAsWritten) {
  TextError error;
  std::string text;
  if (!TranslateArguments(line_.substr(at, end - at), &text, &error, namesAsWritten)) {
    return Fail(at + error.offset, error.message);
  }
  *out = text;
  return true;
}

// A statement's arguments: blanks before them stay, separators lose the blanks after them.
bool LineCompiler::Arguments(size_t at, size_t end, int opcode, std::string *out) {
  std::string raw;
  if (TakesItemStrings(opcode)) {
    // the number fields of control and menu strings may name Windows numbers too
    LineCompiler items(line_.substr(0, at) + ItemStringNumbers(line_.substr(at, end - at)));
    if (!items.Translate(at, items.line_.size(), &raw)) return Fail(at, items.error_.message);
  } else if (!Translate(at, end, &raw, opcode == OP_DECLARE)) {
    return false;
  }
  raw = CanonicalSeparators(raw, opcode);
  if (!CheckSlots(at, raw, opcode)) return false;
  *out += raw;
  return true;
}

bool LineCompiler::CheckSlots(size_t at, const std::string &raw, int opcode) {
  std::vector<std::string> args = SplitArguments(raw, opcode);
  // An IF line's statements are parsed again from its raw text; only its first slots matter.
  if (opcode != OP_IF && args.size() > kArgumentSlots) {
    return Fail(at, "too many arguments (at most " + std::to_string(kArgumentSlots) + ")");
  }
  for (size_t i = 0; i < args.size() && i < kArgumentSlots; ++i) {
    if (args[i].size() > kArgumentLimit) {
      return Fail(at, "argument " + std::to_string(i + 1) + " too long (" +
                          std::to_string(args[i].size()) + " characters, at most " +
                          std::to_string(kArgumentLimit) + ")");
    }
  }
  return true;
}

// A name of the program's own may not be one the compiler writes as a number.
bool LineCompiler::CheckNameFree(size_t at, const std::string &name) {
  const char *taken = TakenName(name);
  if (taken == nullptr) return true;
  return Fail(at, "the name '" + name + "' is taken by the predefined " + taken);
}

// Assignments, labels and calls of routines by name pass through; a call's argument list is
// written in the canonical form, like a statement's.
bool LineCompiler::PlainLine(size_t at, std::string *out) {
  size_t label = WordEnd(line_, at);
  if (label > at && label < line_.size() && line_[label] == ':' &&
      !CheckNameFree(at, line_.substr(at, label - at))) {
    return false;
  }
  std::string text;
  if (!Translate(at, line_.size(), &text)) return false;
  size_t equals = text.find('=');  // the engine takes any "=" for an assignment
  if (equals != std::string::npos) {
    std::string target = Trim(text.substr(0, equals));
    std::string value = Trim(text.substr(equals + 1));
    // several values fill an array from the element on: only the statement form carries
    // more than one value to the engine, which would take the rest as part of the first
    if (FindTopLevel(value, ',') != std::string::npos) {
      std::string raw = CanonicalSeparators(" " + target + "," + value, OP_ASSIGN);
      if (!CheckSlots(at, raw, OP_ASSIGN)) return false;
      *out += OpcodeToken(OP_ASSIGN) + raw;
      return true;
    }
    if (target.size() > kArgumentLimit || value.size() > kArgumentLimit) {
      return Fail(at, "assignment side too long (at most " + std::to_string(kArgumentLimit) +
                          " characters)");
    }
    *out += text;
    return true;
  }
  size_t word = WordEnd(text, 0);
  if (word > 0 && word < text.size() && text[word] == ':') {  // a label
    if (IsBuiltinVariable(text.substr(0, word))) return Fail(at, BuiltinLabelMessage(text.substr(0, word)));
    *out += text;
    return true;
  }
  std::string call = CanonicalSeparators(text, OP_CALL);
  if (OpcodeToken(OP_CALL).size() + TrimRight(call).size() > kCallLineLimit) {
    return Fail(at, "call too long (at most " +
                        std::to_string(kCallLineLimit - OpcodeToken(OP_CALL).size()) +
                        " characters)");
  }
  *out += call;
  return true;
}

// FOR v = a TO b [STEP s]  ->  v,a,b[,s]. Its errors point at the keyword.
bool LineCompiler::ForArguments(size_t keyword, size_t at, std::string *out) {
  std::string text = line_.substr(at);
  size_t equals = FindTopLevel(text, '=');
  if (equals == std::string::npos) return Fail(keyword, "FOR without =");
  size_t to = FindTopLevelWord(text, "TO", equals + 1);
  if (to == std::string::npos) return Fail(keyword, "FOR without TO");
  size_t step = FindTopLevelWord(text, "STEP", to + 2);
  size_t lead = SkipBlanks(text, 0);
  std::string parts = line_.substr(at + lead, equals - lead) + "," +
                      line_.substr(at + equals + 1, to - equals - 1) + "," +
                      line_.substr(at + to + 2, (step == std::string::npos ? text.size() : step) - to - 2);
  if (step != std::string::npos) parts += "," + line_.substr(at + step + 4);
  // each part trimmed; the parts hold no top-level comma of their own
  std::string canonical;
  size_t from = 0;
  for (;;) {
    size_t comma = FindTopLevel(parts, ',', from);
    canonical += Trim(parts.substr(from, comma - from));
    if (comma == std::string::npos) break;
    canonical += ',';
    from = comma + 1;
  }
  std::string translated;
  TextError error;
  if (!TranslateArguments(canonical, &translated, &error)) return Fail(keyword, error.message);
  if (!CheckSlots(at, translated, OP_FOR)) return false;
  *out += text.substr(0, lead) + translated;
  return true;
}

// IF cond THEN statement [ELSE statement]: THEN and ELSE become their tokens and the statements
// are compiled like lines of their own. IF cond THEN with nothing after it opens a block, as
// IF cond alone does.
bool LineCompiler::IfArguments(size_t at, std::string *out) {
  if (++ifDepth_ > kMaxIfNesting) {
    return Fail(at,
                "IF nested too deeply (at most " + std::to_string(kMaxIfNesting) + " in one line)");
  }
  size_t then = FindTopLevelWord(line_, "THEN", at);
  if (then == std::string::npos) return Arguments(at, line_.size(), OP_IF, out);
  std::string condition;
  if (!Translate(at, then, &condition)) return false;
  size_t after = SkipBlanks(line_, then + 4);
  if (after == line_.size()) {
    std::string block = TrimRight(condition);
    if (!CheckSlots(at, block, OP_IF)) return false;
    *out += block;
    return true;
  }
  std::string text = condition + OpcodeToken(OP_THEN) + line_.substr(then + 4, after - then - 4);
  size_t otherwise = FindTopLevelWord(line_, "ELSE", after);
  if (otherwise == std::string::npos) {
    if (!Statement(after, &text)) return false;
  } else {
    // the statement after THEN ends where ELSE begins
    LineCompiler head(line_.substr(0, otherwise));
    head.ifDepth_ = ifDepth_;
    if (!head.Statement(after, &text)) {
      error_ = head.Error();
      return false;
    }
    size_t elseAt = SkipBlanks(line_, otherwise + 4);
    if (elseAt == line_.size()) return Fail(otherwise, "ELSE without a statement");
    text += OpcodeToken(OP_ELSE) + line_.substr(otherwise + 4, elseAt - otherwise - 4);
    if (!Statement(elseAt, &text)) return false;
  }
  if (!CheckSlots(at, text, OP_IF)) return false;
  *out += text;
  return true;
}

}  // namespace

bool CompileProgram(const std::string &source, std::string *image,
                    std::vector<CompileError> *errors) {
  image->clear();
  errors->clear();
  std::vector<std::string> lines;
  SplitSourceLines(source, &lines, errors);
  if (lines.size() > kSourceLineLimit) {
    errors->push_back({static_cast<int>(kSourceLineLimit + 1), 1,
                       "program too long (at most " + std::to_string(kSourceLineLimit) + " lines)"});
    return false;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    LineCompiler compiler(lines[i]);
    std::string compiled;
    if (compiler.Compile(&compiled)) {
      *image += compiled + "\r\n";
    } else {
      errors->push_back({static_cast<int>(i + 1), static_cast<int>(compiler.Error().offset + 1),
                         compiler.Error().message});
    }
  }
  std::stable_sort(errors->begin(), errors->end(),
                   [](const CompileError &a, const CompileError &b) { return a.line < b.line; });
  return errors->empty();
}

std::string FormatCompileError(const std::string &file, const CompileError &error) {
  return file + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) + ": " +
         error.message;
}
