// JSON values for the language server: parsed from a client's message, built for the answer.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object, Written };

  Json() = default;
  Json(bool value) : kind_(Kind::Bool), bool_(value) {}
  Json(int value) : kind_(Kind::Number), number_(value) {}
  Json(double value) : kind_(Kind::Number), number_(value) {}
  Json(const char *text) : kind_(Kind::String), text_(text) {}
  Json(std::string text) : kind_(Kind::String), text_(std::move(text)) {}
  static Json Array() { return Json(Kind::Array); }
  static Json Object() { return Json(Kind::Object); }
  // A value already written: put out as it is, for answers whose parts never change. It reads
  // as no value.
  static Json Written(std::string json) {
    Json value(Kind::Written);
    value.text_ = std::move(json);
    return value;
  }

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsString() const { return kind_ == Kind::String; }
  bool IsNumber() const { return kind_ == Kind::Number; }
  bool IsObject() const { return kind_ == Kind::Object; }
  bool IsArray() const { return kind_ == Kind::Array; }

  // Reading never fails: a missing member or item, or one of another kind, reads as null,
  // false, 0 or "".
  const Json &operator[](const char *key) const;
  const Json &operator[](size_t index) const;
  size_t Size() const { return items_.size(); }
  const std::string &Text() const;
  bool Bool() const { return kind_ == Kind::Bool && bool_; }
  // A number as an int, clamped to int's range; fallback when it is no number.
  int Int(int fallback = 0) const;

  Json &Set(const std::string &key, Json value);  // objects: replaces a member of that key
  Json &Push(Json value);                         // arrays

  std::string Write() const;

 private:
  explicit Json(Kind kind) : kind_(kind) {}
  void WriteTo(std::string *out) const;

  Kind kind_ = Kind::Null;
  bool bool_ = false;
  double number_ = 0;
  std::string text_;
  std::vector<Json> items_;
  std::vector<std::string> keys_;  // objects: keys_[i] names items_[i]

  friend class JsonParser;
};

// The value text holds; false when it is no JSON (or nests too deeply).
bool ParseJson(const std::string &text, Json *out);
