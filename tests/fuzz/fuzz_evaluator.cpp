// Fuzz target: the expression evaluator on a prepared set of variables.
#include <cstring>

#include "tests/fuzz/fuzz_common.h"

namespace {

// Numbers, strings, arrays of one and three dimensions, a record and a named constant.
char kSetup[] =
    "\xFF\xE1\xE5 i,j:INT\r\n"
    "\xFF\xE1\xE5 d:DOUBLE\r\n"
    "\xFF\xE1\xE5 s,t:STRING\r\n"
    "\xFF\xE1\xE5 a[10]:INT\r\n"
    "\xFF\xE1\xE5 m[2,3,4]:DOUBLE\r\n"
    "\xFF\xE4\xEA P\r\n"
    "\xFF\xE1\xE5 x,y:INT\r\n"
    "\xFF\xE4\xEB\r\n"
    "\xFF\xE1\xE5 p:P\r\n"
    "i = 3\r\nj = -7\r\nd = 2.5\r\ns = \"abc\"\r\nt = \"\"\r\na[3] = 9\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static std::vector<char> setup(kSetup, kSetup + sizeof kSetup);
  std::vector<char> image = setup;  // the run writes into its text
  FuzzVantor vm(image.data());
  if (!vm.Init() || !vm.Run(0, 0)) return 0;
  vm.constantNames.Set("LIMIT", 12);
  std::vector<char> text = InputText(data, size);
  vm.errorCode = E_NONE;
  vm.Evaluate(text.data());
  return 0;
}
