// Shapes of the protocol.
#include "tools/vantorc/lsp/protocol.h"

#include "interp/type_list.h"
#include "tools/vantorc/source_lines.h"
#include "tools/vantorc/source_text.h"

namespace {

// Positions carry the byte column as character. Every Windows-1252 character converts here to a
// code point below 0x10000, one UTF-16 unit, so byte columns match the protocol's default
// counting.
Json PositionJson(int line, int character) {
  Json position = Json::Object();
  position.Set("line", line);
  position.Set("character", character);
  return position;
}

}  // namespace

// A span never crosses lines, so start and end share its line.
Json RangeJson(const Span &span) {
  Json range = Json::Object();
  range.Set("start", PositionJson(span.line, span.start));
  range.Set("end", PositionJson(span.line, span.end));
  return range;
}

Json LocationJson(const std::string &uri, const Span &span) {
  Json location = Json::Object();
  location.Set("uri", uri);
  location.Set("range", RangeJson(span));
  return location;
}

Json MarkdownJson(const std::string &markdown) {
  Json content = Json::Object();
  content.Set("kind", "markdown");
  content.Set("value", markdown);
  return content;
}

// Each byte becomes the code point Windows1252Unit gives it, written as one to three UTF-8 bytes;
// there is no four-byte case. A code of 0xE9 becomes C3 A9.
std::string Utf8FromWindows1252(const std::string &text) {
  std::string out;
  for (char c : text) {
    unsigned code = Windows1252Unit(static_cast<unsigned char>(c));
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

// A line outside the program gives an empty string. The line is trimmed before it is converted.
std::string LineText(const ProgramIndex &index, int line) {
  if (line < 0 || line >= static_cast<int>(index.lines.size())) return "";
  return Utf8FromWindows1252(Trim(index.lines[line]));
}

// Built once on first call from the VANTOR_TYPES list, each name stringized. Names ending in "_0"
// are left out.
const std::vector<std::string> &BuiltinTypeNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
#define VANTOR_TYPE_NAME(code, name, width, format) all.push_back(#name);
    VANTOR_TYPES(VANTOR_TYPE_NAME)
#undef VANTOR_TYPE_NAME
    std::vector<std::string> usable;  // ARRAY_0, USER_0 and the like are the engine's own
    for (const std::string &n : all) {
      if (n.size() < 2 || n.compare(n.size() - 2, 2, "_0") != 0) usable.push_back(n);
    }
    return usable;
  }();
  return names;
}
