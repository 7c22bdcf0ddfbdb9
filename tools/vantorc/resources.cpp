// Resource identifiers from the command line.
#include "tools/vantorc/resources.h"

#include <cctype>

bool ParseResourceId(const std::string &arg, ResourceId *id) {
  if (arg.empty()) return false;
  // Text of digits only is a number; the other cases are refused before any conversion, so "00042"
  // gives 42.
  if (arg.find_first_not_of("0123456789") == std::string::npos) {
    // Five digits at most keeps stoul from overflowing; 0 and anything above 65535 are refused, so
    // "70000" fails.
    if (arg.size() > 5 || std::stoul(arg) > 0xFFFF || std::stoul(arg) == 0) return false;
    id->isNumber = true;
    id->number = static_cast<uint16_t>(std::stoul(arg));
    return true;
  }
  // Any other text, such as "2a", becomes the name "2A".
  id->isNumber = false;
  id->text.clear();
  for (char c : arg) id->text += static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return true;
}
