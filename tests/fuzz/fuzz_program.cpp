// Fuzz target: a whole program run, bounded by a line budget so that loops end.
#include "tests/fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<char> text = InputText(data, size);
  FuzzVantor vm(text.data());
  if (vm.Init()) vm.Run(0, 0);
  return 0;
}
