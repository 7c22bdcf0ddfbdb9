// The statement reference (docs/reference.md), generated from the signature table.
#pragma once
#include <string>

std::string StatementReference();
