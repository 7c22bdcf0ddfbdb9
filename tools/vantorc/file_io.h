// Whole files in and out, for the command-line tools.
#pragma once
#include <string>

bool ReadWholeFile(const std::string &path, std::string *data);
bool WriteWholeFile(const std::string &path, const std::string &data);
