// Image lines back to source lines.
#include <string>
#include <vector>

#include "interp/constants.h"
#include "interp/opcodes.h"
#include "tools/vantorc/compiler.h"
#include "tools/vantorc/source_text.h"

namespace {

// The number a token's two bytes carry, or -1 when they are no token bytes.
int TokenNumber(const std::string &text, size_t i, int highMask) {
  // Both bytes after the lead must lie in the text. The low byte must be 0xE0–0xEF and gives the
  // low four bits. The bits of the high byte allowed by highMask give the upper bits. For example,
  // with mask 0x0F, high 0xE3 and low 0xE5 give (3<<4)|5 = 53.
  if (i + 2 >= text.size()) return -1;
  unsigned char high = static_cast<unsigned char>(text[i + 1]);
  unsigned char low = static_cast<unsigned char>(text[i + 2]);
  if (low < 0xE0 || low > 0xEF || high < 0xE0 || (high & ~highMask & 0x1F) != 0) return -1;
  return ((high & highMask) << 4) | (low - 0xE0);
}

std::string ConstantText(int index) {
  const char *name = ConstantEntry(index).name;
  return name != nullptr ? std::string(name) : "CONSTANT(" + std::to_string(index) + ")";
}

// Argument text with its tokens spelled out; string literals are copied as they are.
std::string ListArguments(const std::string &text) {
  std::string out;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Quotes toggle literal mode, so lead bytes inside a string literal are never decoded.
    if (c == '"') quoted = !quoted;
    int number = -1;
    if (!quoted && c == kOpcodeLead) number = TokenNumber(text, i, 0x0F);
    if (!quoted && c == kConstantLead) number = TokenNumber(text, i, 0x1F);
    // An opcode token without a name, or a constant number beyond the table, falls to the last
    // branch and is copied byte by byte.
    const char *name = c == kOpcodeLead && number >= 0 ? OpcodeName(number) : nullptr;
    if (name != nullptr) {
      out += name;
      i += 2;
    } else if (c == kConstantLead && number >= 0 && number < kConstantCount) {
      out += ConstantText(number);
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// v,a,b[,s] back to v = a TO b [STEP s]; other shapes are listed as they are.
std::string ListForArguments(const std::string &text) {
  size_t lead = SkipBlanks(text, 0);
  std::string args = ListArguments(text.substr(lead));
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    size_t comma = FindTopLevel(args, ',', from);
    parts.push_back(args.substr(from, comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  // Only three or four top-level parts are rebuilt as a loop, e.g. "i,1,10,2" becomes "i = 1 TO 10
  // STEP 2". Any other shape keeps its listed arguments with commas.
  if (parts.size() != 3 && parts.size() != 4) return text.substr(0, lead) + args;
  std::string out = text.substr(0, lead) + parts[0] + " = " + parts[1] + " TO " + parts[2];
  if (parts.size() == 4) out += " STEP " + parts[3];
  return out;
}

std::string ListLine(const std::string &line) {
  size_t at = SkipBlanks(line, 0);
  // Blank lines and lines starting with ' or ; are returned unchanged.
  if (at == line.size() || line[at] == '\'' || line[at] == ';') return line;
  int opcode = static_cast<unsigned char>(line[at]) == kOpcodeLead ? TokenNumber(line, at, 0x0F) : -1;
  const char *name = opcode >= 0 ? OpcodeName(opcode) : nullptr;
  // A line that does not start with a named opcode token still gets its tokens spelled out.
  if (name == nullptr) return line.substr(0, at) + ListArguments(line.substr(at));
  // at + 3 skips the lead and its two token bytes; TokenNumber succeeding guarantees they exist.
  std::string rest = line.substr(at + 3);
  std::string out = line.substr(0, at) + name;
  if (!rest.empty() && IsWordChar(rest[0])) out += ' ';  // keep the keyword a word of its own
  return out + (opcode == OP_FOR ? ListForArguments(rest) : ListArguments(rest));
}

}  // namespace

// Lines may end in LF or CRLF, and the CR is dropped. Every listed line ends in LF, including a
// last line that had no line end. An empty image gives an empty listing.
std::string ListProgram(const std::string &image) {
  std::string out;
  for (size_t start = 0; start < image.size();) {
    size_t lf = image.find('\n', start);
    size_t end = lf == std::string::npos ? image.size() : lf;
    size_t textEnd = end > start && image[end - 1] == '\r' ? end - 1 : end;
    out += ListLine(image.substr(start, textEnd - start)) + "\n";
    start = end + 1;
  }
  return out;
}
