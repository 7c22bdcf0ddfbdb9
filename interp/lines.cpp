// Splitting the program text into the line table, with the source line number of each line.
#include <cstdlib>
#include <cstring>

#include "interp/vantor.h"

namespace {

enum class LineKind { kBlank, kComment, kProgram };

const char *SkipBlanks(const char *p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// Decides a line's kind from its text up to end (the line feed or the terminator).
LineKind Classify(const char *p, const char *end) {
  p = SkipBlanks(p);
  if (p < end && (*p == ';' || *p == '\'')) return LineKind::kComment;
  for (; p < end; ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\r') return LineKind::kProgram;
  }
  return LineKind::kBlank;
}

const char *LineEnd(const char *p) {
  const char *lf = strchr(p, '\n');
  return lf != nullptr ? lf : p + strlen(p);
}

}  // namespace

bool Vantor::SplitLines() {
  uint32_t count = 0;
  for (const char *p = programText;;) {
    const char *end = LineEnd(p);
    if (Classify(p, end) == LineKind::kProgram) ++count;
    if (*end == '\0') {
      imageBytes = static_cast<size_t>(end - programText) + 1;
      break;
    }
    p = end + 1;
  }
  free(lines);
  free(lineNumbers);
  lines = nullptr;
  lineNumbers = nullptr;
  lineCount = count;
  if (count == 0) return false;
  lines = static_cast<char **>(calloc(count, sizeof(char *)));
  lineNumbers = static_cast<uint16_t *>(malloc(count * sizeof(uint16_t)));
  if (lines == nullptr || lineNumbers == nullptr) {
    lineCount = 0;
    errorCode = E_OUT_OF_MEMORY;
    return false;
  }

  // A source line may hold several program lines joined by bare line feeds; only a comment or
  // a carriage return + line feed ends a source line.
  uint16_t sourceLine = 0;
  uint32_t index = 0;
  for (char *p = programText;;) {
    char *end = const_cast<char *>(LineEnd(p));
    bool last = *end == '\0';
    LineKind kind = Classify(p, end);
    bool crlf = !last && end > p && end[-1] == '\r';
    if (crlf) {
      end[-1] = '\0';
    } else {
      *end = '\0';
    }
    if (kind == LineKind::kProgram) {
      lines[index] = const_cast<char *>(SkipBlanks(p));
      lineNumbers[index] = sourceLine;
      ++index;
    }
    if (kind == LineKind::kComment || crlf) ++sourceLine;
    if (last) break;
    p = end + 1;
  }
  return true;
}
