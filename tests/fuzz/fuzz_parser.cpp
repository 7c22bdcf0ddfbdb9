// Fuzz target: the line splitter and the line parser on arbitrary program text.
#include "tests/fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<char> text = InputText(data, size);
  FuzzVantor vm(text.data());
  if (!vm.Init()) return 0;
  if (!vm.SplitLines()) return 0;
  for (uint32_t i = 0; i < vm.lineCount; ++i) {
    vm.errorCode = E_NONE;
    vm.ParseLine(vm.statement, vm.lines[i]);
  }
  return 0;
}
