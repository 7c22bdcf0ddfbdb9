// Names in the number fields of control strings ("L,,10,45,200,120,LBS_SORT | LBS_NOTIFY,3") and
// menu item strings ("I,&Save,MF_GRAYED,5"), which the engine reads as expressions.
#pragma once
#include <string>

// Whether the statement's strings are control or menu item strings.
bool TakesItemStrings(int opcode);

// The source text of a statement's arguments with the Windows names in the number fields (the
// third field on) of every string literal written as numbers: such a field becomes one
// parenthesized expression without blanks, which both the control and the menu reader
// evaluate whole. Everything else stays as written.
std::string ItemStringNumbers(const std::string &arguments);
