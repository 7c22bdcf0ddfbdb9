// Source text as editors on Windows write it: UTF-8 with or without a byte-order mark, lines
// ended by CR LF, LF or a lone CR. The engine reads its program in the Windows-1252 code page,
// so every line is converted to it here.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/vantorc/compiler.h"

// The source's lines in Windows-1252, without their line ends. A character that Windows-1252
// cannot hold, or a byte that is not UTF-8, is reported at its line and column (columns count
// characters); its line is then left empty.
bool SplitSourceLines(const std::string &source, std::vector<std::string> *lines,
                      std::vector<CompileError> *errors);

// The lines as an editor counts them, in Windows-1252 with "?" for each UTF-16 unit of what
// the code page cannot hold (or is no UTF-8): a line's columns stay the editor's, and the line
// stays readable around a character the compiler refuses.
std::vector<std::string> EditorLines(const std::string &source);

// One line of UTF-8 text in Windows-1252; false, with the 0-based character index and a message,
// at the first character that cannot be converted.
bool Utf8ToWindows1252(const std::string &utf8, std::string *out, size_t *badIndex,
                       std::string *message);

// The UTF-16 unit of a Windows-1252 byte; the five bytes the code page leaves unused stand for
// themselves, as the system's conversion has them.
uint16_t Windows1252Unit(unsigned char byte);
