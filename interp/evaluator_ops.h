// What the expression evaluator and the compiled forms of expressions share: the operators,
// their precedence, how each applies to numbers, and how an element reads as a number.
#pragma once
#include <cstdint>
#include <cstring>

#include "interp/tokens.h"
#include "interp/variable.h"

class Vantor;

namespace evaluator {

enum Operator { POW, MUL, DIV, MOD, XOR, ADD, SUB, EQ, NE, LT, GT, LE, GE, AND, OR, COMMA };

inline bool IsComparison(int op) {
  return op >= EQ && op <= GE;
}

// Two texts compared by a comparison operator, as the evaluator compares them: 1 or 0.
inline double CompareTexts(int op, const char *left, const char *right) {
  int order = strcmp(left, right);
  switch (op) {
    case EQ:
      return order == 0;
    case NE:
      return order != 0;
    case LT:
      return order < 0;
    case GT:
      return order > 0;
    case LE:
      return order <= 0;
    default:
      return order >= 0;
  }
}

// Precedence of each operator, highest first; every level is left-associative.
constexpr int kLevel[] = {1, 2, 2, 2, 2, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5, 6};

constexpr int kMaxOperators = 14;  // in one group
constexpr int kMaxOperands = kMaxOperators + 1;
constexpr int kMaxStrings = 28;  // intermediates of one evaluation
constexpr int kMaxNumbers = 29;
constexpr int kWorkSize = 1024;  // 1023 characters and the terminator
// Expressions and indices worked out inside one another.
constexpr int kMaxReferenceNesting = 64;

// An index or argument text the evaluator must work out, rather than a number or a name.
inline bool HoldsOperator(const char *from, const char *to) {
  for (const char *p = from; p < to; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == kConstantToken || c == kOpcodeToken ||
        (c != 0 && strchr("+-*/%&|^=~<>(@", c) != nullptr))
      return true;
  }
  return false;
}

// a op b; division or remainder by zero sets error 8.
double Apply(Vantor *vm, int op, double a, double b);
// values[0..count] joined by ops[0..count-1], by precedence, left to right; false on an error.
bool ApplyChain(Vantor *vm, const double *values, const uint8_t *ops, int count, double *result);
// The number a variable's element holds, by its type (0 without an element).
inline double ElementNumber(uint8_t type, const uint8_t *e) {
  if (e == nullptr) return 0;
  switch (type) {
    case T_CHAR:
      return static_cast<int8_t>(e[0]);
    case T_WORD: {
      uint16_t w;
      memcpy(&w, e, 2);
      return w;
    }
    case T_INT: {
      int32_t i;
      memcpy(&i, e, 4);
      return i;
    }
    case T_FLOAT: {
      float f;
      memcpy(&f, e, 4);
      return f;
    }
    case T_DOUBLE: {
      double d;
      memcpy(&d, e, 8);
      return d;
    }
    case T_INT64:
    case T_UINT64: {
      int64_t i;
      memcpy(&i, e, 8);
      return static_cast<double>(i);
    }
    default: {  // UINT, and the low 32 bits of handles and addresses
      uint32_t u;
      memcpy(&u, e, 4);
      return u;
    }
  }
}

// The number a call's result variable holds, read by the result's kind as the evaluator reads
// it: 0 for a kind it reads no number from (no result, a text).
inline double ResultNumber(const Variable *result, int kind) {
  if (result == nullptr || result->data == nullptr) return 0;
  switch (kind) {
    case T_DOUBLE: {
      double d;
      memcpy(&d, result->data, 8);
      return d;
    }
    case T_FLOAT: {
      float f;
      memcpy(&f, result->data, 4);
      return f;
    }
    case T_INT:
    case T_UINT:
    case T_POINTER: {  // the signed 32-bit view
      int32_t i;
      memcpy(&i, result->data, 4);
      return i;
    }
    case T_INT64:
    case T_UINT64: {
      int64_t i;
      memcpy(&i, result->data, 8);
      return static_cast<double>(i);
    }
    default:
      return 0;
  }
}

}  // namespace evaluator
