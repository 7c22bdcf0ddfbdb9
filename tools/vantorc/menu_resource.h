// Menu resources from a text file of menu item strings, one per line, the same strings a
// program gives MENU_BAR (flags and ids as numbers): the resource a program loads with
// MENU_LOAD.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr uint16_t kMenuResourceType = 4;

// The binary menu template of the lines; false with *error ("line N: ...") when a line is not
// a well-formed item string or uses an expression.
bool BuildMenuResource(const std::string &text, std::vector<uint8_t> *resource, std::string *error);
