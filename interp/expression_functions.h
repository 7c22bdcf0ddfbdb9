// The built-in functions that the kept forms of expressions call themselves: those whose value
// depends on their arguments alone and which change nothing but their result variable, so that
// running one again gives the same. Checked at each run, as tests replace handlers.
#pragma once
#include <cstdint>

#include "interp/vantor.h"

// Those that give a number.
inline bool IsNumericFunction(Vantor *vm, uint16_t opcode) {
  Vantor::Handler h = vm->HandlerOf(opcode);
  return (h == &Vantor::MathFunction && opcode != OP_RND) || h == &Vantor::Len ||
         h == &Vantor::InStr || h == &Vantor::Asc || h == &Vantor::Val || h == &Vantor::Not;
}

// Those that give a text.
inline bool IsTextFunction(Vantor *vm, uint16_t opcode) {
  Vantor::Handler h = vm->HandlerOf(opcode);
  return h == &Vantor::Mid || h == &Vantor::Left || h == &Vantor::Right || h == &Vantor::LTrim ||
         h == &Vantor::RTrim || h == &Vantor::UCase || h == &Vantor::LCase || h == &Vantor::Chr ||
         h == &Vantor::Str || h == &Vantor::Space || h == &Vantor::Hex;
}
