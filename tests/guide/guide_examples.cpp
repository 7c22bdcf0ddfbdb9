// The example programs of the guide.
#include "tests/guide/guide_examples.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// One fenced block of a chapter: info is the text after the three backticks (such as "vantor
// window"), and text holds the block's lines, each with trailing blanks cut and ended by a line
// feed.
struct Block {
  std::string info;  // the fence's info string
  std::string text;
  int line;  // of the opening fence
};

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) s.pop_back();
  return s;
}

// The fenced blocks of a chapter, each with what follows its opening fence; between two blocks
// only blank lines may stand for the second to belong to the first (see `adjacent`).
std::vector<Block> FencedBlocks(const std::string &chapter, std::vector<bool> *adjacent) {
  std::vector<Block> blocks;
  std::istringstream lines(chapter);
  std::string line;
  // onlyBlanksSince turns true when a block closes and false at any non-blank line outside a
  // block, so it starts false and a chapter's first block is never adjacent.
  bool inside = false, onlyBlanksSince = false;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = TrimRight(line);
    // Any line starting with three backticks toggles the state; a fence of four backticks leaves
    // the extra backtick in info, so that block's info matches no kind.
    if (line.compare(0, 3, "```") == 0) {
      if (!inside) {
        adjacent->push_back(onlyBlanksSince);
        blocks.push_back({line.substr(3), "", number});
      } else {
        onlyBlanksSince = true;
      }
      inside = !inside;
      continue;
    }
    if (inside) {
      // A block with no closing fence takes every line up to the chapter's end.
      blocks.back().text += line + "\n";
    } else if (!line.empty()) {
      onlyBlanksSince = false;
    }
  }
  return blocks;
}

std::string ReadFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::vector<GuideExample> ReadGuideExamples(const std::string &folder) {
  std::vector<std::filesystem::path> chapters;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".md") chapters.push_back(entry.path());
  }
  // The directory iterator's order is unspecified, so sorting by path makes the chapter order, and
  // with it each example's number, the same on every run.
  std::sort(chapters.begin(), chapters.end());
  std::vector<GuideExample> examples;
  for (const std::filesystem::path &chapter : chapters) {
    std::vector<bool> adjacent;
    std::vector<Block> blocks = FencedBlocks(ReadFile(chapter), &adjacent);
    std::string stem = chapter.stem().string();
    int count = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
      const Block &b = blocks[i];
      if (b.info != "vantor" && b.info != "vantor window") continue;
      GuideExample e;
      e.where = chapter.filename().string() + ":" + std::to_string(b.line);
      // Only program blocks are counted, so the third "vantor" block of 07-console.md is named
      // "07-console-3" whatever input or output blocks stand before it.
      e.name = stem + "-" + std::to_string(++count);
      e.source = b.text;
      e.window = b.info == "vantor window";
      size_t next = i + 1;
      if (next < blocks.size() && adjacent[next] && blocks[next].info == "input") {
        e.input = blocks[next++].text;
      }
      // An output block may follow the input block or the program itself; output shown before
      // input is taken as output and the input after it is ignored.
      if (next < blocks.size() && adjacent[next] && blocks[next].info == "output") {
        e.output = blocks[next].text;
      }
      examples.push_back(e);
    }
  }
  return examples;
}

std::string CompareForm(const std::string &text) {
  std::istringstream lines(text);
  std::string line, out;
  while (std::getline(lines, line)) out += TrimRight(line) + "\n";
  return out;
}
