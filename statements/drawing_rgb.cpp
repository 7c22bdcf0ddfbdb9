// MAKE_RGB: a colour value from its parts, as the drawing statements take colours.
#include "interp/vantor.h"

// MAKE_RGB(red, green, blue) -> INT   -- the low byte of each; red lowest, blue in bits 16-23
Statement *Vantor::MakeRgb(Statement *st) {
  if (st->count != 3) return Error(E_ARG_COUNT);
  uint32_t color = 0;
  for (int i = 0; i < 3; ++i) {
    ArgValue a;
    if (FetchArg(&a, st, i, WANT_NUMBER) == nullptr) return nullptr;
    color |= (static_cast<uint32_t>(a.int32) & 0xFF) << (8 * i);
  }
  return IntResult(st, static_cast<int32_t>(color));
}
