// Rich edit sub-commands with steps of their own: streaming and printing.
#pragma once
#include "controls/control_command.h"

Statement *SaveRichText(CommandCall &call);   // 33: A3 STRING or FILE variable, A4 format flag
Statement *LoadRichText(CommandCall &call);   // 34: likewise
Statement *PrintRichText(CommandCall &call);  // 38: optional A3 margin in twips
