// Finding one's way in a line being typed.
#include "tools/vantorc/lsp/line_context.h"

#include <vector>

#include "interp/opcodes.h"
#include "interp/signatures.h"
#include "tools/vantorc/keywords.h"
#include "tools/vantorc/reference.h"
#include "tools/vantorc/source_text.h"

namespace {

// The argument kinds of every statement, parsed once.
const std::vector<ReferenceArgument> &ArgumentsOf(int opcode) {
  // Built once, on the first call. Opcodes that have no signature keep an empty list.
  static const std::vector<std::vector<ReferenceArgument>> all = [] {
    std::vector<std::vector<ReferenceArgument>> kinds(kOpcodeLimit);
    size_t count;
    const Signature *signatures = Signatures(&count);
    for (size_t i = 0; i < count; ++i)
      kinds[signatures[i].opcode] = StatementArguments(signatures[i]);
    return kinds;
  }();
  static const std::vector<ReferenceArgument> none;
  // Gives the empty list for -1, which marks labels, assignments and calls by name, and for any
  // other opcode outside the table.
  return opcode >= 0 && opcode < kOpcodeLimit ? all[opcode] : none;
}

}  // namespace

std::string KindOfArgument(int opcode, size_t index) {
  const std::vector<ReferenceArgument> &args = ArgumentsOf(opcode);
  if (index < args.size()) return args[index].kind;
  // Past the last argument, the last argument's kind is used only if it repeats. For example, with
  // a repeating second argument, index 5 gives that second argument's kind.
  return !args.empty() && args.back().repeats ? args.back().kind : "value";
}

StatementPlace StatementAround(const std::string &line, size_t column) {
  size_t at = SkipBlanks(line, 0);
  for (;;) {
    KeywordMatch keyword = MatchStatementKeyword(line, at);
    // An IF continues into its THEN or ELSE part. Any other statement, or a non-keyword, ends the
    // search.
    if (keyword.opcode != OP_IF) {
      // When there is no keyword, the arguments start after the first word: the label, the
      // assigned name or the called name.
      size_t arguments = keyword.opcode >= 0 ? keyword.end : WordEnd(line, at);
      return {at, keyword.opcode, arguments};
    }
    size_t then = FindTopLevelWord(line, "THEN", keyword.end);
    // A column that lies before the end of THEN (then + 4) is still in the IF statement.
    if (then == std::string::npos || column < then + 4) return {at, keyword.opcode, keyword.end};
    size_t next = SkipBlanks(line, then + 4);
    size_t otherwise = FindTopLevelWord(line, "ELSE", next);
    // The ELSE part is chosen only when the column lies past ELSE's end.
    if (otherwise != std::string::npos && column >= otherwise + 4)
      next = SkipBlanks(line, otherwise + 4);
    // Stops if the next start does not lie ahead, so the loop always makes progress.
    if (next <= at) return {at, keyword.opcode, keyword.end};
    at = next;
  }
}

OpenCall InnermostCall(const std::string &line, size_t from, size_t column) {
  // A stack of the parentheses still open. Characters inside quotes are skipped, and a ")" pops
  // the innermost call. For example, in A(B(1,2 at the end, the result is B with argument 1.
  std::vector<OpenCall> open;
  bool quoted = false;
  for (size_t i = from; i < column && i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') {
      size_t start = i;
      while (start > from && IsWordChar(line[start - 1])) --start;
      OpenCall call;
      // A "(" with no word right before it is pushed with found false, so that its ")" still pairs
      // with it.
      call.found = start < i;
      call.name = line.substr(start, i - start);
      call.nameStart = start;
      open.push_back(call);
    } else if (c == ')' && !open.empty()) {
      open.pop_back();
    } else if (c == ',' && !open.empty()) {
      ++open.back().argument;
    }
  }
  return open.empty() ? OpenCall() : open.back();
}

int ArgumentIndex(const std::string &line, const StatementPlace &statement, size_t column) {
  size_t from = statement.arguments;
  if (from > line.size()) return 0;
  // When the statement's arguments are enclosed in parentheses, base is 1, so commas inside that
  // outer pair count as top-level.
  int base = HasEnclosingParentheses(line.substr(from), statement.opcode) ? 1 : 0;
  bool quoted = false;
  int parens = 0, brackets = 0, index = 0;
  for (size_t i = from; i < column && i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    parens += c == '(' ? 1 : c == ')' ? -1 : 0;
    brackets += c == '[' ? 1 : c == ']' ? -1 : 0;
    if (c == ',' && parens == base && brackets == 0) ++index;
  }
  return index;
}

bool InTextOrComment(const std::string &line, size_t column) {
  size_t at = SkipBlanks(line, 0);
  // A line starting with ' or ; is a comment. column > at keeps the place just before that mark
  // outside the comment.
  if (at < line.size() && (line[at] == '\'' || line[at] == ';') && column > at) return true;
  bool quoted = false;
  for (size_t i = 0; i < column && i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
  }
  // An odd number of quotes before the column means the column lies inside a string.
  return quoted;
}
