// Fuzz target: the compiler on any source text: compiling, the warnings pass and the listing
// of what was compiled.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/vantorc/compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string source(reinterpret_cast<const char *>(data), size);
  std::string image;
  std::vector<CompileError> errors;
  if (CompileProgram(source, &image, &errors)) {
    CheckProgram(source);
    ListProgram(image);
  }
  return 0;
}
