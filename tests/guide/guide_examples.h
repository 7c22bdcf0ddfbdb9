// The example programs of the guide (docs/guide/*.md): every fenced block marked `vantor` is a
// whole console program, followed by the input it reads and the output it prints when the guide
// shows them; every block marked `vantor window` is a whole window program.
#pragma once
#include <string>
#include <vector>

struct GuideExample {
  std::string where;   // chapter file and line of the block, for messages
  std::string name;    // chapter and number, a file name: "07-console-3"
  std::string source;  // the program, lines ended by line feeds
  std::string input;   // the ```input block after it
  std::string output;  // the ```output block after it
  bool window = false;
};

// The examples of every chapter in folder, in the order of the chapters' names.
std::vector<GuideExample> ReadGuideExamples(const std::string &folder);

// Text with the trailing blanks of each line cut, each line ended by a line feed: the form in
// which shown output is compared (an editor may strip a printed blank from the guide).
std::string CompareForm(const std::string &text);
