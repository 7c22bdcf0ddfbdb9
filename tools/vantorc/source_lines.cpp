// Splitting source text into lines and converting them from UTF-8 to Windows-1252.
#include "tools/vantorc/source_lines.h"

#include <cstdint>
#include <cstdio>

namespace {

// Windows-1252 bytes 0x80-0x9F and the characters they stand for; the five unused bytes hold 0.
const uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The Windows-1252 byte of a code point, or -1.
int Windows1252Byte(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] != 0 && kHighControls[i] == cp) return 0x80 + i;
  }
  return -1;
}

// Decodes the UTF-8 sequence at text[pos]; its length, or 0 when it is not well formed.
size_t DecodeUtf8(const std::string &text, size_t pos, uint32_t *cp) {
  unsigned char lead = static_cast<unsigned char>(text[pos]);
  size_t length = lead < 0x80         ? 1
                  : (lead >> 5) == 6  ? 2
                  : (lead >> 4) == 14 ? 3
                  : (lead >> 3) == 30 ? 4
                                      : 0;
  if (length == 0 || pos + length > text.size()) return 0;
  uint32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(text[pos + i]);
    if ((c & 0xC0) != 0x80) return 0;
    value = (value << 6) | (c & 0x3F);
  }
  static const uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *cp = value;
  return length;
}

std::string CodePointName(uint32_t cp) {
  char buffer[16];
  snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

}  // namespace

uint16_t Windows1252Unit(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0 || kHighControls[byte - 0x80] == 0) return byte;
  return kHighControls[byte - 0x80];
}

bool Utf8ToWindows1252(const std::string &utf8, std::string *out, size_t *badIndex,
                       std::string *message) {
  out->clear();
  size_t index = 0;
  for (size_t pos = 0; pos < utf8.size(); ++index) {
    unsigned char lead = static_cast<unsigned char>(utf8[pos]);
    if (lead >= 0xFE) {  // never UTF-8; left for the compiler's own message on token bytes
      *out += utf8[pos++];
      continue;
    }
    uint32_t cp = 0;
    size_t length = DecodeUtf8(utf8, pos, &cp);
    if (length == 0) {
      char buffer[80];
      snprintf(buffer, sizeof buffer, "byte 0x%02X is not UTF-8: save the file as UTF-8",
               static_cast<unsigned char>(utf8[pos]));
      *badIndex = index;
      *message = buffer;
      return false;
    }
    int byte = Windows1252Byte(cp);
    // 0xFE and 0xFF start the image's tokens: the characters they stand for cannot be written
    if (byte < 0 || byte >= 0xFE) {
      *badIndex = index;
      *message = "character '" + utf8.substr(pos, length) + "' (" + CodePointName(cp) + ") " +
                 (byte < 0 ? "cannot be shown in the program's code page, Windows-1252"
                           : "cannot be written: its Windows-1252 byte is reserved for tokens");
      return false;
    }
    *out += static_cast<char>(byte);
    pos += length;
  }
  return true;
}

namespace {

// The source's lines as written, without the byte-order mark and the line ends.
std::vector<std::string> RawLines(const std::string &source) {
  std::vector<std::string> lines;
  size_t start = source.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (start < source.size()) {
    size_t end = source.find_first_of("\r\n", start);
    if (end == std::string::npos) end = source.size();
    lines.push_back(source.substr(start, end - start));
    // CR LF, LF or CR
    bool crLf = source.compare(end, 2, "\r\n") == 0;
    start = end + (crLf ? 2 : 1);
  }
  return lines;
}

}  // namespace

bool SplitSourceLines(const std::string &source, std::vector<std::string> *lines,
                      std::vector<CompileError> *errors) {
  lines->clear();
  bool ok = true;
  for (const std::string &raw : RawLines(source)) {
    std::string line, message;
    size_t bad = 0;
    if (!Utf8ToWindows1252(raw, &line, &bad, &message)) {
      errors->push_back({static_cast<int>(lines->size() + 1), static_cast<int>(bad + 1), message});
      line.clear();
      ok = false;
    }
    lines->push_back(line);
  }
  return ok;
}

std::vector<std::string> EditorLines(const std::string &source) {
  std::vector<std::string> lines;
  for (const std::string &raw : RawLines(source)) {
    std::string line;
    for (size_t pos = 0; pos < raw.size();) {
      uint32_t cp = 0;
      size_t length = DecodeUtf8(raw, pos, &cp);
      int byte = length == 0 ? -1 : Windows1252Byte(cp);
      if (byte < 0 || byte >= 0xFE) {
        line.append(length > 0 && cp >= 0x10000 ? 2 : 1, '?');  // its UTF-16 units
        pos += length > 0 ? length : 1;
        continue;
      }
      line += static_cast<char>(byte);
      pos += length;
    }
    lines.push_back(line);
  }
  return lines;
}
