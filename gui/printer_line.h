// The line WRITE_PRINTER sends to a raw printer: its values formatted one after the other and
// a line feed, at most kPrinterLineSize bytes in all.
#pragma once
#include <string>

#include "interp/vantor.h"

constexpr size_t kPrinterLineSize = 32767;  // what is past it is cut off

// The line of the statement's values from argument 1 on (an empty argument is skipped); false
// with the fetch's error set when a value cannot be read.
bool BuildPrinterLine(Vantor *vm, Statement *st, std::string *line);
