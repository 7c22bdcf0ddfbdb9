// A run-time error explained to the programmer, beside the error box that the program's own
// users see: where it stopped, the error's number, words and meaning, and the line's text.
#pragma once
#include <string>

// "prog.vtb:83: error 14, wrong kind of argument: OPEN_FILE f, name, "R"" and, on the next
// line, what the error means. engineOnly names a window statement that stopped the host
// runner, which then says where such programs run instead.
std::string ExplainRunError(const std::string &file, int line, int code,
                            const std::string &lineText, const char *engineOnly = nullptr);

// Line `line` (1-based) of a source or image text as a programmer reads it: source lines as
// written, image lines listed back as source; blanks around it dropped.
std::string ProgramLineText(const std::string &text, bool isImage, int line);
