// The program's text and the UTF-16 text of the system's wide functions. A program's text is
// Windows-1252 whatever the machine's code page: the compiler writes it so.
#pragma once
#include <windows.h>

#include <string>

// The code page of every program text.
constexpr UINT kProgramCodePage = 1252;

// A program text as UTF-16, without its terminating zero; null is the empty text.
std::wstring WideOfProgramText(const char *text);

// UTF-16 text as a program text; what the code page cannot hold becomes '?'.
std::string ProgramTextOfWide(const wchar_t *text, int length);
