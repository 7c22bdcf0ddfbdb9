// The twenty type codes, written once: code, name (used in definitions), element width in
// bytes and the print format of one value. Handles and addresses are pointer-sized.
//
// X(code, NAME, width, printFormat)
#define VANTOR_TYPES(X)                   \
  X(0, STRING, 1, "%s")                   \
  X(1, CHAR, 1, "%c")                     \
  X(2, INT, 4, "%d ")                     \
  X(3, FLOAT, 4, "%.2f ")                 \
  X(4, ARRAY_0, 0, "%%")                  \
  X(5, MEMORY, sizeof(void *), "%p ")     \
  X(6, FILE, sizeof(void *), "%%")        \
  X(7, SYSTEM_0, 0, "")                   \
  X(8, LABEL_0, 0, "")                    \
  X(9, WINDOW, sizeof(void *), "%p ")     \
  X(10, DIALOG, sizeof(void *), "%p ")    \
  X(11, BFILE, sizeof(void *), "%p ")     \
  X(12, ISTRING, 1, "%s")                 \
  X(13, WORD, 2, "%d")                    \
  X(14, DOUBLE, 8, "%.2f")                \
  X(15, USER_0, sizeof(void *), "%p ")    \
  X(16, POINTER, sizeof(void *), "%p ")   \
  X(17, INT64, 8, "%I64d ")               \
  X(18, UINT64, 8, "%I64u ")              \
  X(19, UINT, 4, "%u ")
