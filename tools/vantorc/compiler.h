// The front end: BASIC source to the tokenized program image and back. Portable code, shared by
// vantorc and vantor-host.
#pragma once
#include <string>
#include <vector>

struct CompileError {
  int line;    // 1-based source line
  int column;  // 1-based byte column
  std::string message;
};

// Compiles source into the program image (without its terminating zero): one image line per
// source line, each ended by CR LF. Returns false, with every line's first error in errors,
// when the source cannot be compiled; image is then incomplete.
bool CompileProgram(const std::string &source, std::string *image,
                    std::vector<CompileError> *errors);

// Prints an image back as source: opcode tokens as keywords, constant tokens as names or
// CONSTANT(n), counted loops in their FOR ... TO ... form. Lines end with a line feed.
std::string ListProgram(const std::string &image);

// "file:line:col: message", the form editors and terminals understand.
std::string FormatCompileError(const std::string &file, const CompileError &error);

// What a program that compiles will fail on when it runs, as far as the source shows it:
// argument counts outside a statement's range, GOTO and CALL to undefined labels, words that are
// neither statements, routines nor variables, block statements without their partner.
std::vector<CompileError> CheckProgram(const std::string &source);

// "file:line:col: warning: message".
std::string FormatCompileWarning(const std::string &file, const CompileError &warning);

constexpr size_t kMaxDiagnostics = 100;  // what one run reports at most

// One-line IFs nested in one line: the compiler and its checks go no deeper (each level is a
// call of its own). A line that nests more cannot compile anyway: its IF argument would be over
// 255 characters.
constexpr int kMaxIfNesting = 64;

// Every error of a file, then every warning, each on a line of its own in file:line:col form,
// at most kMaxDiagnostics of them and then a line that says how many more there are.
std::string FormatDiagnostics(const std::string &file, const std::vector<CompileError> &errors,
                              const std::vector<CompileError> &warnings);
