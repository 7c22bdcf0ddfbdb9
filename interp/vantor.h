// The interpreter object: program text and line table, run state and the opcode handler table.
#pragma once
#include <cstdint>

#include "interp/constants.h"
#include "interp/containers.h"
#include "interp/errors.h"
#include "interp/opcodes.h"
#include "interp/statement.h"

struct Variable;

constexpr int kControlStackSize = 4096;
constexpr int kPrintBufferSize = 65535;
constexpr int kCallLineSize = 255;  // buffer of a line rebuilt for a call by name

class Vantor {
 public:
  using Handler = Statement *(Vantor::*)(Statement *);

  explicit Vantor(char *programText = nullptr);
  virtual ~Vantor();
  Vantor(const Vantor &) = delete;
  Vantor &operator=(const Vantor &) = delete;

  virtual void ReportError();  // shows the report of a failed run; tests record it instead
  virtual void OnRunStart() {}

  bool Init();
  bool Run(int startLine = 0, int flags = 0);
  void Cleanup(const char *message = nullptr);

  Statement *NewStatement(int slots);
  void FreeStatement(Statement *st);
  uint32_t CurrentSourceLine() const;

  // The report text of the current error: "An error has occured..." with line and code.
  void FormatErrorReport(char *buffer, int size) const;

  // Opcodes beyond the table (249-255) have no statement; they fail like an unbuilt one.
  Handler HandlerOf(uint16_t opcode) const {
    return opcode < kHandlerCount ? handlers[opcode] : &Vantor::NotBuilt;
  }

  bool SplitLines();
  bool ParseLine(Statement *st, char *line);

  // Handlers, one per statement (the catalogue assigns them to opcodes).
  Statement *Nop(Statement *st);
  Statement *NotBuilt(Statement *st);
  Statement *End(Statement *st);

  // Run state, public as in a C interpreter: handlers and subsystems share it.
  TextBuffer programFolder;
  int32_t constants[kConstantCount];
  uint32_t ready = 0;
  uint32_t stringResult = 0;
  uint32_t consoleOpen = 0;
  uint32_t autoDefine = 1;
  int32_t decimalPrecision = 2;
  Variable *typeList = nullptr;
  char *printBuffer = nullptr;
  PtrList scopeStack{10};
  PtrList openWindows{10};  // window and dialog objects the program holds open
  char *programText = nullptr;
  uint16_t *lineNumbers = nullptr;
  uint32_t lineCount = 0;
  uint32_t currentLine = 0;
  char **lines = nullptr;
  uint8_t errorCode = 0;
  Statement *statement = nullptr;
  Statement *auxStatement = nullptr;
  int32_t *controlStack = nullptr;
  int32_t controlDepth = 0;
  void *printWindow = nullptr;
  TextBuffer windowClass;
  TextBuffer frameClass;
  TextBuffer errorText;  // message of the last Cleanup, kept but shown nowhere
  Handler handlers[kHandlerCount];

 protected:
  // Seams for the variable store: a label's kind for a call by name, and labels before a run.
  enum class LabelKind { kNone, kRoutine, kExternal };
  virtual LabelKind FindCallTarget(const char *name);
  bool DefineLabels();

 private:
  bool ParseStatementLine(Statement *st, char *line);
  bool ParseAssignment(Statement *st, char *line);
  bool ParseCallByName(Statement *st, char *line);
};

// Fills a handler table from the catalogue.
void FillHandlerTable(Vantor::Handler *table);

// Result of a handler that fails: sets the error code and returns nothing.
inline Statement *Fail(Vantor *vm, uint8_t code) {
  vm->errorCode = code;
  return nullptr;
}
