// JSON reading and writing. The reader takes any bytes and refuses what is no JSON; the writer
// always writes valid UTF-8, bytes that are no UTF-8 becoming U+FFFD.
#include "tools/vantorc/lsp/json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Lookups that find nothing return a reference to this one static null, which stays valid for the
// whole run.
const Json &Missing() {
  static const Json null;
  return null;
}

// Value rejects nesting deeper than this, so hostile input cannot exhaust the stack through
// recursion.
constexpr int kMaxDepth = 100;  // the protocol's messages nest a few levels

void AppendUtf8(std::string *out, unsigned code) {
  // Standard UTF-8 encoding, e.g. 0xE9 gives C3 A9. The callers here pass at most 0x10FFFF,
  // because four hex digits or one surrogate pair cannot exceed it.
  if (code < 0x80) {
    *out += static_cast<char>(code);
  } else if (code < 0x800) {
    *out += static_cast<char>(0xC0 | (code >> 6));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *out += static_cast<char>(0xE0 | (code >> 12));
    *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (code >> 18));
    *out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The length of the UTF-8 sequence at text[i], or 0 when none starts there.
size_t Utf8Length(const std::string &text, size_t i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  // The lead byte's high bits give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
  // 11110xxx is 4. A continuation byte or 0xF8 and up gives 0.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > text.size()) return 0;
  // The mask 0x7F >> n keeps the payload bits of the lead byte, e.g. 0x1F for a two-byte sequence.
  unsigned code = n == 1 ? c : c & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    unsigned char t = static_cast<unsigned char>(text[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    code = (code << 6) | (t & 0x3F);
  }
  static const unsigned kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // Overlong forms, code points past 0x10FFFF and surrogates are refused. For example, C0 80
  // decodes to 0, which is below 0x80, so it gives 0.
  if (code < kLeast[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

void WriteString(const std::string &text, std::string *out) {
  *out += '"';
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Only the quote, backslash, newline and other bytes below 0x20 are escaped; 0x7F passes
    // through.
    if (c == '"' || c == '\\') {
      *out += '\\';
      *out += static_cast<char>(c);
    } else if (c == '\n') {
      *out += "\\n";
    } else if (c < 0x20) {
      char escaped[8];
      snprintf(escaped, sizeof escaped, "\\u%04x", c);
      *out += escaped;
    } else {
      size_t n = Utf8Length(text, i);
      // Each bad byte is replaced on its own, so two bad bytes give two U+FFFD.
      if (n == 0) {
        *out += "\xEF\xBF\xBD";
        ++i;
        continue;
      }
      out->append(text, i, n);
      i += n;
      continue;
    }
    ++i;
  }
  *out += '"';
}

}  // namespace

class JsonParser {
 public:
  explicit JsonParser(const std::string &text) : text_(text) {}

  // The whole text must be one value followed only by blanks; trailing text fails the parse.
  bool Document(Json *out) {
    if (!Value(out, 0)) return false;
    Blanks();
    return at_ == text_.size();
  }

 private:
  void Blanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }
  bool Literal(const char *word) {
    size_t n = 0;
    while (word[n] != '\0') ++n;
    if (text_.compare(at_, n, word) != 0) return false;
    at_ += n;
    return true;
  }
  bool Value(Json *out, int depth);
  bool Number(Json *out);
  bool String(std::string *out);
  bool Hex4(unsigned *code);
  bool Items(Json *out, int depth);
  bool Members(Json *out, int depth);

  // text_ is a reference, so the parser must not outlive the string it reads; ParseJson keeps both
  // in one scope.
  const std::string &text_;
  size_t at_ = 0;
};

bool JsonParser::Value(Json *out, int depth) {
  Blanks();
  if (at_ >= text_.size() || depth > kMaxDepth) return false;
  char c = text_[at_];
  if (c == '{') return Members(out, depth);
  if (c == '[') return Items(out, depth);
  if (c == '"') {
    *out = Json("");
    // The string is read straight into the new value's text_, avoiding a copy.
    return String(&out->text_);
  }
  if (c == 't' && Literal("true")) return *out = Json(true), true;
  if (c == 'f' && Literal("false")) return *out = Json(false), true;
  if (c == 'n' && Literal("null")) return *out = Json(), true;
  // Anything else is tried as a number, which fails for any other character.
  return Number(out);
}

// Accepted: an optional "-", digits, an optional "." with digits, and an optional exponent. So
// "1." and "+1" fail.
bool JsonParser::Number(Json *out) {
  size_t start = at_;
  auto digits = [&]() {
    size_t from = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return at_ > from;
  };
  if (at_ < text_.size() && text_[at_] == '-') ++at_;
  if (!digits()) return false;
  if (at_ < text_.size() && text_[at_] == '.') {
    ++at_;
    if (!digits()) return false;
  }
  if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
    ++at_;
    if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
    if (!digits()) return false;
  }
  *out = Json(strtod(text_.substr(start, at_ - start).c_str(), nullptr));
  return true;
}

bool JsonParser::Hex4(unsigned *code) {
  // Fewer than four characters left fails before anything is read. A failed digit leaves at_
  // advanced, which matters only in the surrogate case, where at_ is restored.
  if (text_.size() - at_ < 4) return false;
  *code = 0;
  for (int i = 0; i < 4; ++i) {
    char c = text_[at_++];
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return false;
    *code = *code * 16 + static_cast<unsigned>(digit);
  }
  return true;
}

bool JsonParser::String(std::string *out) {
  ++at_;  // the opening quote
  while (at_ < text_.size()) {
    char c = text_[at_++];
    if (c == '"') return true;
    // Raw control characters must be escaped inside JSON strings.
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (c != '\\') {
      *out += c;
      continue;
    }
    if (at_ >= text_.size()) return false;
    char e = text_[at_++];
    // Pairs of escape letter and the character it stands for, searched two bytes at a time.
    static const char kPlain[] = "\"\"\\\\//b\bf\fn\nr\rt\t";
    const char *plain = nullptr;
    for (const char *p = kPlain; *p != '\0'; p += 2) {
      if (*p == e) plain = p + 1;
    }
    if (plain != nullptr) {
      *out += *plain;
      continue;
    }
    unsigned code;
    if (e != 'u' || !Hex4(&code)) return false;
    // a surrogate pair is one character; a lone surrogate stands for U+FFFD
    if (code >= 0xD800 && code <= 0xDBFF && text_.compare(at_, 2, "\\u") == 0) {
      size_t back = at_;
      at_ += 2;
      unsigned low;
      if (Hex4(&low) && low >= 0xDC00 && low <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      } else {
        at_ = back;
      }
    }
    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
    AppendUtf8(out, code);
  }
  // The text ended before the closing quote.
  return false;
}

bool JsonParser::Items(Json *out, int depth) {
  *out = Json::Array();
  ++at_;
  Blanks();
  // "[]" is an empty array; after a first item, "]" may only follow a value, so "[1,]" fails.
  if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
  for (;;) {
    Json item;
    if (!Value(&item, depth + 1)) return false;
    out->items_.push_back(std::move(item));
    Blanks();
    if (at_ >= text_.size()) return false;
    char c = text_[at_++];
    if (c == ']') return true;
    if (c != ',') return false;
  }
}

bool JsonParser::Members(Json *out, int depth) {
  *out = Json::Object();
  ++at_;
  Blanks();
  if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
  for (;;) {
    Blanks();
    std::string key;
    // Keys must be strings. "{}" was handled above, so a trailing comma before "}" fails.
    if (at_ >= text_.size() || text_[at_] != '"' || !String(&key)) return false;
    Blanks();
    if (at_ >= text_.size() || text_[at_++] != ':') return false;
    Json value;
    if (!Value(&value, depth + 1)) return false;
    // kept in order without a search for an earlier one: a key given twice reads as its first
    out->keys_.push_back(std::move(key));
    out->items_.push_back(std::move(value));
    Blanks();
    if (at_ >= text_.size()) return false;
    char c = text_[at_++];
    if (c == '}') return true;
    if (c != ',') return false;
  }
}

bool ParseJson(const std::string &text, Json *out) {
  JsonParser parser(text);
  Json value;
  if (!parser.Document(&value)) return false;
  *out = std::move(value);
  return true;
}

// A linear search that returns the first match, so of duplicate keys the first wins. A non-object
// gives null.
const Json &Json::operator[](const char *key) const {
  if (kind_ != Kind::Object) return Missing();
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) return items_[i];
  }
  return Missing();
}

const Json &Json::operator[](size_t index) const {
  return kind_ == Kind::Array && index < items_.size() ? items_[index] : Missing();
}

const std::string &Json::Text() const {
  static const std::string none;
  return kind_ == Kind::String ? text_ : none;
}

// Non-numbers and NaN give the fallback. Values truncate toward zero and saturate, so 3.9 gives 3,
// -3.9 gives -3 and 1e10 gives 2147483647.
int Json::Int(int fallback) const {
  if (kind_ != Kind::Number || std::isnan(number_)) return fallback;
  if (number_ >= 2147483647.0) return 2147483647;
  if (number_ <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(number_);
}

// An existing key has its value replaced in place. A new key is appended, so insertion order is
// what Write emits.
Json &Json::Set(const std::string &key, Json value) {
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) {
      items_[i] = std::move(value);
      return *this;
    }
  }
  keys_.push_back(key);
  items_.push_back(std::move(value));
  return *this;
}

Json &Json::Push(Json value) {
  items_.push_back(std::move(value));
  return *this;
}

std::string Json::Write() const {
  std::string out;
  WriteTo(&out);
  return out;
}

void Json::WriteTo(std::string *out) const {
  switch (kind_) {
    case Kind::Null:
      *out += "null";
      return;
    case Kind::Bool:
      *out += bool_ ? "true" : "false";
      return;
    case Kind::Number: {
      char number[32];
      // Whole numbers below 2^53 are written without a fraction, e.g. 3.0 as "3". Other numbers
      // use 17 significant digits. Infinity and NaN, which JSON cannot hold, are written as 0.
      bool integral = std::isfinite(number_) && std::fabs(number_) < 9007199254740992.0 &&
                      number_ == std::floor(number_);
      if (integral) {
        snprintf(number, sizeof number, "%lld", static_cast<long long>(number_));
      } else {
        snprintf(number, sizeof number, "%.17g", std::isfinite(number_) ? number_ : 0.0);
      }
      *out += number;
      return;
    }
    case Kind::String:
      WriteString(text_, out);
      return;
    case Kind::Written:
      *out += text_;
      return;
    case Kind::Array:
    case Kind::Object:
      *out += kind_ == Kind::Array ? '[' : '{';
      for (size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) *out += ',';
        if (kind_ == Kind::Object) {
          // Keys get the same escaping and U+FFFD replacement as string values.
          WriteString(keys_[i], out);
          *out += ':';
        }
        items_[i].WriteTo(out);
      }
      *out += kind_ == Kind::Array ? ']' : '}';
      return;
  }
}
