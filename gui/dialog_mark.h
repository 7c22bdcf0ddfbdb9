// The window property that marks a dialog the program built, so that tools watching the
// process from outside tell it from the system's message boxes and common dialogs, which
// share its window class.
#pragma once

constexpr const char *kProgramDialogProperty = "VantorProgramDialog";
