// The predefined constant table, generated from the one list in constant_list.h.
#pragma once
#include <cstdint>

#include "interp/constant_list.h"

constexpr int kConstantCount = 498;

// Entries that the engine writes while a program runs.
enum ConstantSlot {
#define VANTOR_SLOT(index, value, name) name = index,
#define VANTOR_SKIP(...)
  VANTOR_CONSTANTS(VANTOR_SLOT, VANTOR_SKIP, VANTOR_SKIP)
};

// Event codes that the engine reports in EV_MESSAGE.
enum EventCode : int32_t {
#define VANTOR_EVENT(index, value, name) name = value,
  VANTOR_CONSTANTS(VANTOR_SKIP, VANTOR_EVENT, VANTOR_SKIP)
#undef VANTOR_EVENT
#undef VANTOR_SLOT
#undef VANTOR_SKIP
};

struct ConstantInfo {
  int32_t value;     // initial value
  const char *name;  // the name programs use, or nullptr
};

// Entry i of the table.
const ConstantInfo &ConstantEntry(int index);

// The entry named name (case-insensitive), or -1.
int ConstantByName(const char *name);
