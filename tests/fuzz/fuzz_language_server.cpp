// Fuzz target: the language server's handling of what a client sends. The first byte picks
// what the rest is:
//   0  a program: every answer at places along its lines
//   1  message bodies separated by byte 0x01, handed to the server one by one
//   2  the byte stream itself, read as the server reads its standard input
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/vantorc/lsp/features.h"
#include "tools/vantorc/lsp/json.h"
#include "tools/vantorc/lsp/language_server.h"
#include "tools/vantorc/lsp/message_stream.h"

namespace {

constexpr int kMaxLines = 16;  // lines asked about: enough to reach every construct

// Every answer at places along the program's lines, from the index directly: the program's
// bytes reach the analysis as they are, whatever JSON would make of them.
void AskEverywhere(const std::string &program) {
  ProgramIndex index = IndexProgram(program);
  Diagnostics(index).Write();
  DocumentSymbols(index).Write();
  const std::string uri = "file:///fuzz.vtb";
  int lines = static_cast<int>(index.lines.size());
  for (int line = 0; line < lines && line < kMaxLines; ++line) {
    int length = static_cast<int>(index.lines[line].size());
    for (int column : {0, 3, 8, 15, length - 1, length}) {
      Hover(index, line, column).Write();
      SignatureHelp(index, line, column).Write();
      Definition(index, uri, line, column).Write();
      References(index, uri, line, column, true).Write();
      PrepareRename(index, line, column).Write();
      Json edit;
      std::string error;
      Rename(index, uri, line, column, "Renamed", &edit, &error);
    }
    // a completion list is long: asked at fewer places
    for (int column : {3, length}) Completion(index, line, column).Write();
  }
}

void HandleBodies(const std::string &rest) {
  LanguageServer server;
  size_t from = 0;
  while (from <= rest.size() && !server.Exited()) {
    size_t end = rest.find('\x01', from);
    if (end == std::string::npos) end = rest.size();
    server.Handle(rest.substr(from, end - from));
    from = end + 1;
  }
}

void ReadStream(const std::string &rest) {
  FILE *in = fmemopen(const_cast<char *>(rest.data()), rest.size(), "rb");
  if (in == nullptr) return;
  LanguageServer server;
  std::string body;
  while (!server.Exited() && ReadMessage(in, &body)) server.Handle(body);
  fclose(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  std::string rest(reinterpret_cast<const char *>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      AskEverywhere(rest);
      break;
    case 1:
      HandleBodies(rest);
      break;
    default:
      if (!rest.empty()) ReadStream(rest);
      break;
  }
  return 0;
}
