// The explanation of a run-time error, from the engine's table of errors.
#include "tools/vantorc/run_error.h"

#include "interp/errors.h"
#include "tools/vantorc/compiler.h"
#include "tools/vantorc/source_text.h"

std::string ExplainRunError(const std::string &file, int line, int code,
                            const std::string &lineText, const char *engineOnly) {
  const char *words = ErrorWords(code);
  std::string where = file + ":" + std::to_string(line) + ": ";
  // The window-statement message replaces the numbered report only when the code is E_SYNTAX; with
  // any other code, engineOnly is ignored.
  if (engineOnly != nullptr && code == E_SYNTAX) {
    return where + std::string(engineOnly) +
           " is a window statement, which only the engine runs; run this program with " +
           "scripts/run: " + lineText + "\n";
  }
  std::string out = where + "error " + std::to_string(code) + ", " +
                    (words != nullptr ? words : "unknown error") + ": " + lineText + "\n";
  // The meaning and the causes are each optional: when the table gives null for one, that line is
  // left out.
  if (const char *meaning = ErrorMeaning(code)) out += "  " + std::string(meaning) + "\n";
  if (const char *causes = ErrorCauses(code)) out += "  usually: " + std::string(causes) + "\n";
  return out;
}

std::string ProgramLineText(const std::string &text, bool isImage, int line) {
  size_t start = 0;
  for (int n = 1; n < line && start != std::string::npos; ++n) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos || start > text.size()) return "";
  size_t end = text.find('\n', start);
  std::string one = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // A CR LF text leaves the CR at the end of the line, so it is dropped here.
  if (!one.empty() && one.back() == '\r') one.pop_back();
  if (isImage) {
    // An image line holds tokens: it is listed back with a line end added, and the newline that
    // the listing gives back is removed.
    one = ListProgram(one + "\r\n");
    if (!one.empty() && one.back() == '\n') one.pop_back();
  }
  return Trim(one);
}
