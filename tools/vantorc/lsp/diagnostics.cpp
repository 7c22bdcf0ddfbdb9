// The compiler's errors and warnings as the protocol's diagnostics: the same words and places
// as vantorc build gives, each marking the word it points at.
#include "tools/vantorc/lsp/features.h"
#include "tools/vantorc/lsp/protocol.h"
#include "tools/vantorc/source_text.h"

namespace {

enum Severity { kError = 1, kWarning = 2 };

Json DiagnosticJson(const ProgramIndex &index, const CompileError &found, Severity severity) {
  int lineCount = static_cast<int>(index.lines.size());
  int line = found.line - 1 < lineCount ? found.line - 1 : lineCount - 1;
  if (line < 0) line = 0;
  const std::string text = line < lineCount ? index.lines[line] : "";
  // The 1-based column is turned 0-based, with 0 or less giving 0, and the start is clamped to the
  // line's length.
  size_t start = found.column > 1 ? static_cast<size_t>(found.column - 1) : 0;
  if (start > text.size()) start = text.size();
  size_t end = WordEnd(text, start);
  // When no word starts there, e.g. at punctuation, one character is marked. At the line's end the
  // range is empty.
  if (end == start && start < text.size()) end = start + 1;
  Json diagnostic = Json::Object();
  diagnostic.Set("range", RangeJson(Span{line, static_cast<int>(start), static_cast<int>(end)}));
  diagnostic.Set("severity", static_cast<int>(severity));
  diagnostic.Set("source", "vantorc");
  diagnostic.Set("message", found.message);
  return diagnostic;
}

}  // namespace

Json Diagnostics(const ProgramIndex &index) {
  Json out = Json::Array();
  // Errors come first and share the cap with warnings, so a flood of errors can leave no room for
  // warnings.
  for (const CompileError &e : index.errors) {
    if (out.Size() < kMaxPublishedDiagnostics) out.Push(DiagnosticJson(index, e, kError));
  }
  for (const CompileError &w : index.warnings) {
    if (out.Size() < kMaxPublishedDiagnostics) out.Push(DiagnosticJson(index, w, kWarning));
  }
  return out;
}
