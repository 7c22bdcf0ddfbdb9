// The interpreter object: program text and line table, run state and the opcode handler table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "interp/call_shapes.h"
#include "interp/compiled_lines.h"
#include "interp/constants.h"
#include "interp/debug_hook.h"
#include "interp/containers.h"
#include "interp/errors.h"
#include "interp/platform.h"
#include "interp/expression_cache.h"
#include "interp/kept_budget.h"
#include "interp/line_cache.h"
#include "interp/lookup_key.h"
#include "interp/name_index.h"
#include "interp/opcodes.h"
#include "interp/statement.h"
#include "interp/variable.h"
#include "interp/variable_pool.h"

// The value of one argument in every view at once (see FetchArg).
struct ArgValue {
  int32_t int32;
  float float32;
  double float64;
  Variable *variable;  // the variable a name resolved to
  const char *text;    // string values
  uintptr_t object;    // window or dialog object, stream, memory block, pointer value
  uint8_t *element;    // the element the value came from
  int64_t int64;
  uint8_t char8;
  uint8_t type;
};

// A value read from a FLOAT variable: its digits are those of single precision. (A literal
// with a point is typed FLOAT too, but holds a double.)
inline bool IsFloatVariable(const ArgValue &v) {
  return v.type == T_FLOAT && v.variable != nullptr && v.variable->type == T_FLOAT;
}

// One TYPE ... ENDTYPE block.
struct TypeDescriptor {
  char name[32];
  int32_t firstLine;
  int32_t lastLine;
  int32_t alignment;
  TypeDescriptor *previous;
  TypeDescriptor *next;
};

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

  // Sets the error code and returns nothing: the result of any failing operation.
  std::nullptr_t Error(ErrorCode code) {
    errorCode = code;
    return nullptr;
  }

  bool Init();
  bool Run(int startLine = 0, int flags = 0);
  void Cleanup(const char *message = nullptr);

  Statement *NewStatement(int slots);
  void FreeStatement(Statement *st);
  // Records of 25 slots given back, for the next NewStatement: calls inside expressions and
  // routine calls make one each. A record comes back as a new one reads (every slot empty).
  std::vector<Statement *> spareStatements;
  static constexpr size_t kMaxSpareStatements = 64;
  uint32_t CurrentSourceLine() const;

  // The report text of the current error: "An error has occured..." with line and code.
  void FormatErrorReport(char *buffer, int size) const;

  // Opcodes without a catalogue row (249-255 today) fail like an unbuilt statement.
  Handler HandlerOf(uint16_t opcode) const {
    return opcode < kHandlerCount ? handlers[opcode] : &Vantor::NotBuilt;
  }

  bool SplitLines();
  bool ParseLine(Statement *st, char *line);
  bool ParseProgramLine(Statement *st, uint32_t index);  // the line at index, parsed or kept

  // Variables (the chain, scopes and references).
  Variable *CreateVariable(const char *definition, int type, uint32_t count, Variable *parent);
  Variable *FindVariable(const char *reference, Variable *start, bool allowStatement);
  Variable *DeleteVariable(const char *reference);
  Variable *DeleteVariable(Variable *v);
  // (quietly: the records were kept by lookups only as positions of a plain call; their going
  // leaves the generation)
  void ReleaseVariables(Variable *first, bool stopAtParameter, bool quietly = false);
  Variable *ResultVariable(int resultKind) const;
  Variable *FindInChain(Variable *from, const char *name);  // the first record so named
  Variable *FindPlainName(const char *name);  // as FindVariable finds it, nothing else done
  void FreeRecord(Variable *v);               // a variable record (or chain head) that is done with
  void DropRecord(Variable *v);  // the same, the generation left: a record no lookup kept
  Variable *CurrentScope() const { return decimalPrecVar.next; }
  // the main level's chain while a routine runs, else nullptr
  Variable *MainScope() const { return mainScope; }
  // A call's scope change: the caller's chain saved, and given back when the call ends.
  void PushScope(Variable *saved) {
    scopeStack.AddTail(saved);
    mainScope = static_cast<Variable *>(scopeStack.Head()->data);
  }
  void PopScope() {
    if (!scopeStack.IsEmpty()) scopeStack.RemoveTail();
    mainScope = scopeStack.IsEmpty() ? nullptr : static_cast<Variable *>(scopeStack.Head()->data);
  }

  // Expressions and arguments.
  double Evaluate(const char *text);
  // The same, through the kept form of the text that a compiled line holds.
  double Evaluate(const char *text, ExpressionCache::Compiled *kept);
  ArgValue *FetchArg(ArgValue *out, Statement *st, int index, int wanted);

  // Records of user-defined types: the flat form and record copy.
  uint32_t RecordSize(const Variable *head) const;
  uint8_t *RecordToMemory(uint8_t *to, const Variable *head) const;
  const uint8_t *RecordFromMemory(const uint8_t *from, Variable *head) const;
  bool WriteRecord(void *stream, const Variable *head) const;
  bool ReadRecord(void *stream, Variable *head) const;
  bool AssignRecord(Variable *target, const Variable *source);
  void ReleaseRecord(Variable *head);
  TypeDescriptor *FindType(const char *name) const;

  // The statements' handlers: one member for each handler the catalogue declares (several
  // statements may share one), and NotBuilt for a statement whose subsystem has not landed.
#define VANTOR_DECLARE_HANDLER(n, name, handler, kind, ...) \
  VANTOR_IF_DECLARES(kind)(Statement *handler(Statement *st);)
  VANTOR_CATALOGUE(VANTOR_DECLARE_HANDLER)
#undef VANTOR_DECLARE_HANDLER
  Statement *NotBuilt(Statement *st);

  // What the handlers share, by family. The console:
  void OpenConsoleNow();
  // Where console text goes and comes from; tests capture and feed them.
  virtual void WriteConsoleText(const char *text, size_t length);
  virtual bool ReadConsoleLine(char *line, size_t size);
  // Files and the file system:
  Statement *IoResult(Statement *st);  // the last I/O status as the INT result
  Variable *OpenFileArgument(Statement *st, FILE **stream);
  bool ReadImage(FILE *f, Variable *v);
  void WriteImage(FILE *f, const Variable *v);
  // Every variable record; a pointer's target is followed only while its record is live, so a
  // pointer to a routine's local that has returned, or to a deleted variable, leads nowhere.
  VariablePool variablePool;
  Variable *NewRecord() { return variablePool.New(); }
  // What the run remembers between lines so that it need not work it out again: indexes of
  // long chains (and the caches of parsed lines and expressions). With useCaches off every
  // line and name is worked out from its text each time; programs behave the same either way.
  bool useCaches = true;
  // What every kept form takes is taken from this budget, set for the program's image at the
  // start of a run.
  KeptBudget keptBudget;
  NameIndexes nameIndexes{&keptBudget};
  // Advanced by every variable record made or freed, except the parameter records of a call
  // whose own chain never held anything else: a name found once is the same record while
  // this, the scope and the main level's scope are what they were (LookupKey).
  uint64_t variableGeneration = 0;
  // The routine calls running, innermost last. A call is plain while the generation is what
  // it was when its parameters became the scope, and they are the scope: its chain holds
  // only them and what the call itself defined since, so its scope key is its shape: the
  // routine's, grown by each record it defined (see LookupKey, CallShapes).
  struct RoutineFrame {
    const Variable *label;
    Variable *scope;  // its first record
    uint64_t entryGeneration;
    uintptr_t shape;
    uint32_t parameters;   // the records its chain started with
    uint32_t firstRecord;  // where the records it defined since start in frameRecords
    uint64_t serial;       // which call this is: none other has the same
  };
  uint64_t callSerial = 0;
  uint64_t runningCall = 0;  // the serial of the innermost call, 0 at the main level
  std::vector<RoutineFrame> routineFrames;
  // The records the running calls defined, in chain order, innermost call last: a position
  // kept in a plain call is taken at once, however many variables the routine has.
  std::vector<Variable *> frameRecords;
  void PushRoutineFrame(const Variable *label);
  void PopRoutineFrame();
  CallShapes callShapes{&keptBudget};
  bool InPlainCall() const {
    if (routineFrames.empty()) return false;
    const RoutineFrame &f = routineFrames.back();
    return f.entryGeneration == variableGeneration && f.scope == CurrentScope();
  }
  LookupKey CurrentLookupKey() const {
    // (records are aligned: a shape's key has its low bit set and is no record's address)
    uintptr_t scope =
        InPlainCall() ? routineFrames.back().shape : reinterpret_cast<uintptr_t>(CurrentScope());
    return {variableGeneration, scope, MainScope()};
  }
  // A record the plain call just linked at the end of its own chain: the call's shape grows
  // and the generation stays; false when the generation must advance instead.
  bool GrowPlainCall(Variable *v, bool array);
  // A record found now, kept as its position in a plain call's chain.
  KeptRecord Keep(Variable *v) const;
  // (a position is kept only in a plain call, and taken only under its key: in a plain call)
  Variable *Take(const KeptRecord &k) const {
    if (k.parameter < 0) return k.record;
    const RoutineFrame &f = routineFrames.back();
    uint32_t position = static_cast<uint32_t>(k.parameter);
    if (position < f.parameters) {  // (a few: walked)
      Variable *v = CurrentScope();
      for (uint32_t i = 0; i < position && v != nullptr; ++i) v = v->next;
      return v;
    }
    size_t at = f.firstRecord + (position - f.parameters);
    return at < frameRecords.size() ? frameRecords[at] : nullptr;
  }
  // Plain names found lately, by their text: the record and what finding it rested on.
  struct RecentLookup {
    char text[kMaxNameLength + 2];
    KeptRecord found;
    LookupKey key;
  };
  static constexpr int kRecentLookups = 64;
  RecentLookup recentLookups[kRecentLookups] = {};
  mutable LineCache lineCache{&keptBudget};
  ExpressionCache expressionCache{&keptBudget};
  CompiledLines compiledLines{&keptBudget};
  // Streams of FILE and BFILE variables that are open: a stream is used only while it is here,
  // so a variable that shares a closed stream, or holds a number, never reaches a dead one.
  std::unordered_set<uintptr_t> openStreams;
  FILE *StreamOf(const Variable *file) const;
  bool IsOpenStream(uintptr_t stream) const { return openStreams.count(stream) != 0; }
  void CloseStream(uintptr_t stream);
  // Directory searches the program holds open; a search handle is its place here + 1.
  struct FileSearch;
  std::vector<FileSearch *> searches;
  FileSearch *SearchArgument(Statement *st, bool *ok);
  void CloseSearches();
  // Labels, blocks, loops and routines:
  bool NextPass(Variable *counter);  // NEXT's step of a counter found; false with the error set
  // RETURN's step with its value (type T_ARRAY_0: none): the routine's frame left, the value
  // in the result variable of its type (st->resultKind); false with the error set.
  bool ReturnValue(Statement *st, const ArgValue &a);
  // A WHILE line's condition tested: into the loop with its frame, or on past its WEND (end).
  bool WhilePass(bool holds, int32_t end);
  // An UNTIL line's condition tested: its DO's frame taken off, back to the DO unless it holds.
  bool UntilPass(bool holds);

  // Control-stack frame markers; any entry above 89999 is one, line indices stay below.
  enum Frame : int32_t { FRAME_CALL = 90000, FRAME_SELECT, FRAME_DO, FRAME_WHILE };
  bool PushControl(int32_t value);  // false when the stack is full
  int32_t PopControl();             // 0 when the stack is empty

  // A window message as the event entry needs it, without the window system's types.
  struct EventMessage {
    uintptr_t hwnd;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    uint32_t time;
    int32_t x, y;
  };
  // Runs a window's handler routine for a message; the routine's INT result, else 0.
  int32_t RunEventRoutine(void *window, const EventMessage *msg, const char *routine);

  int LineOpcode(uint32_t index) const;       // opcode of a program line, -1 for other lines
  int32_t FindBlockEnd(int open, int close);  // partner line after currentLine, or -1
  int32_t FalseBranchLine() const;  // where a block IF at currentLine goes when false, or -1
  int32_t EndIfLine() const;        // the ENDIF of the ELSE at currentLine, or -1
  static bool IsBlockIf(const Statement *st);  // an IF without THEN
  // A one-line IF's parts: the condition (its text before THEN), the statement after THEN (up
  // to an ELSE) and the one after ELSE, without their leading blanks; false for a block IF.
  static bool SplitOneLineIf(const char *raw, std::string *condition, std::string *then,
                             std::string *otherwise);
  // Parses a one-line IF's taken statement into st and runs it; an empty one does nothing.
  // With kept, its parse is kept there (statement lines and assignments, whose parse rests on
  // their text alone) and taken from there the next time.
  Statement *RunTaken(Statement *st, const std::string &taken, CachedLine **kept = nullptr);
  bool DefineLabel(const char *name, uint32_t line);
  bool Condition(Statement *st, bool *holds);  // argument 0 evaluated, true when not 0.0
  const char *JumpTarget(Statement *st, char *name, int size);  // argument 0 or its "$" text
  Variable *NewParameters(const Variable *declared);
  bool BindParameter(Variable *p, const ArgValue &a, const char *text);
  void EndCallScope(Variable *saved, Variable *parameters, bool framed);
  uintptr_t stackLow = 0;  // lowest usable address of the native stack, found on first call
  // Memory: blocks of MEMORY variables and variables made by NEW live in these lists; a block or
  // pointer target the program hands back is used only when found here.
  struct MemoryBlock {
    uint8_t *address;
    size_t size;  // bytes allocated
  };
  std::vector<MemoryBlock> memoryBlocks;
  std::vector<Variable *> dynamicVariables;
  uint8_t *NewBlock(size_t size, bool cleared);
  MemoryBlock *FindBlock(const uint8_t *address);
  void FreeBlock(uint8_t *address);
  void ReleaseVariable(Variable *v);  // a named or dynamic variable; pointers to it forgotten
  void ReleaseMemoryAndDynamics();    // at the end of a run
  // Built-in functions' results: the value stored in a system result variable, the kind set.
  Statement *StringResult(Statement *st, const char *text, size_t length);
  Statement *IntResult(Statement *st, int32_t value);
  Statement *FloatResult(Statement *st, float value);
  Statement *DoubleResult(Statement *st, double value);
  // Our own generator, so that every build draws the same sequence from the same seed.
  void SeedRandom(uint32_t seed);
  int32_t NextRandom();  // 0 to 32767
  uint32_t randomState = 0;
  // The clock of DATE, TIME, TIMER and of the random seed; tests fix it.
  struct ClockReading {
    int64_t seconds;                                      // since 1 January 1970, UTC
    int year, month, day, hour, minute, second, weekday;  // local; month 1-12, Sunday 0
  };
  static ClockReading ReadSystemClock();
  ClockReading (*readClock)() = &Vantor::ReadSystemClock;

  // Run state, public as in a C interpreter: handlers and subsystems share it.
  TextBuffer programFolder;
  int32_t constants[kConstantCount];
  uint32_t ready = 0;
  uint32_t stringResult = 0;
  uint32_t consoleOpen = 0;
  uint32_t autoDefine = 1;
  int32_t decimalPrecision = 2;
  TypeDescriptor *typeList = nullptr;
  NameMap constantNames;  // named constants the program defines
  uintptr_t eventWindow = 0;
  int recordNesting = 0;  // records being made inside records
  // Lines a run may execute, 0 = no limit: fuzzing and tests bound programs whose loops never
  // end. A spent budget ends the run quietly, like the end statement. Every run loop calls
  // Step before a line: with no budget and no debugger that is one branch on this field. An
  // attached debugger makes the budget endless but not 0, so that every line reaches it.
  uint64_t stepBudget = 0;
  uint64_t steps = 0;
  // Every line first shows what windows drew a frame ago and have not shown yet.
  bool Step() {
    if (drawingsUnshown) platform::ShowDrawings(this, true);
    return stepBudget == 0 || WatchedStep();
  }
  bool WatchedStep();
  // Runs the line at currentLine (not an empty one), the one step of the main loop and a
  // routine's loop: its compiled form when it has one, else its parse (kept or made) through its
  // handler, into record. False when the loop must stop here: an error, the end, a spent
  // budget, or a handler that ended the loop's run. (Inline: it is every line's step.)
  [[gnu::always_inline]] bool RunLine(Statement *record) {
    if (!Step()) return false;
    switch (compiledLines.Run(this, currentLine, record)) {
      case CompiledLines::Outcome::kStopped:
        return false;
      case CompiledLines::Outcome::kDone:
        break;
      case CompiledLines::Outcome::kText:
        if (!ParseProgramLine(record, currentLine)) return false;
        errorCode = E_NONE;
        if ((this->*HandlerOf(record->opcode))(record) == nullptr) return false;
        break;
    }
    return !ended;
  }
  LineObserver *debugger = nullptr;
  // A run loop that stops for an error: the debugger sees it while the failing line's routine
  // still holds its variables (index: the failing line).
  void NoteFailure(uint32_t index);  // called only when errorCode is set
  bool drawingsUnshown = false;  // a program window holds drawn areas not yet on the screen
  // in its run loop, which shows what was drawn in time; statements run one by one from
  // outside (tests) leave everything as others may read it
  bool running = false;
  void ShowDrawings() {
    if (drawingsUnshown) platform::ShowDrawings(this, false);
  }
  // The handler of a statement that waits, opens a window of its own or calls out of the
  // program: what was drawn is on the screen before it runs (its catalogue row is _SHOWN).
  template <Handler H>
  Statement *ShowingDrawings(Statement *st) {
    ShowDrawings();
    return (this->*H)(st);
  }
  int referenceNesting = 0;  // expressions and references resolved inside one another  // window
                             // object of the event being handled; entry 72 is its 32-bit view
  char *printBuffer = nullptr;
  int printNesting = 0;  // PRINT statements under way: routines may print inside one
  PtrList scopeStack{10};
  Variable *mainScope = nullptr;  // the head of scopeStack, read by every lookup
  PtrList openWindows{10};  // window and dialog objects the program holds open
  char *programText = nullptr;
  size_t imageBytes = 0;  // the program text's bytes with its terminator, as SplitLines found
  uint16_t *lineNumbers = nullptr;
  uint32_t lineCount = 0;
  uint32_t currentLine = 0;
  char **lines = nullptr;
  ErrorCode errorCode = E_NONE;
  // Set by END wherever it runs (an event routine, a routine called inside an expression):
  // every run loop stops after its statement and no further event reaches the program.
  bool ended = false;
  // What an expression whose routine said END fails with, so that its statement does nothing
  // more; never reported (the table's codes end at 68).
  static constexpr ErrorCode kEndedCode = E_ENDED;
  Statement *statement = nullptr;
  Statement *auxStatement = nullptr;
  int32_t *controlStack = nullptr;
  int32_t controlDepth = 0;
  void *printWindow = nullptr;
  TextBuffer windowClass;
  TextBuffer frameClass;
  TextBuffer errorText;  // message of the last Cleanup, kept but shown nowhere

  // The built-in variables start the chain: SYSTEM_STDOUT0, SYSTEM_STDIN0, DECIMAL_PREC, then
  // the current scope. The system result variables are ordinary globals made by Init.
  Variable stdoutVar{};
  Variable stdinVar{};
  Variable decimalPrecVar{};
  uintptr_t stdStreams[2] = {};  // storage of SYSTEM_STDIN0 and SYSTEM_STDOUT0
  Variable *resultFloat = nullptr;
  Variable *resultInt = nullptr;
  Variable *resultInt64 = nullptr;
  Variable *resultDouble = nullptr;
  Variable *resultString = nullptr;
  Variable *resultPointer = nullptr;
  Handler handlers[kHandlerCount];

 protected:
  // Seams for the variable store: a label's kind for a call by name, and labels before a run.
  enum class LabelKind { kNone, kRoutine, kExternal };
  virtual LabelKind FindCallTarget(const char *name);
  bool DefineLabels();

  bool CreateSystemVariables();
  void SetUpBuiltinVariables();
  Variable *DefineUserType(Statement *st, TypeDescriptor *type);
  Variable *RunAsStatement(const char *reference);

 private:
  bool ParseStatementLine(Statement *st, char *line);
  bool ParseAssignment(Statement *st, char *line);
  bool ParseCallByName(Statement *st, char *line);
};

// The function MathFunction applies for an opcode; nullptr for RND (it draws from the
// interpreter's generator) and for opcodes of other handlers.
using MathFunctionPointer = double (*)(double);
MathFunctionPointer MathFunctionOf(uint16_t opcode);

// The number a handler fetches from an argument that a call inside an expression wrote for x
// (FormatNumberArgument): x itself, except where the text's sixteen decimals round it.
double ArgumentNumber(double x);

// A number into a numeric or handle element, as assignment stores it: truncated toward zero,
// low bits kept; false for an element that takes no number.
bool StoreNumber(uint8_t *to, int type, double x);

// Type, kind and storage were checked when the record was found; a record keeps its type,
// and its storage can only go (FREE_VAR).
inline Variable *FastReference::Select(Vantor *vm) {
  if (found_.Empty() || key_ != vm->CurrentLookupKey()) {
    if (!Find(vm)) return nullptr;
  }
  return SelectFound(vm);
}

inline Variable *FastReference::SelectFound(Vantor *vm) {
  Variable *v = found_.record;
  // a record of this call: bound as the call's arguments bound it (taken and checked once a
  // call: its records stay what they are while it is plain)
  if (found_.parameter >= 0) {
    if (acceptedIn_ == vm->runningCall) {
      v = accepted_;
    } else {
      v = vm->Take(found_);
      if (v == nullptr || !Acceptable(v)) return nullptr;
      accepted_ = v;
      acceptedIn_ = vm->runningCall;
    }
  }
  if (member_[0] != '\0') return SelectMember(vm, v);
  if (indices_ > 0) return SelectElement(vm, v);
  // (a text of one unit is always an array: its room is reset whenever it is selected)
  if (!v->array && v->data == nullptr && use_ != Use::kValue && use_ != Use::kValueOrText) {
    return nullptr;
  }
  SelectWhole(v);
  return v;
}

// What assignment stores from a number literal's text, and from a variable found (its element
// selected); false with the error set.
bool StoreLiteral(Vantor *vm, Variable *target, uint8_t *to, const char *text);
bool StoreVariable(Vantor *vm, Variable *target, uint8_t *to, Variable *source);

// A text into a STRING element, as assignment stores it: a copy of at most capacity - 1 bytes
// that always ends with a terminator; with a capacity of 1 exactly one character replaces the
// one at `to` (a character addressed by one index).
void BoundedCopy(uint8_t *to, const char *from, int32_t capacity);

// The views of a variable's current element, as an argument naming it is fetched.
bool ReadVariable(Vantor *vm, ArgValue *v, Variable *var, int wanted);
// The value an evaluation gave (x, or the text the result variable holds), as an argument.
void EvaluatedValue(Vantor *vm, ArgValue *v, double x);

// A value as PRINT writes it to the console (a number's trailing blank dropped).
std::string PrintedForm(Vantor *vm, const ArgValue &v);

// Fills a handler table from the catalogue.
void FillHandlerTable(Vantor::Handler *table);
