// The editor grammar (a TextMate grammar, as VS Code reads it) of the language, generated from
// the opcode catalogue, the keyword aliases, the type table and the constant table.
#pragma once
#include <string>

std::string TextMateGrammar();
