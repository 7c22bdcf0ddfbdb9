// The hostile cases of the statement sweep, generated from the signature table: wrong argument
// counts, every argument replaced by values of the wrong kind, boundary numbers and long texts.
#pragma once
#include <string>
#include <vector>

#include "interp/signatures.h"

namespace sweep {

struct Case {
  const Signature *statement;
  std::string what;       // which change this case makes, e.g. "arg 2 = wn"
  std::string arguments;  // the statement line's argument text, as the image holds it
};

// Every case of every statement, in the order of the table.
std::vector<Case> AllCases();

// The program image of a case: the set-up its values need, the statement line, the end and the
// routine every handler argument names. *line is the statement's 1-based line.
std::string CaseImage(const Case &c, int *line);

// The image that runs a statement's well-formed line 1,000 times (for handle counts), or ""
// when it has none worth repeating. *line as above.
std::string RepeatImage(const Signature &s, int times, int *line);

// The well-formed argument text of a statement: one right value per required argument.
std::string GoodArguments(const Signature &s);

}  // namespace sweep
