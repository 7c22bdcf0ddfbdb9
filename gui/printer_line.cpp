// WRITE_PRINTER's line: values by their types, as the raw printer takes them.
#include "gui/printer_line.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kMaxDecimals = 100;  // beyond this DECIMAL_PREC adds nothing but zeros

template <typename... Args>
void Append(std::string *line, const char *format, Args... args) {
  // snprintf returns the length it wanted, so a longer result is cut to the 511 characters that
  // fit. A negative return appends nothing.
  char piece[512];
  int n = snprintf(piece, sizeof piece, format, args...);
  if (n > 0) line->append(piece, static_cast<size_t>(n) < sizeof piece ? n : sizeof piece - 1);
}

// A whole number is followed by a blank; a fraction (seen in single precision) follows one.
void AppendValue(std::string *line, const ArgValue &v, int decimals) {
  switch (v.type) {
    case T_STRING:
    case T_ISTRING:
      // A null text appends nothing.
      line->append(v.text != nullptr ? v.text : "");
      break;
    case T_CHAR:
      line->push_back(static_cast<char>(v.char8));
      break;
    case T_INT:
      Append(line, "%d ", v.int32);
      break;
    case T_WORD:
      Append(line, "%d", v.int32);
      break;
    case T_UINT:
      Append(line, "%u ", static_cast<uint32_t>(v.int32));
      break;
    case T_INT64:
      Append(line, "%" PRId64 " ", v.int64);
      break;
    case T_UINT64:
      Append(line, "%" PRIu64 " ", static_cast<uint64_t>(v.int64));
      break;
    case T_FLOAT:
    case T_DOUBLE:
      if (v.float32 != std::trunc(v.float32)) {
        // DECIMAL_PREC is clamped to 0..100: 150 prints 100 places and -3 prints none.
        int d = decimals < 0 ? 0 : decimals > kMaxDecimals ? kMaxDecimals : decimals;
        Append(line, " %.*f", d, v.float64);
      } else {
        Append(line, "%d ", v.int32);
      }
      break;
    case T_ARRAY_0:
    case T_FILE:
      // Arrays and files print as one percent sign, while system and label values add nothing.
      line->push_back('%');
      break;
    case T_SYSTEM_0:
    case T_LABEL_0:
      break;
    default:
      // Any other object prints as its address and a blank.
      Append(line, "%p ", reinterpret_cast<void *>(v.object));
      break;
  }
}

}  // namespace

bool BuildPrinterLine(Vantor *vm, Statement *st, std::string *line) {
  line->clear();
  // Argument 0 is the printer handle, so the values start at 1.
  for (int i = 1; i < st->count; ++i) {
    if (st->args[i][0] == '\0') continue;
    ArgValue a;
    if (vm->FetchArg(&a, st, i, WANT_ANY) == nullptr) return false;
    AppendValue(line, a, vm->decimalPrecision);
    if (line->size() >= kPrinterLineSize) break;
  }
  // The line is trimmed to one byte under the limit so that the line feed still fits. A 32770-byte
  // line becomes 32766 bytes plus '\n', which is 32767 in all.
  if (line->size() > kPrinterLineSize - 1) line->resize(kPrinterLineSize - 1);
  line->push_back('\n');
  return true;
}
