// vantorc and the engine as a user meets them: build, run, list, icon and resources.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tools/vantorc/compiler.h"
#include "tools/vantorc/file_io.h"

namespace {

// Wraps s in double quotes for a command line; quotes inside s are not escaped.
std::string Quote(const std::string &s) { return "\"" + s + "\""; }

// Creates the work folder on every call, then returns the path in Windows form.
std::string WorkPath(const std::string &name) {
  std::filesystem::create_directories(driver::WindowsPath(E2E_WORK_DIR));
  return driver::WindowsPath(std::string(E2E_WORK_DIR) + "/" + name);
}

// Runs vantorc with args (and the engine of this build); its exit code.
unsigned long Vantorc(const std::string &args) {
  driver::ProcessResult tool = driver::Run(Quote(driver::WindowsPath(VANTORC_EXE)) + " " + args +
                                           " --engine " + Quote(driver::WindowsPath(VANTOR_EXE)));
  // The tool must finish by itself and show no message box, whatever its exit code.
  EXPECT_TRUE(tool.finished);
  EXPECT_TRUE(tool.boxes.empty());
  return tool.exitCode;
}

// First removes the executable named after the part of name before its first ".", so "line5.vtb"
// removes "line5.exe". Without this, one left from an earlier run could pass the existence checks.
std::string Write(const std::string &name, const std::string &content) {
  std::string path = WorkPath(name);
  std::filesystem::remove(WorkPath(name.substr(0, name.find('.')) + ".exe"));
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

TEST(CompilerE2E, RunTimeErrorOnSourceLineFiveReportsLineFive) {
  std::string source = Write("line5.vtb", "' fails on line 5\r\n\r\n; comments and blank lines count\nEND_IF\nEND 1\nEND\n");
  ASSERT_EQ(Vantorc("build " + Quote(source)), 0u);  // without -o: beside the source
  std::string exe = WorkPath("line5.exe");
  ASSERT_TRUE(std::filesystem::exists(exe));
  driver::ProcessResult run = driver::Run(Quote(exe));
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0u);
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].caption, "Error");
  EXPECT_NE(run.boxes[0].text.find("Line number: 5\n"), std::string::npos) << run.boxes[0].text;
}

// Exit code 1, and because Write removed any earlier executable, its absence shows that this build
// wrote nothing.
TEST(CompilerE2E, CompileErrorWritesNoExecutable) {
  std::string source = Write("broken.vtb", "PRINT 1\nFOR i 1 TO 3\n");
  std::string exe = WorkPath("broken.exe");
  EXPECT_EQ(Vantorc("build " + Quote(source) + " -o " + Quote(exe)), 1u);
  EXPECT_FALSE(std::filesystem::exists(exe));
}

// A warning names its place and leaves the executable built; with --werror it is not.
TEST(CompilerE2E, WarningsLeaveTheProgramBuiltUnlessWerror) {
  std::string source = Write("warned.vtb", "PRINT 1\r\nPRNT 2\r\n");
  std::string exe = WorkPath("warned.exe");
  for (bool werror : {false, true}) {
    std::string output;
    // RunRedirected captures what the tool writes, so the warning text can be compared.
    driver::ProcessResult tool = driver::RunRedirected(
        Quote(driver::WindowsPath(VANTORC_EXE)) + " build " + Quote(source) + " -o " + Quote(exe) +
            " --engine " + Quote(driver::WindowsPath(VANTOR_EXE)) + (werror ? " --werror" : ""),
        "", &output);
    ASSERT_TRUE(tool.finished);
    EXPECT_EQ(tool.exitCode, werror ? 1u : 0u);
    // Carriage returns are dropped so the output can be compared line by line with "\n".
    output.erase(std::remove(output.begin(), output.end(), '\r'), output.end());
    EXPECT_EQ(output, source +
                          ":2:1: warning: 'PRNT' is neither a statement, a routine nor a variable "
                          "(did you mean PRINT?)\n");
    EXPECT_EQ(std::filesystem::exists(exe), !werror);
    // Removing the executable makes the next pass's existence check test only that pass.
    std::filesystem::remove(exe);
  }
}

TEST(CompilerE2E, ListOfTheExecutableIsTheListingOfItsSource) {
  std::string text = "' listed\nFOR i = 1 TO 3\n  PRINT len(s), EV_X\nNEXT i\nIF a THEN END\n";
  std::string source = Write("listed.vtb", text);
  std::string exe = WorkPath("listed.exe");
  std::string listing = WorkPath("listed.txt");
  // The build is listed back and compared with ListProgram of a fresh compile of the same text. So
  // the executable must hold the compiled image unchanged.
  ASSERT_EQ(Vantorc("build " + Quote(source) + " -o " + Quote(exe)), 0u);
  ASSERT_EQ(Vantorc("list " + Quote(exe) + " -o " + Quote(listing)), 0u);
  std::string listed, image;
  std::vector<CompileError> errors;
  ASSERT_TRUE(ReadWholeFile(listing, &listed));
  ASSERT_TRUE(CompileProgram(text, &image, &errors));
  EXPECT_EQ(listed, ListProgram(image));
  // The listing spells tokens as upper-case names, puts EV_X back from its constant token and
  // drops the blank after the comma.
  EXPECT_NE(listed.find("PRINT LEN(s),EV_X"), std::string::npos) << listed;
}

// The bytes of resource (type, name) in module, read through the resource functions.
std::string ResourceBytes(HMODULE module, LPCSTR type, LPCSTR name) {
  HRSRC found = FindResourceA(module, name, type);
  if (found == nullptr) return "<missing>";
  HGLOBAL loaded = LoadResource(module, found);
  const char *data = static_cast<const char *>(LockResource(loaded));
  return std::string(data, SizeofResource(module, found));
}

TEST(CompilerE2E, IconAndUserResourcesAreEmbedded) {
  // an icon file with a 16 and a 32 pixel image; their bytes are told apart by content
  std::string small(40, 's'), large(60, 'L');
  // The icon file header is two zero bytes, type 1 and count 2, each as two bytes.
  std::string ico("\0\0\1\0\2\0", 6);
  // An entry is width, height, colour count 0, a reserved 0, one plane and 32 bits per pixel, then
  // the image's byte size and file offset.
  auto entry = [](int size, uint32_t bytes, uint32_t offset) {
    std::string e = {static_cast<char>(size), static_cast<char>(size), 0, 0, 1, 0, 32, 0};
    for (uint32_t v : {bytes, offset}) {
      // The size and offset are written in little-endian order, four bytes each.
      for (int i = 0; i < 4; ++i) e += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return e;
  };
  // The first image starts after 6 header bytes and two 16-byte entries, at 38. The second starts
  // 40 bytes later, at 78.
  ico += entry(16, 40, 38) + entry(32, 60, 78) + small + large;
  std::string icon = Write("app.ico", ico);
  std::string picture = Write("logo.bin", "picture bytes");
  // The zero byte inside the data checks that resources are copied by length, not as C strings.
  std::string bitmap = Write("map.bin", std::string("bitmap\0bytes", 12));
  std::string source = Write("res.vtb", "END\n");
  std::string exe = WorkPath("res.exe");
  ASSERT_EQ(Vantorc("build " + Quote(source) + " -o " + Quote(exe) + " --icon " + Quote(icon) +
                    " --res RTIMAGE Logo " + Quote(picture) + " --res 2 7 " + Quote(bitmap)),
            0u);

  // The executable is loaded as a data file, so its resources can be read without running any of
  // its code.
  HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  std::string group = ResourceBytes(module, MAKEINTRESOURCEA(14), MAKEINTRESOURCEA(101));
  // The group keeps the 6-byte header, but each entry in it is 14 bytes, because a 2-byte resource
  // id stands where the file had a 4-byte offset.
  ASSERT_EQ(group.size(), 6u + 2 * 14);
  // LookupIconIdFromDirectoryEx picks the group entry that best fits 32 by 32 and returns its icon
  // id. Type 3 is the icon resource type, so the bytes come back as the large image.
  int id = LookupIconIdFromDirectoryEx(
      reinterpret_cast<BYTE *>(&group[0]), TRUE, 32, 32, LR_DEFAULTCOLOR);
  EXPECT_EQ(ResourceBytes(module, MAKEINTRESOURCEA(3), MAKEINTRESOURCEA(id)), large);
  id = LookupIconIdFromDirectoryEx(reinterpret_cast<BYTE *>(&group[0]), TRUE, 16, 16, LR_DEFAULTCOLOR);
  EXPECT_EQ(ResourceBytes(module, MAKEINTRESOURCEA(3), MAKEINTRESOURCEA(id)), small);
  EXPECT_EQ(ResourceBytes(module, "RTIMAGE", "LOGO"), "picture bytes");
  EXPECT_EQ(ResourceBytes(module, MAKEINTRESOURCEA(2), MAKEINTRESOURCEA(7)), std::string("bitmap\0bytes", 12));
  FreeLibrary(module);

  // the program still runs: it ends without a box
  driver::ProcessResult run = driver::Run(Quote(exe));
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.boxes.empty());
}

}  // namespace
