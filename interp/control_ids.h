// Identifiers of controls and menu items: the program numbers them itself, and Windows knows
// them this much higher, clear of the identifiers the system reserves (OK, Cancel, ...).
#pragma once
#include <cstdint>

constexpr int32_t kControlIdOffset = 2024;
