// The statement reference (docs/reference.md), generated from the signature table, and its
// parts for one statement, which the language server shows.
#pragma once
#include <string>
#include <vector>

#include "interp/signatures.h"

std::string StatementReference();

struct ReferenceArgument {
  std::string name;
  std::string kind;  // the table's kind: number, STRING, label, ...
  bool optional;
  bool repeats;
};

// A statement's arguments, from the table's notation.
std::vector<ReferenceArgument> StatementArguments(const Signature &s);
// The form a programmer writes: "MID text, start[, length]", "FOR counter = start TO end ...".
std::string StatementForm(const Signature &s);

enum class ErrorStyle { kLinks, kMeanings };
// One statement's entry in Markdown: form, description, arguments, errors, example.
std::string StatementEntry(const Signature &s, ErrorStyle style);
