// Statements no path reaches: those after END, GOTO, JUMP or RETURN on a line of their own,
// before the next label or the next line that continues or closes a block.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/vantorc/compiler.h"

struct Reachability {
  std::vector<CompileError> warnings;  // the first statement of each stretch, and each DECLARE
  // routines (upper case) whose DECLARE no path runs -> the DECLARE's line
  std::map<std::string, int> unreachedDeclares;
};

Reachability CheckReachability(const std::vector<std::string> &lines);
