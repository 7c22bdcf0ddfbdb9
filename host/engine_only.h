// Statements of the window system, which only the engine runs: the host build's stand-ins fail
// them as statements that do not exist there, and remember which one failed, so that the host
// runner can say where such a program runs.
#pragma once

struct Statement;
class Vantor;

Statement *EngineOnly(Vantor *vm, Statement *st);
// The catalogue name of the last statement that failed for being the engine's only, or nullptr.
const char *EngineOnlyStatement();
