// What the system's own dialogs leave behind: a statement whose documented behaviour is one of
// them is not charged with what the dialog alone leaves.
#pragma once
#include "interp/signatures.h"
#include "tests/sweep/sweep_counts.h"

namespace sweep {

// The counts around runs of the system dialog the statement shows (answered by the guard), or
// false when it shows none.
bool BareDialogCounts(const Signature &s, int runs, HWND owner, Counts *before, Counts *after);

}  // namespace sweep
