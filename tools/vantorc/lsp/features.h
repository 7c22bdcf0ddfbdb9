// The answers of the language server, each computed from a program's index. Lines and columns
// are 0-based, as the protocol counts them.
#pragma once
#include <string>

#include "tools/vantorc/lsp/json.h"
#include "tools/vantorc/lsp/program_index.h"

// publishDiagnostics' list: every compile error, then every warning, up to a number no program
// written by hand reaches (a pasted blob could give a hundred thousand, each sent at every
// change).
Json Diagnostics(const ProgramIndex &index);
constexpr size_t kMaxPublishedDiagnostics = 1000;

// Hover, or null where there is nothing to tell.
Json Hover(const ProgramIndex &index, int line, int column);

// The completion list at a place; ResolveCompletion adds a statement item's reference entry.
Json Completion(const ProgramIndex &index, int line, int column);
Json ResolveCompletion(const Json &item);

// The statement, function or routine whose arguments are being written, or null.
Json SignatureHelp(const ProgramIndex &index, int line, int column);

Json Definition(const ProgramIndex &index, const std::string &uri, int line, int column);
Json References(const ProgramIndex &index, const std::string &uri, int line, int column,
                bool withDefinitions);
Json DocumentSymbols(const ProgramIndex &index);

// The name's range, or null when nothing there can be renamed.
Json PrepareRename(const ProgramIndex &index, int line, int column);
// The edit that renames the name at a place; false with the reason when it cannot.
bool Rename(const ProgramIndex &index, const std::string &uri, int line, int column,
            const std::string &newName, Json *edit, std::string *error);
