// The sweep's cases, generated from the signature table: for each statement its argument
// kinds give one right value per argument, and every case changes one thing in that line.
#include "tests/sweep/sweep_cases.h"

#include <cstring>

#include "tests/unit/test_vantor.h"
#include "tools/vantorc/compiler.h"

namespace sweep {
namespace {

constexpr int kSlots = 25;

// A name a value may use, and the lines that make it what its name says before the case runs.
struct Prepared {
  const char *name;
  const char *setup;
};

// Every variable is defined by the head of each case; only the set-up of the names a case
// uses runs, so that a case that needs no window opens none.
const char kHead[] =
    "TYPE T1\n  DEFINE a, b:INT\nEND TYPE\n"
    "DEFINE n, rep, arr[4]:INT\nDEFINE s:STRING\nDEFINE s255[256], s64k[65536]:ISTRING\n"
    "DEFINE rec:T1\n"
    "DEFINE f, fc:FILE\nDEFINE bf:BFILE\nDEFINE m, mf:MEMORY\nDEFINE p:POINTER\n"
    "DEFINE w, wn, wc:WINDOW\nDEFINE d, dn, dc:DIALOG\n";

const Prepared kPrepared[] = {
    {"s255", "s255 = STRING(255,\"a\")\n"},
    {"s64k", "s64k = SPACE(65535)\n"},
    {"f", "OPEN_FILE f,\"sweep.txt\",\"W\"\n"},
    {"fc", "OPEN_FILE fc,\"closed.txt\",\"W\"\nCLOSE_FILE fc\n"},
    {"bf", "OPEN_FILE bf,\"sweep.bin\",\"W\"\n"},
    {"m", "ALLOC_MEM m,4,16\n"},
    {"mf", "ALLOC_MEM mf,4,16\nFREE_MEM mf\n"},
    {"p", "p = n\n"},
    {"w", "WINDOW_OPEN w,0,0,200,120,0,0,\"sweep\",OnEvent\n"},
    {"wc", "WINDOW_OPEN wc,0,0,200,120,0,0,\"sweep\",OnEvent\nWINDOW_CLOSE wc\n"},
    {"d", "DIALOG_CREATE d,0,0,200,120,0,0,\"sweep\",OnEvent\n"},
    {"dc", "DIALOG_CREATE dc,0,0,200,120,0,0,\"sweep\",OnEvent\nDIALOG_SHOW dc\nDIALOG_CLOSE dc\n"},
};

// The routine every label argument names; a handler that runs gives 0 back.
const char kTail[] = "END\nOnEvent:\nRETURN 0\n";

// The right value of each argument kind of the table's notation.
const char *GoodValue(const std::string &kind) {
  static const struct {
    const char *kind, *value;
  } kGood[] = {{"window", "w"},   {"WINDOW", "w"},      {"DIALOG", "d"},  {"FILE", "f"},
               {"BFILE", "bf"},   {"MEMORY", "m"},      {"POINTER", "p"}, {"STRING", "\"x\""},
               {"variable", "n"}, {"label", "OnEvent"}, {"type", "INT"},  {"text", "x"}};
  for (const auto &g : kGood) {
    if (kind == g.kind) return g.value;
  }
  return "1";  // number, INT, DOUBLE, value, condition
}

// Values of every wrong kind: a number, a text, an undefined name, a whole array, a record, a
// closed file, a freed block, windows and dialogs never opened or closed.
const char *const kWrongKinds[] = {"1",  "\"x\"", "zz", "arr", "rec", "fc",
                                   "mf", "wn",    "wc", "dn",  "dc"};
const char *const kBoundaries[] = {"0",          "-1",    "2147483647", "-2147483648",
                                   "4294967296", "1e300", "-1e300"};
const char *const kTexts[] = {"\"\"", "s255", "s64k"};

bool IsNumberKind(const std::string &kind) {
  return kind == "number" || kind == "INT" || kind == "DOUBLE" || kind == "value" ||
         kind == "condition";
}
bool IsTextKind(const std::string &kind) {
  return kind == "STRING" || kind == "value" || kind == "text";
}

// The items of a notation in order, "name:kind" each: "a:INT, [b:STRING...]" gives a:INT,
// b:STRING.
std::vector<std::string> Items(const char *notation) {
  std::vector<std::string> items;
  std::string item;
  for (const char *p = notation;; ++p) {
    if (*p == ',' || *p == '\0') {
      if (item.find(':') != std::string::npos) items.push_back(item);
      item.clear();
      if (*p == '\0') break;
    } else if (*p != '[' && *p != ']' && *p != ' ' && *p != '.') {
      item += *p;
    }
  }
  return items;
}

std::vector<std::string> Kinds(const char *notation) {
  std::vector<std::string> kinds;
  for (const std::string &item : Items(notation)) kinds.push_back(item.substr(item.find(':') + 1));
  return kinds;
}

std::string Join(const std::vector<std::string> &values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + values[i];
  return text;
}

// The right values of the first count arguments (items beyond the notation repeat its last).
// A few arguments are right only with values of their own: a file's mode.
std::vector<std::string> GoodValues(const char *notation, int count) {
  static const struct { const char *item, *value; } kOwn[] = {{"mode:STRING", "\"W\""}};
  std::vector<std::string> items = Items(notation);
  std::vector<std::string> values;
  for (int i = 0; i < count; ++i) {
    if (items.empty()) {
      values.push_back("1");
      continue;
    }
    const std::string &item = items[std::min<size_t>(i, items.size() - 1)];
    const char *value = GoodValue(item.substr(item.find(':') + 1));
    for (const auto &own : kOwn) {
      if (item == own.item) value = own.value;
    }
    values.push_back(value);
  }
  return values;
}

void AddCountCases(const Signature &s, std::vector<Case> *out) {
  if (s.minArguments > 0) {
    out->push_back({&s, "too few", Join(GoodValues(s.arguments, s.minArguments - 1))});
  }
  int more = std::min(s.maxArguments + 1, kSlots + 1);
  out->push_back({&s, "too many", Join(GoodValues(s.arguments, more))});
}

void AddArgumentCases(const Signature &s, const std::vector<std::string> &kinds, int index,
                      std::vector<Case> *out) {
  const std::string &kind = kinds[index];
  std::vector<std::string> values = GoodValues(s.arguments, std::max(s.minArguments, index + 1));
  std::string good = values[index];
  auto add = [&](const std::string &value, const std::string &label) {
    if (good == value) return;
    values[index] = value;
    out->push_back({&s, "arg " + std::to_string(index + 1) + " = " + label, Join(values)});
  };
  for (const char *v : kWrongKinds) add(v, v);
  if (IsNumberKind(kind)) {
    for (const char *v : kBoundaries) add(v, v);
  }
  if (IsTextKind(kind)) {
    for (const char *v : kTexts) add(v, v);
    // literals of a slot's 255 characters and of 65,535, which no slot holds
    for (size_t length : {size_t{253}, size_t{65535}}) {
      add("\"" + std::string(length, 'a') + "\"", std::to_string(length) + " a's");
    }
  }
}

bool UsesName(const std::string &text, const char *name) {
  size_t length = strlen(name);
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    auto isName = [](char c) { return isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    bool before = at > 0 && isName(text[at - 1]);
    bool after = at + length < text.size() && isName(text[at + length]);
    if (!before && !after) return true;
  }
  return false;
}

// The head and the set-up a line's names need, compiled; *lines counts its lines.
std::string Setup(const std::string &arguments, int *lines) {
  std::string source = kHead;
  for (const Prepared &p : kPrepared) {
    if (UsesName(arguments, p.name)) source += p.setup;
  }
  std::string image;
  std::vector<CompileError> errors;
  CompileProgram(source, &image, &errors);
  *lines = 0;
  for (char c : source) *lines += c == '\n';
  return image;
}

// The object a repeated statement works on when its first argument is one: made before the
// statement in each pass (unless the statement makes it) and undone after it (unless the
// statement undoes it), so that a thousand passes make and release a thousand. A dialog
// object lives as long as its variable, so a dialog is not made afresh.
struct Fresh {
  const char *kind;
  const char *make;  // the statement that makes it
  const char *rest;  // the arguments of make after the variable
  const char *undo;  // the statement that releases it
};
const Fresh kFresh[] = {
    {"WINDOW", "WINDOW_OPEN", ",0,0,200,120,0,0,\"sweep\",OnEvent", "WINDOW_CLOSE"},
    {"FILE", "OPEN_FILE", ",\"fresh.txt\",\"W\"", "CLOSE_FILE"},
    {"BFILE", "OPEN_FILE", ",\"fresh.bin\",\"W\"", "CLOSE_FILE"},
    {"MEMORY", "ALLOC_MEM", ",4,16", "FREE_MEM"},
};

std::string Compile(const std::string &source) {
  std::string image;
  std::vector<CompileError> errors;
  CompileProgram(source, &image, &errors);
  return image;
}

std::string Tail() {
  return Compile(kTail);
}

}  // namespace

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  size_t count = 0;
  const Signature *table = Signatures(&count);
  for (size_t i = 0; i < count; ++i) {
    const Signature &s = table[i];
    std::vector<std::string> kinds = Kinds(s.arguments);
    AddCountCases(s, &cases);
    for (size_t k = 0; k < kinds.size(); ++k)
      AddArgumentCases(s, kinds, static_cast<int>(k), &cases);
  }
  return cases;
}

std::string GoodArguments(const Signature &s) {
  return Join(GoodValues(s.arguments, s.minArguments));
}

std::string CaseImage(const Case &c, int *line) {
  std::string image = Setup(c.arguments, line);
  ++*line;
  image += Op(c.statement->opcode) + (c.arguments.empty() ? "" : " " + c.arguments) + "\r\n";
  return image + Tail();
}

std::string RepeatImage(const Signature &s, int times, int *line) {
  std::vector<std::string> kinds = Kinds(s.arguments);
  std::vector<std::string> values = GoodValues(s.arguments, s.minArguments);
  std::string define, before, after;
  for (const Fresh &f : kFresh) {
    if (values.empty() || kinds[0] != f.kind) continue;
    values[0] = "fresh";
    define = std::string("DEFINE fresh:") + f.kind + "\n";
    if (strcmp(s.name, f.make) != 0) before = std::string(f.make) + " fresh" + f.rest + "\n";
    if (strcmp(s.name, f.undo) != 0) after = std::string(f.undo) + " fresh\n";
  }
  std::string arguments = Join(values);
  std::string image = Setup(arguments, line);
  std::string head = define + "FOR rep = 1 TO " + std::to_string(times) + "\n" + before;
  image += Compile(head);
  for (char c : head) *line += c == '\n';
  ++*line;
  image += Op(s.opcode) + (arguments.empty() ? "" : " " + arguments) + "\r\n";
  return image + Compile(after + "NEXT rep\n") + Tail();
}

}  // namespace sweep
