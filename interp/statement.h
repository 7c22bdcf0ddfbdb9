// One parsed program line: opcode, arguments and their kinds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "interp/tokens.h"

class FastReference;
struct Variable;

constexpr int kMaxArgs = 25;       // arguments a statement line can carry
constexpr int kArgSlotSize = 256;  // bytes of one argument slot: 255 characters + terminator
constexpr int kResultNone = 99;    // result kind of a statement that produced no value

// Argument kinds decided by the line parser.
enum ArgKind : int32_t {
  KIND_NUMBER = 0,      // number literal
  KIND_STRING = 1,      // text in double quotes
  KIND_NAME = 2,        // variable reference or function-like statement token
  KIND_EXPRESSION = 3,  // anything the evaluator must compute
  KIND_UNCLASSIFIED = 4,
  // Operands that a call inside an expression, or a kept line, gives already resolved. Their
  // text is written as well: a handler that reads the text sees what the parse would give.
  KIND_INTEGER = 5,    // a number whose 32-bit integer stands in integers[]
  KIND_REFERENCE = 6,  // a name whose compiled reference stands in references[]
  KIND_ROUTINE = 7,    // a call's routine name, its label found already: routine
};

struct Statement {
  uint16_t opcode = 0;
  uint16_t count = 0;         // arguments present; slots at or beyond it hold stale text
  char *rawText = nullptr;    // argument text after the opcode (assignment: the whole line)
  char *args[kMaxArgs] = {};  // each points into its own slot of argBuffer
  int32_t kinds[kMaxArgs] = {};
  int32_t resultKind = kResultNone;
  int32_t fileFlag = 0;
  char *argBuffer = nullptr;  // slots * kArgSlotSize + 1 bytes, owned
  uint16_t slots = 0;         // argument slots that argBuffer holds (at most kMaxArgs)
  char callLine[256] = {};    // a call by name, rebuilt as a statement line; rawText may point here
  // What the operands of the kinds above stand for (read only for a slot of that kind).
  int32_t integers[kMaxArgs] = {};
  FastReference *references[kMaxArgs] = {};
  Variable *routine = nullptr;
};

// Writes x into the slot as a call inside an expression passes a number (FormatNumberArgument),
// with its kind: KIND_INTEGER, and the integer given, when it is an integer of 32 bits.
void WriteNumberArgument(Statement *st, int index, double x);

// Argument texts that a call inside an expression writes into a slot: a text in quotes, cut so
// that the closing quote always stays; a name, with its minus sign, cut at the slot's end.
inline void WriteQuotedArgument(char *slot, const char *text) {
  size_t length = strnlen(text, kArgSlotSize - 3);
  slot[0] = '"';
  memcpy(slot + 1, text, length);
  slot[length + 1] = '"';
  slot[length + 2] = '\0';
}
inline void WriteNameArgument(char *slot, bool negate, const char *text) {
  size_t at = negate ? 1 : 0;
  slot[0] = '-';
  size_t length = strnlen(text, kArgSlotSize - 1 - at);
  memcpy(slot + at, text, length);
  slot[at + length] = '\0';
}
