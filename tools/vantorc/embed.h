// Putting a program image into a copy of the engine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Copies engine to output and adds image (already scrambled) as the program resource.
// On failure no output is left behind and error says why.
bool EmbedImage(const std::string &engine, const std::string &output, const uint8_t *image,
                size_t size, std::string *error);

// The engine that lies beside the running compiler.
std::string DefaultEngine();
