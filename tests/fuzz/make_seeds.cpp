// Writes the seed corpus of the program fuzz target: every program source given, compiled.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/vantorc/compiler.h"

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: make_seeds OUTDIR PROGRAM.vtb...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::stringstream source;
    source << in.rdbuf();
    std::string image;
    std::vector<CompileError> errors;
    if (!CompileProgram(source.str(), &image, &errors)) continue;
    std::ofstream(std::string(argv[1]) + "/seed" + std::to_string(i), std::ios::binary) << image;
  }
  return 0;
}
