// Resource types and names as the command line gives them: a number, or a text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ResourceId {
  bool isNumber = false;
  uint16_t number = 0;
  std::string text;  // upper case: the resource functions compare names without case
};

// "2" is the number 2; "RTIMAGE" or "logo" a text. Returns false for an empty text or a number
// beyond 65535.
bool ParseResourceId(const std::string &arg, ResourceId *id);

struct ExtraResource {
  ResourceId type;
  ResourceId name;
  std::vector<uint8_t> data;
};
