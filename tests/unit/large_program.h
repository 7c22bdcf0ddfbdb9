// A long program of the kind real ones are: many routines of assignments, expressions, block and
// one-line IFs, FOR and WHILE loops, text functions and calls, all run three times by the main
// flow, which prints a few totals. Each routine's numbers differ, so no two lines read alike.
#pragma once
#include <string>

namespace large_program {

// One routine's lines: name R<k>, with parameters number:INT and label:STRING when k is even.
inline std::string Routine(int k) {
  std::string a = std::to_string(k % 97 + 2), b = std::to_string(k % 13 + 3);
  std::string g = "level" + std::to_string(k % 8), h = "level" + std::to_string((k + 3) % 8);
  std::string n = k % 2 == 0 ? "number" : "pass";
  std::string s = k % 2 == 0 ? "label" : "passName";
  std::string r = "R" + std::to_string(k) + ":\n";
  r += "DEFINE item, amount, middle:INT\nDEFINE ratio, scaled:DOUBLE\nDEFINE word:STRING\n";
  r += "amount = " + n + " * " + a + " + " + b + "\n";
  r += "middle = (amount + " + g + ") % " + b + " + 1\n";
  r += "ratio = amount / " + b + ".5 + " + h + " * 0.25\n";
  r += "scaled = SQRT(ABS(ratio)) + " + a + "\n";
  r += "IF amount > " + a + " THEN\n  " + g + " = " + g + " + amount % " + b + "\nELSE\n  " + g +
       " = " + g + " - 1\nEND IF\n";
  r += "FOR item = 1 TO 4\n  table[item + middle] = table[item] + item * " + b + " - middle\n";
  r += "  grandTotal = grandTotal + table[item + middle] % " + a + "\n";
  r += "  IF table[item] > " + a + "000 THEN table[item] = table[item] % " + b + "\nNEXT item\n";
  r += "IF ratio > " + b + " THEN grandTotal = grandTotal + 1 ELSE grandTotal = grandTotal - 1\n";
  r += "WHILE amount > " + b + "\n  amount = amount - " + a +
       "\n  countSeen = countSeen + 1\nWEND\n";
  r += "word = LEFT(" + s + " + \"abc" + a + "\", 3)\n";
  r += "IF LEN(word) = 3 & (MID(word, 1, 1) <> \"z\") THEN " + h + " = " + h +
       " + INSTR(word, \"b\")\n";
  r += "scaled = scaled * 2 - ratio / " + a + " + middle * middle\n";
  r += "IF scaled > 100 THEN\n  scaled = scaled / " + b + "\n  " + h + " = " + h + " + 1\nEND IF\n";
  r += "grandTotal = grandTotal + INT(scaled) % " + a + " + amount\n";
  r +=
      "DO\n  middle = middle + " + b + "\n  ratio = ratio + middle / 4\nUNTIL middle > " + a + "\n";
  r += "fractionSum = fractionSum + ratio - INT(ratio) + middle\n";
  r += g + " = (" + g + " + " + h + " * " + b + ") % 10007\n";
  r += "lastName = \"r" + std::to_string(k) + " \" + STR(middle)\n";
  r += "IF " + n + " = 3 & middle % 7 = 0 THEN countSeen = countSeen + LEN(lastName)\n";
  r += "amount = amount + " + g + " - " + h + " * 2 + " + a + "\n";
  r += "grandTotal = grandTotal + amount % " + b + " + middle % " + a + "\n";
  r += "RETURN\n";
  return r;
}

// A program of exactly `lines` source lines (at least a few hundred): the main flow calls each
// routine once a pass, for three passes.
inline std::string Source(int lines) {
  int routines = (lines - 16) * 2 / 87;  // 42 lines, a call and half a DECLARE each
  std::string p = "' A long program: every routine runs once a pass, for three passes.\n";
  for (int k = 0; k < routines; k += 2)
    p += "DECLARE R" + std::to_string(k) + "(number:INT, label:STRING)\n";
  p += "DEFINE level0, level1, level2, level3, level4, level5, level6, level7, pass, grandTotal, "
       "countSeen:INT\n";
  p += "DEFINE fractionSum:DOUBLE\nDEFINE passName, lastName:STRING\nDEFINE table[128]:INT\n";
  p += "FOR pass = 1 TO 3\n  passName = \"p\" + STR(pass)\n";
  for (int k = 0; k < routines; ++k) {
    p += "  R" + std::to_string(k) + (k % 2 == 0 ? " pass, \"v" + std::to_string(k) + "\"" : "") +
         "\n";
  }
  p += "  PRINT \"pass \", pass, \" total \", grandTotal, \" count \", countSeen\nNEXT pass\n";
  p += "PRINT \"sum \", INT(fractionSum), \" levels \", level0 + level1 + level2 + level3 + level4 "
       "+ "
       "level5 + level6 + level7\n";
  std::string body;
  for (int k = 0; k < routines; ++k) body += Routine(k);
  // lines that run once make up the count
  int have = 0;
  for (char c : p + body) have += c == '\n';
  for (int i = 0; i < lines - have - 1; ++i)
    p += "countSeen = countSeen + " + std::to_string(i) + "\n";
  return p + "END\n" + body;
}

}  // namespace large_program
