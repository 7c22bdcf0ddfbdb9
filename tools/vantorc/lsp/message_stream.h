// The protocol's framing on a byte stream: headers ended by an empty line, of which
// Content-Length counts the bytes of the JSON body that follows.
#pragma once
#include <cstdio>
#include <string>

// The next message's body; false at the end of the input. A header block without a length
// gives an empty body, which is no JSON, and so does a body beyond kMaxMessageBytes (its
// bytes are read and dropped).
bool ReadMessage(FILE *in, std::string *body);

void WriteMessage(FILE *out, const std::string &body);

constexpr size_t kMaxMessageBytes = 64u << 20;
