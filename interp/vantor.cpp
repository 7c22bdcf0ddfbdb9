// The interpreter object: construction, Init, Cleanup, statement records and the run loop.
#include "interp/vantor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "interp/platform.h"

Vantor::Vantor(char *text) : programText(text) {
  // Each interpreter starts from its own copy of the constant table's values, which a run may
  // change (EV_WINDOW is reset in Init).
  for (int i = 0; i < kConstantCount; ++i) constants[i] = ConstantEntry(i).value;
  FillHandlerTable(handlers);
  SetUpBuiltinVariables();
}

Vantor::~Vantor() {
  // Cleanup hands statement and auxStatement back to spareStatements, so this loop frees them too.
  Cleanup();
  for (Statement *st : spareStatements) {
    free(st->argBuffer);
    delete st;
  }
  windowClass.Free();
  frameClass.Free();
  scopeStack.RemoveAll();
  openWindows.RemoveAll();
  programFolder.Free();
}

bool Vantor::Init() {
  // Calling Init again first tears down everything the previous Init or run built.
  if (ready) {
    Cleanup();
    ready = 0;
  }
  printBuffer = static_cast<char *>(malloc(kPrintBufferSize));
  decimalPrecision = 2;
  statement = NewStatement(kMaxArgs);
  // A failed NewStatement has already run Cleanup with its message, so there is only the return
  // left to do.
  if (statement == nullptr) return false;
  auxStatement = NewStatement(kMaxArgs);
  if (auxStatement == nullptr) return false;
  controlStack = static_cast<int32_t *>(calloc(kControlStackSize, sizeof(int32_t)));
  controlDepth = 0;
  // The buffer and stack allocations are checked here, together with the system variables, so that
  // one Cleanup releases whatever did get made.
  if (printBuffer == nullptr || controlStack == nullptr || !CreateSystemVariables()) {
    Cleanup("Out of Memory");
    return false;
  }
  // The seed is the clock's seconds truncated to 32 bits and halved, so the same second always
  // gives the same sequence.
  SeedRandom(static_cast<uint32_t>(static_cast<uint64_t>(readClock().seconds)) / 2u);
  platform::RegisterWindowClasses(&windowClass, &frameClass);
  constants[EV_WINDOW] = 0;
  eventWindow = 0;
  ready = 1;
  return true;
}

void Vantor::Cleanup(const char *message) {
  // A non-empty scope stack means a routine was still running. Its chain is released, and the main
  // chain is relinked behind DECIMAL_PREC so that the release below reaches it.
  if (!scopeStack.IsEmpty()) {
    Variable *main = MainScope();
    if (main != CurrentScope()) ReleaseVariables(CurrentScope(), false);
    decimalPrecVar.next = main;
    if (main != nullptr) main->previous = &decimalPrecVar;
    scopeStack.RemoveAll();
    mainScope = nullptr;
  }
  routineFrames.clear();
  frameRecords.clear();
  runningCall = 0;
  // A message is kept only when no error code is set, so it never hides the cause of a failed run.
  if (errorCode == 0 && message != nullptr) errorText.Assign(message);
  FreeStatement(statement);
  FreeStatement(auxStatement);
  statement = auxStatement = nullptr;
  free(printBuffer);
  printBuffer = nullptr;
  free(controlStack);
  controlStack = nullptr;
  controlDepth = 0;
  lineCache.Clear();
  free(lines);
  lines = nullptr;
  free(lineNumbers);
  lineNumbers = nullptr;
  lineCount = 0;
  ReleaseVariables(decimalPrecVar.next, false);
  ReleaseMemoryAndDynamics();
  SetUpBuiltinVariables();
  nameIndexes.Clear();
  compiledLines.Clear();  // before the kept expressions it points to
  expressionCache.Clear();
  resultFloat = resultInt = resultInt64 = resultDouble = resultString = resultPointer = nullptr;
  while (typeList != nullptr) {
    TypeDescriptor *next = typeList->next;
    free(typeList);
    typeList = next;
  }
  constantNames.Clear();
  CloseSearches();
  openWindows.RemoveAll();
}

Statement *Vantor::NewStatement(int slots) {
  if (slots < 0) slots = 0;
  if (slots > kMaxArgs) slots = kMaxArgs;
  // Only full 25-slot records are reused. A reused record keeps its args pointers and slot layout;
  // only the fields a fresh record reads are reset.
  if (slots == kMaxArgs && !spareStatements.empty()) {
    Statement *st = spareStatements.back();
    spareStatements.pop_back();
    // as a new record reads: every field as constructed, every slot and the call line empty
    // (their texts are read up to their terminators only; the slots stay where they were made)
    st->opcode = 0;
    st->count = 0;
    st->rawText = nullptr;
    memset(st->kinds, 0, sizeof st->kinds);
    st->resultKind = kResultNone;
    st->fileFlag = 0;
    st->callLine[0] = '\0';
    char *slots = st->argBuffer;  // (slot i is at i * kArgSlotSize, for good)
#pragma GCC unroll 32
    for (int i = 0; i < kMaxArgs; ++i) slots[i * kArgSlotSize] = '\0';
    return st;
  }
  Statement *st = new Statement;
  // The one extra byte keeps even a 0-slot record allocated. On failure the whole interpreter is
  // cleaned up, not just this record.
  st->argBuffer = static_cast<char *>(calloc(static_cast<size_t>(slots) * kArgSlotSize + 1, 1));
  if (st->argBuffer == nullptr) {
    delete st;
    Cleanup("Out of Memory");
    return nullptr;
  }
  st->slots = static_cast<uint16_t>(slots);
  for (int i = 0; i < slots; ++i) st->args[i] = st->argBuffer + i * kArgSlotSize;
  return st;
}

void Vantor::FreeStatement(Statement *st) {
  if (st == nullptr) return;
  // At most 64 full records are kept for reuse; any other record is freed at once.
  if (st->slots == kMaxArgs && spareStatements.size() < kMaxSpareStatements) {
    spareStatements.push_back(st);
    return;
  }
  free(st->argBuffer);
  delete st;
}

uint32_t Vantor::CurrentSourceLine() const {
  // The result is 0 when no line has started or currentLine lies past the table; otherwise the
  // entry before currentLine is used, so currentLine 3 reads lineNumbers[2].
  if (currentLine == 0 || lineNumbers == nullptr || currentLine > lineCount) return 0;
  return lineNumbers[currentLine - 1];
}

void Vantor::FormatErrorReport(char *buffer, int size) const {
  snprintf(buffer, static_cast<size_t>(size),
           "An error has occured\nLine number: %d\nPlease contact the program vendor\n%d",
           static_cast<int>(CurrentSourceLine()) + 1, errorCode);
}

void Vantor::ReportError() {
  if (errorCode == 0) return;
  // Open program windows are destroyed before the report is shown.
  for (PtrList::Node *n = openWindows.Head(); n != nullptr; n = n->next) {
    platform::DestroyWindowObject(n->data);
  }
  platform::ReleaseConsole();
  char text[256];
  FormatErrorReport(text, sizeof text);
  platform::ShowErrorReport(text);
}

bool Vantor::Run(int, int) {
  errorCode = E_NONE;
  ended = false;
  steps = 0;
  platform::PrepareRun();
  if (!ready || programText == nullptr) return false;
  OnRunStart();
  currentLine = 0;
  lineCount = 0;
  // A split that fails without setting an error code still counts as a successful run.
  if (!SplitLines()) return errorCode == 0;
  ready = 0;
  if (!DefineLabels()) {
    ReportError();  // a label that cannot be made (named like a built-in): at its line
    return false;
  }
  ready = 1;
  currentLine = 0;
  keptBudget.SetImage(imageBytes);
  // A cache size of 0 turns the line caches off for this run.
  lineCache.Reset(useCaches ? lineCount : 0);
  compiledLines.Reset(useCaches ? lineCount : 0);
  running = true;
  // Empty lines are skipped without a Step. currentLine has already advanced past a line that
  // stopped the loop, which is why the failure below is noted at currentLine - 1.
  for (bool goOn = true; goOn && currentLine < lineCount && errorCode == 0; ++currentLine) {
    if (lines[currentLine][0] != '\0') goOn = RunLine(statement);
  }
  ShowDrawings();  // the picture is complete when the program ends or reports its error
  running = false;
  if (ended) errorCode = E_NONE;  // the program ended itself: nothing to report
  ended = false;
  if (errorCode != 0 && currentLine > 0) NoteFailure(currentLine - 1);
  bool ok = errorCode == 0;
  ReportError();
  consoleOpen = 0;
  return ok;
}

bool Vantor::WatchedStep() {
  // Only non-empty lines go to the debugger, which can stop the run. Each step counts against
  // stepBudget, so a budget of 3 lets three lines run and stops on the fourth.
  if (debugger != nullptr && lines[currentLine][0] != '\0' && !debugger->OnLine(this)) return false;
  return ++steps <= stepBudget;
}

void Vantor::NoteFailure(uint32_t index) {
  // The END code is not a failure, so the debugger never sees it.
  if (debugger != nullptr && errorCode != kEndedCode) debugger->OnFailure(this, index);
}

// A plain line's leading word names a routine when it is a label.
Vantor::LabelKind Vantor::FindCallTarget(const char *name) {
  // Statement names are not searched, so only a variable record can qualify, and only a LABEL_0
  // record counts as a call target.
  Variable *v = FindVariable(name, nullptr, false);
  if (v == nullptr || v->type != T_LABEL_0) return LabelKind::kNone;
  return v->external ? LabelKind::kExternal : LabelKind::kRoutine;
}
