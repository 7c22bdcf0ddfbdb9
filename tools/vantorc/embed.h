// Putting a program image into a copy of the engine, and reading it back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/vantorc/resources.h"

// Copies engine to output and adds image (already scrambled) as the program resource, with
// the extra resources beside it. On failure no output is left behind and error says why.
bool EmbedImage(const std::string &engine, const std::string &output, const uint8_t *image,
                size_t size, const std::vector<ExtraResource> &extra, std::string *error);

// The descrambled program image embedded in executable, without its terminator.
bool ReadEmbeddedImage(const std::string &executable, std::string *image, std::string *error);

// The folder of the running compiler, with its final backslash.
std::string CompilerFolder();
