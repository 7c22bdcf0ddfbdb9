// The protocol's shapes built from the index's: positions, ranges, locations, Markdown text.
#pragma once
#include <string>
#include <vector>

#include "tools/vantorc/lsp/json.h"
#include "tools/vantorc/lsp/program_index.h"

Json RangeJson(const Span &span);
Json LocationJson(const std::string &uri, const Span &span);
Json MarkdownJson(const std::string &markdown);

// Program text (Windows-1252) as the protocol's UTF-8.
std::string Utf8FromWindows1252(const std::string &text);

// The line of the index, trimmed and in UTF-8, for showing a definition.
std::string LineText(const ProgramIndex &index, int line);

// The type names a DEFINE takes besides the program's record types.
const std::vector<std::string> &BuiltinTypeNames();

// LSP's numbers of kinds.
enum SymbolKindNumber {
  kSymbolFunction = 12,
  kSymbolVariable = 13,
  kSymbolConstant = 14,
  kSymbolKey = 20,
  kSymbolStruct = 23,
  kSymbolEvent = 24,
  kSymbolField = 8
};
enum CompletionKindNumber {
  kItemFunction = 3,
  kItemField = 5,
  kItemVariable = 6,
  kItemKeyword = 14,
  kItemSnippet = 15,
  kItemReference = 18,
  kItemConstant = 21,
  kItemStruct = 22,
  kItemEvent = 23,
  kItemClass = 7
};
