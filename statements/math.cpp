// Number functions: the family of one-argument functions that give a DOUBLE, the bitwise
// complement, the number of decimals of number texts, and our random generator.
#include <cmath>

#include "interp/numbers.h"
#include "interp/vantor.h"

namespace {

double Sign(double x) {
  return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0;
}  // NaN and -0 give 0
double Truncate32(double x) {
  return TruncToInt32(x);
}  // beyond 32 bits the value wraps

struct Entry {
  uint16_t opcode;
  MathFunctionPointer f;
};

// RND is not here: it needs the interpreter's generator.
const Entry kFunctions[] = {
    {OP_SIN, [](double x) { return sin(x); }},     {OP_COS, [](double x) { return cos(x); }},
    {OP_TAN, [](double x) { return tan(x); }},     {OP_ASIN, [](double x) { return asin(x); }},
    {OP_ACOS, [](double x) { return acos(x); }},   {OP_ATAN, [](double x) { return atan(x); }},
    {OP_ABS, [](double x) { return fabs(x); }},    {OP_CEIL, [](double x) { return ceil(x); }},
    {OP_FLOOR, [](double x) { return floor(x); }}, {OP_SQRT, [](double x) { return sqrt(x); }},
    {OP_EXP, [](double x) { return exp(x); }},     {OP_INT, Truncate32},
    {OP_SINH, [](double x) { return sinh(x); }},   {OP_COSH, [](double x) { return cosh(x); }},
    {OP_TANH, [](double x) { return tanh(x); }},   {OP_LOG, [](double x) { return log(x); }},
    {OP_LOG10, [](double x) { return log10(x); }}, {OP_SGN, Sign},
};

}  // namespace

// SIN(x), COS(x), ... SGN(x) -> DOUBLE: one handler for the whole family, which differs only
// in the function applied; the C library's special values and domain results pass through.
Statement *Vantor::MathFunction(Statement *st) {
  if (st->count != 1) return Error(E_SYNTAX);
  ArgValue v;
  if (FetchArg(&v, st, 0, WANT_NUMBER) == nullptr) return nullptr;
  double x = v.float64;
  // RND(x): one draw r (0 to 32767) times x / 32768, so 0 <= result < x for a positive x.
  if (st->opcode == OP_RND) return DoubleResult(st, NextRandom() * (1.0 / 32768.0) * x);
  MathFunctionPointer f = MathFunctionOf(st->opcode);
  if (f == nullptr) return Error(E_SYNTAX);  // an opcode the catalogue gave this handler by mistake
  return DoubleResult(st, f(x));
}

MathFunctionPointer MathFunctionOf(uint16_t opcode) {
  for (const Entry &e : kFunctions) {
    if (e.opcode == opcode) return e.f;
  }
  return nullptr;
}

// NOT(number) -> INT: the bitwise complement of the 32-bit view
Statement *Vantor::Not(Statement *st) {
  if (st->count != 1) return Error(E_SYNTAX);
  ArgValue v;
  if (FetchArg(&v, st, 0, WANT_NUMBER) == nullptr) return nullptr;
  return IntResult(st, ~v.int32);
}

// SET_PRECISION decimals: the decimals of non-integral numbers turned into text
Statement *Vantor::SetPrecision(Statement *st) {
  if (st->count != 1) return Error(E_ARG_COUNT);
  ArgValue v;
  if (FetchArg(&v, st, 0, WANT_NUMBER) == nullptr) return nullptr;
  decimalPrecision = v.int32;
  return st;
}

// The linear congruential generator of the classic C runtime (state * 214013 + 2531011, bits
// 16 to 30 of the new state), written here so that every build draws the same sequence from
// the same seed. As at every start, the first value after seeding is drawn and dropped.
void Vantor::SeedRandom(uint32_t seed) {
  randomState = seed;
  (void)NextRandom();
}

int32_t Vantor::NextRandom() {
  randomState = randomState * 214013u + 2531011u;
  return static_cast<int32_t>((randomState >> 16) & 0x7FFF);
}
