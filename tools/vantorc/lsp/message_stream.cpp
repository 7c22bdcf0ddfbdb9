// Message framing over standard input and output.
#include "tools/vantorc/lsp/message_stream.h"

#include <cctype>
#include <cstdlib>

namespace {

constexpr size_t kMaxHeaderLine = 4096;  // longer header lines are cut: no header is that long

// One header line without its CR LF (a lone LF ends it too); false at the end of the input.
bool ReadHeaderLine(FILE *in, std::string *line) {
  line->clear();
  int c;
  while ((c = fgetc(in)) != EOF) {
    if (c == '\n') {
      if (!line->empty() && line->back() == '\r') line->pop_back();
      return true;
    }
    if (line->size() < kMaxHeaderLine) *line += static_cast<char>(c);
  }
  return !line->empty();
}

// The value of a Content-Length header (the name without regard to case), or -1.
long long ContentLength(const std::string &line) {
  static const char kName[] = "content-length:";
  if (line.size() < sizeof kName - 1) return -1;
  for (size_t i = 0; i < sizeof kName - 1; ++i) {
    if (tolower(static_cast<unsigned char>(line[i])) != kName[i]) return -1;
  }
  const char *digits = line.c_str() + sizeof kName - 1;
  while (*digits == ' ' || *digits == '\t') ++digits;
  if (!isdigit(static_cast<unsigned char>(*digits))) return -1;
  char *end;
  long long n = strtoll(digits, &end, 10);
  return n < 0 ? -1 : n;
}

}  // namespace

bool ReadMessage(FILE *in, std::string *body) {
  body->clear();
  long long length = -1;
  std::string line;
  bool any = false;
  while (ReadHeaderLine(in, &line)) {
    any = true;
    if (line.empty()) break;
    long long n = ContentLength(line);
    if (n >= 0) length = n;
  }
  if (!any) return false;
  if (length <= 0) return true;
  bool keep = static_cast<unsigned long long>(length) <= kMaxMessageBytes;
  char chunk[65536];
  while (length > 0) {
    size_t want =
        length < static_cast<long long>(sizeof chunk) ? static_cast<size_t>(length) : sizeof chunk;
    size_t got = fread(chunk, 1, want, in);
    if (got == 0) return !body->empty();
    if (keep) body->append(chunk, got);
    length -= static_cast<long long>(got);
  }
  return true;
}

void WriteMessage(FILE *out, const std::string &body) {
  std::string header = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  fwrite(header.data(), 1, header.size(), out);
  fwrite(body.data(), 1, body.size(), out);
  fflush(out);
}
