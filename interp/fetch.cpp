// Argument fetch: an argument text turned into a value in every view, checked against the
// type the statement wants.
#include <cstdlib>
#include <cstring>

#include "interp/numbers.h"
#include "interp/vantor.h"

namespace {

bool HoldsOutsideQuotes(const char *text, char c) {
  bool quoted = false;
  for (const char *p = text; *p != '\0'; ++p) {
    if (*p == '"') quoted = !quoted;
    if (*p == c && !quoted) return true;
  }
  return false;
}

bool IsNumberType(int type) {
  return type == T_CHAR || type == T_INT || type == T_FLOAT || type == T_WORD || type == T_DOUBLE ||
         type == T_INT64 || type == T_UINT64 || type == T_UINT;
}

void FromInteger(ArgValue *v, int64_t value64, int32_t value32) {
  v->int64 = value64;
  v->int32 = value32;
  v->float32 = static_cast<float>(value32);
  v->float64 = value32;
}

void NumberLiteral(ArgValue *v, const char *text) {
  double x;
  if (ParseNonFinite(text, &x)) {  // as a call inside an expression passes inf and nan
    v->float64 = x;
    v->float32 = static_cast<float>(x);
    v->int64 = TruncToInt64(x);
    v->int32 = TruncToInt32(x);
    v->type = T_DOUBLE;
  } else if (HoldsOutsideQuotes(text, '.') || HasDecimalExponent(text)) {
    x = ParseDouble(text);
    v->float64 = x;
    v->float32 = static_cast<float>(x);
    v->int64 = TruncToInt64(x);
    v->int32 = TruncToInt32(x);
    v->type = T_FLOAT;
  } else if (HoldsOutsideQuotes(text, 'x')) {
    uint32_t u = static_cast<uint32_t>(strtoull(text, nullptr, 0));
    FromInteger(v, u, static_cast<int32_t>(u));
    v->type = T_INT;
  } else {
    int64_t x = ParseInt64(text);
    int32_t low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(x)));
    FromInteger(v, x, low);
    v->type = x == static_cast<int64_t>(low) ? T_INT : T_INT64;
  }
}

// The views of an INT element, or of a WORD's widened.
inline void IntegerViews(ArgValue *v, int type, const uint8_t *e) {
  int32_t i = 0;
  if (type == T_INT) {
    memcpy(&i, e, 4);
  } else {
    uint16_t w;
    memcpy(&w, e, 2);
    i = w;
  }
  FromInteger(v, i, i);
}

inline void UnsignedViews(ArgValue *v, const uint8_t *e) {
  uint32_t u;
  memcpy(&u, e, 4);
  v->int32 = static_cast<int32_t>(u);
  v->int64 = u;
  v->float32 = static_cast<float>(u);
  v->float64 = u;
}

// The views of a DOUBLE element, or of a FLOAT's widened.
inline void RealViews(ArgValue *v, int type, const uint8_t *e) {
  double x;
  if (type == T_FLOAT) {
    float f;
    memcpy(&f, e, 4);
    x = f;
  } else {
    memcpy(&x, e, 8);
  }
  v->float64 = x;
  v->float32 = static_cast<float>(x);
  v->int32 = TruncToInt32(x);
  v->int64 = TruncToInt64(x);
}

inline void Int64Views(ArgValue *v, const uint8_t *e) {
  int64_t i;
  memcpy(&i, e, 8);
  v->int64 = i;
  v->int32 = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(i)));
  v->float32 = static_cast<float>(v->int32);
  v->float64 = static_cast<double>(i);
}

// The views of a variable's current element.
bool VariableValue(Vantor *vm, ArgValue *v, Variable *var, int wanted) {
  v->variable = var;
  v->element = var->data;
  v->type = var->type;
  const uint8_t *e = var->data;
  if (e == nullptr && var->type != T_LABEL_0) return true;  // no storage: every view stays 0
  switch (var->type) {
    case T_STRING:
      v->text = reinterpret_cast<const char *>(e);
      break;
    case T_CHAR:
      v->char8 = e[0];
      v->int32 = e[0];
      v->int64 = e[0];
      break;
    case T_INT:
    case T_WORD:
      IntegerViews(v, var->type, e);
      break;
    case T_UINT:
      UnsignedViews(v, e);
      break;
    case T_FLOAT:
    case T_DOUBLE:
      RealViews(v, var->type, e);
      break;
    case T_INT64:
    case T_UINT64:
      Int64Views(v, e);
      break;
    case T_MEMORY:
      v->object = LoadHandle(e);
      v->text = reinterpret_cast<const char *>(v->object);
      if (wanted == T_STRING) v->type = T_STRING;
      break;
    case T_LABEL_0:
      return vm->Error(E_SYNTAX), false;
    default:
      v->object = LoadHandle(e);
      // a stream that is not open (closed through another variable) is no stream
      if ((var->type == T_FILE || var->type == T_BFILE) && !vm->IsOpenStream(v->object))
        v->object = 0;
      break;
  }
  return true;
}

bool Expression(Vantor *vm, ArgValue *v, const char *text) {
  double x = vm->Evaluate(text);
  if (vm->errorCode != 0) return false;
  EvaluatedValue(vm, v, x);
  if (v->type == T_STRING) return true;
  if (StartsWithConstant(text, EV_WINDOW)) {
    // the window of the event being handled, named by the constant token of its slot
    Variable *window = vm->FindVariable(text, nullptr, false);
    v->type = T_WINDOW;
    if (window != nullptr) {
      v->object = LoadHandle(window->data);
      v->element = window->data;
      v->variable = window;
    } else {
      vm->errorCode = E_NONE;
      v->object = static_cast<uint32_t>(v->int32);
    }
  }
  return true;
}

}  // namespace

void EvaluatedValue(Vantor *vm, ArgValue *v, double x) {
  v->float64 = x;
  if (vm->stringResult) {
    v->text = reinterpret_cast<const char *>(vm->resultString->data);
    v->type = T_STRING;
    return;
  }
  v->int32 = TruncToInt32(x);
  v->int64 = TruncToInt64(x);
  v->float32 = static_cast<float>(x);
  v->type = T_DOUBLE;
}

double ArgumentNumber(double x) {
  // An integer of 32 bits is written as one (-0 as 0); from 1 on, sixteen decimals are at
  // least the seventeen digits that give back every double.
  int32_t whole = TruncToInt32(x);
  if (x == static_cast<double>(whole)) return whole;
  double magnitude = x < 0 ? -x : x;
  if (magnitude >= 1 && magnitude < 9.2e18) return x;
  char text[kArgSlotSize];
  FormatNumberArgument(x, text, sizeof text);
  ArgValue v;
  NumberLiteral(&v, text);
  return v.float64;
}

// (the fetch keeps its own copy inlined; the debugger reads variables through this one)
bool ReadVariable(Vantor *vm, ArgValue *v, Variable *var, int wanted) {
  return VariableValue(vm, v, var, wanted);
}

ArgValue *Vantor::FetchArg(ArgValue *out, Statement *st, int index, int wanted) {
  memset(out, 0, sizeof *out);
  if (index >= st->count) return Error(E_ARG_COUNT);
  char *text = st->args[index];
  switch (st->kinds[index]) {
    case KIND_INTEGER:
    case KIND_NUMBER:
      if (st->kinds[index] == KIND_INTEGER) {  // the integer its text was written from
        FromInteger(out, st->integers[index], st->integers[index]);
        out->type = T_INT;
      } else {
        NumberLiteral(out, text);
      }
      if (wanted == WANT_WINDOW || wanted == T_WINDOW) {
        out->type = T_WINDOW;
        out->object = static_cast<uint32_t>(out->int32);
      }
      break;
    case KIND_STRING: {
      // an argument cut at its slot can have lost its opening quote as well as its closing one
      char *last = strrchr(text, '"');
      if (last == nullptr || last == text) return Error(E_SYNTAX);
      *last = '\0';
      out->text = text + 1;
      out->type = T_STRING;
      break;
    }
    case KIND_REFERENCE:
    case KIND_ROUTINE:
    case KIND_NAME: {
      // a compiled reference found where it will do; else the name, found by its text
      Variable *v =
          st->kinds[index] == KIND_REFERENCE ? st->references[index]->Select(this) : nullptr;
      if (v == nullptr) v = FindVariable(text, nullptr, true);
      if (v == nullptr) return Error(errorCode != E_NONE ? errorCode : E_SYNTAX);
      if (!VariableValue(this, out, v, wanted)) return nullptr;
      break;
    }
    case KIND_EXPRESSION:
      if (!Expression(this, out, text)) return nullptr;
      break;
    default:
      return Error(E_SYNTAX);
  }
  if (errorCode != 0) return nullptr;
  // A string without storage (a parameter the call left unbound, a block never allocated) is
  // an empty text, never a null one that every handler would have to test.
  if (out->type == T_STRING && out->text == nullptr) out->text = "";
  switch (wanted) {
    case WANT_ANY:
      return out;
    case WANT_NUMBER:
      return IsNumberType(out->type) ? out : Error(E_NOT_NUMERIC);
    case T_INT:
      return out->type == T_INT || out->type == T_UINT ? out : Error(E_NOT_INTEGER);
    case WANT_WINDOW:
      return out->type == T_WINDOW || out->type == T_DIALOG ? out : Error(E_TYPE_MISMATCH);
    default:
      return out->type == wanted ? out : Error(E_TYPE_MISMATCH);
  }
}
