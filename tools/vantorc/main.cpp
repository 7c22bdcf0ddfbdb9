// vantorc: turns a BASIC program into a finished executable, and prints one back.
//   vantorc build PROG.vtb [-o PROG.exe] [--icon FILE.ico] [--res TYPE NAME FILE]...
//                          [--menu NAME FILE.txt]... [--werror]
//   vantorc list PROG.exe|IMAGE [-o FILE]     (standard output without -o)
//   vantorc raw IMAGE -o PROG.exe              embed a ready tokenized image
//   vantorc keywords                           the keyword tables of the language reference
//   vantorc reference                          the statement reference, docs/reference.md
//   vantorc grammar                            the editor grammar of editors/vscode
//   vantorc explain PROG.vtb LINE CODE         a run-time error explained, as vantor-host does
//   vantorc lsp                                the language server for editors, on standard
//                                              input and output
// build and raw take --arch 32|64: the engine beside vantorc that the program is built into,
// the 32-bit one (vantor.exe) by default and when found, the 64-bit one (vantor64.exe) for 64;
// or --engine ENGINE.exe.
// build warns as file:line:col: warning: ...; with --werror a warning fails the build.
// Exit status: 0 done, 1 compile or tool error, 2 wrong command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "startup/scramble.h"
#include "tools/vantorc/compiler.h"
#include "tools/vantorc/embed.h"
#include "tools/vantorc/engine_choice.h"
#include "tools/vantorc/file_io.h"
#include "tools/vantorc/icon_file.h"
#include "tools/vantorc/menu_resource.h"
#include "tools/vantorc/grammar.h"
#include "tools/vantorc/keywords.h"
#include "tools/vantorc/lsp/language_server.h"
#include "tools/vantorc/reference.h"
#include "tools/vantorc/run_error.h"
#include "tools/vantorc/standard_streams.h"

namespace {

constexpr uint16_t kIconGroupId = 101;  // the icon the engine's windows use
constexpr uint16_t kGroupIconType = 14;
constexpr uint16_t kIconType = 3;

struct Options {
  std::string command;
  std::string input;
  std::string output;
  std::string engine;  // --engine; else the one of --arch beside vantorc
  int arch = 0;        // 32 or 64 when given
  std::string icon;
  std::vector<std::vector<std::string>> resources;  // TYPE NAME FILE
  std::vector<std::vector<std::string>> menus;      // NAME FILE
  bool werror = false;                              // warnings stop the build
};

int Usage() {
  fprintf(stderr,
          "usage: vantorc build PROG.vtb [-o PROG.exe] [--icon FILE.ico] [--res TYPE NAME FILE]...\n"
          "                     [--menu NAME FILE.txt]... [--werror]\n"
          "       vantorc list PROG.exe|IMAGE [-o FILE]\n"
          "       vantorc raw IMAGE -o PROG.exe\n"
          "       vantorc keywords | reference | grammar\n"
          "       vantorc explain PROG.vtb LINE CODE\n"
          "       vantorc lsp\n"
          "build and raw also take --arch 32|64 or --engine ENGINE.exe\n");
  return 2;
}

int Fail(const std::string &message) {
  fprintf(stderr, "vantorc: %s\n", message.c_str());
  return 1;
}

bool ParseOptions(int argc, char **argv, Options *o) {
  if (argc < 2) return false;
  o->command = argv[1];
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) {
      o->output = argv[++i];
    } else if (a == "--arch" && i + 1 < argc) {
      std::string bits = argv[++i];
      if (bits != "32" && bits != "64") return false;
      o->arch = std::stoi(bits);
    } else if (a == "--werror") {
      o->werror = true;
    } else if (a == "--engine" && i + 1 < argc) {
      o->engine = argv[++i];
    } else if (a == "--icon" && i + 1 < argc) {
      o->icon = argv[++i];
    } else if (a == "--res" && i + 3 < argc) {
      o->resources.push_back({argv[i + 1], argv[i + 2], argv[i + 3]});
      i += 3;
    } else if (a == "--menu" && i + 2 < argc) {
      o->menus.push_back({argv[i + 1], argv[i + 2]});
      i += 2;
    } else if (o->input.empty() && !a.empty() && a[0] != '-') {
      o->input = a;
    } else {
      return false;
    }
  }
  return true;
}

// PROG.vtb -> PROG.exe in the same folder.
std::string ExecutableBeside(const std::string &source) {
  size_t dot = source.find_last_of('.');
  size_t slash = source.find_last_of("\\/");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = source.size();
  return source.substr(0, dot) + ".exe";
}

bool AddIcon(const std::string &path, std::vector<ExtraResource> *extra, std::string *error) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) {
    *error = "cannot read " + path;
    return false;
  }
  IconResources icon;
  if (!ReadIconFile(std::vector<uint8_t>(bytes.begin(), bytes.end()), 1, &icon, error)) {
    *error = path + ": " + *error;
    return false;
  }
  ResourceId group{true, kGroupIconType, ""};
  extra->push_back({group, ResourceId{true, kIconGroupId, ""}, icon.group});
  for (const IconImage &image : icon.images) {
    extra->push_back({ResourceId{true, kIconType, ""}, ResourceId{true, image.id, ""}, image.data});
  }
  return true;
}

constexpr uint16_t kBitmapResourceType = 2;
constexpr size_t kBmpFileHeaderSize = 14;

bool AddResource(const std::vector<std::string> &spec, std::vector<ExtraResource> *extra,
                 std::string *error) {
  ExtraResource r;
  if (!ParseResourceId(spec[0], &r.type) || !ParseResourceId(spec[1], &r.name)) {
    *error = "bad resource type or name: " + spec[0] + " " + spec[1];
    return false;
  }
  std::string bytes;
  if (!ReadWholeFile(spec[2], &bytes)) {
    *error = "cannot read " + spec[2];
    return false;
  }
  // a bitmap resource holds the bitmap without the file header a .bmp file starts with
  if (r.type.isNumber && r.type.number == kBitmapResourceType && bytes.size() > kBmpFileHeaderSize &&
      bytes.compare(0, 2, "BM") == 0) {
    bytes.erase(0, kBmpFileHeaderSize);
  }
  r.data.assign(bytes.begin(), bytes.end());
  extra->push_back(r);
  return true;
}

// A menu resource from a file of menu item strings.
bool AddMenu(const std::vector<std::string> &spec, std::vector<ExtraResource> *extra, std::string *error) {
  ExtraResource r;
  r.type = ResourceId{true, kMenuResourceType, ""};
  if (!ParseResourceId(spec[0], &r.name)) {
    *error = "bad menu name: " + spec[0];
    return false;
  }
  std::string text;
  if (!ReadWholeFile(spec[1], &text)) {
    *error = "cannot read " + spec[1];
    return false;
  }
  if (!BuildMenuResource(text, &r.data, error)) {
    *error = spec[1] + ": " + *error;
    return false;
  }
  extra->push_back(r);
  return true;
}

// The engine of --arch beside vantorc. Without --arch the 32-bit engine is taken when it is
// there, else vantor.exe as it is (in a build folder, that build's engine).
bool ChooseEngine(Options *o, std::string *error) {
  if (!o->engine.empty()) return true;
  std::string folder = CompilerFolder();
  for (const std::string &name : EngineNames(o->arch == 64 ? 64 : 32)) {
    std::string bytes;
    if (!ReadWholeFile(folder + name, &bytes)) continue;
    if (ExecutableBits(bytes) == (o->arch == 64 ? 64 : 32)) {
      o->engine = folder + name;
      return true;
    }
  }
  if (o->arch == 0) {
    o->engine = folder + "vantor.exe";
    return true;
  }
  *error = "no " + std::to_string(o->arch) + "-bit engine beside vantorc in " + folder;
  return false;
}

// The image ends with its terminator, so that the engine reads exactly this text.
int Embed(std::string image, const Options &o, const std::vector<ExtraResource> &extra) {
  std::vector<uint8_t> bytes(image.begin(), image.end());
  bytes.push_back(0);
  Scramble(bytes.data(), bytes.size());
  std::string error;
  if (!EmbedImage(o.engine, o.output, bytes.data(), bytes.size(), extra, &error)) return Fail(error);
  return 0;
}

int Build(Options o) {
  std::string source;
  if (!ReadWholeFile(o.input, &source)) return Fail("cannot read " + o.input);
  std::string image;
  std::vector<CompileError> errors;
  bool compiled = CompileProgram(source, &image, &errors);
  std::vector<CompileError> warnings = CheckProgram(source);
  fputs(FormatDiagnostics(o.input, errors, warnings).c_str(), stderr);
  if (!compiled || (o.werror && !warnings.empty())) return 1;
  std::vector<ExtraResource> extra;
  std::string error;
  if (!o.icon.empty() && !AddIcon(o.icon, &extra, &error)) return Fail(error);
  for (const auto &spec : o.resources) {
    if (!AddResource(spec, &extra, &error)) return Fail(error);
  }
  for (const auto &spec : o.menus) {
    if (!AddMenu(spec, &extra, &error)) return Fail(error);
  }
  if (o.output.empty()) o.output = ExecutableBeside(o.input);
  if (!ChooseEngine(&o, &error)) return Fail(error);
  return Embed(image, o, extra);
}

int List(const Options &o) {
  std::string data;
  if (!ReadWholeFile(o.input, &data)) return Fail("cannot read " + o.input);
  std::string error;
  if (data.compare(0, 2, "MZ") == 0 && !ReadEmbeddedImage(o.input, &data, &error)) return Fail(error);
  std::string text = ListProgram(data);
  if (!o.output.empty()) return WriteWholeFile(o.output, text) ? 0 : Fail("cannot write " + o.output);
  UseBinaryStandardStreams();  // lines end as the listing ends them
  fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

int Raw(Options o) {
  std::string image;
  if (!ReadWholeFile(o.input, &image)) return Fail("cannot read " + o.input);
  if (image.find('\0') != std::string::npos) {
    return Fail(o.input + " holds a zero byte, which would end the program there");
  }
  std::string error;
  if (!ChooseEngine(&o, &error)) return Fail(error);
  return Embed(image, o, {});
}

// The explanation of a run-time error that a program reported in its error box: for the
// scripts that run a built program and see only the box.
int Explain(int argc, char **argv) {
  if (argc != 5) return Usage();
  std::string source;
  if (!ReadWholeFile(argv[2], &source)) return Fail(std::string("cannot read ") + argv[2]);
  int line = atoi(argv[3]);
  bool isImage = source.compare(0, 2, "MZ") == 0;
  std::string error;
  if (isImage && !ReadEmbeddedImage(argv[2], &source, &error)) return Fail(error);
  fputs(ExplainRunError(argv[2], line, atoi(argv[4]), ProgramLineText(source, isImage, line)).c_str(),
        stdout);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc > 1 && strcmp(argv[1], "explain") == 0) return Explain(argc, argv);
  if (argc > 1 && strcmp(argv[1], "lsp") == 0) {
    UseBinaryStandardStreams();  // messages count their bytes
    return Serve(stdin, stdout);  // "--stdio", which clients may add, is what it does anyway
  }
  Options o;
  if (!ParseOptions(argc, argv, &o)) return Usage();
  if (o.command == "keywords" && o.input.empty()) {
    fputs(KeywordReference().c_str(), stdout);
    return 0;
  }
  if ((o.command == "reference" || o.command == "grammar") && o.input.empty()) {
    UseBinaryStandardStreams();  // the committed files have LF line ends
    fputs((o.command == "grammar" ? TextMateGrammar() : StatementReference()).c_str(), stdout);
    return 0;
  }
  if (o.input.empty()) return Usage();
  if (o.command == "build") return Build(o);
  if (o.command == "list") return List(o);
  if (o.command == "raw" && !o.output.empty()) return Raw(o);
  return Usage();
}
