// Names a program defines, kept by their case-folded form with the spelling first written, and
// the defined name nearest to a misspelt one.
#pragma once
#include <map>
#include <string>

// Upper-case form -> the spelling of its first definition.
using NameSpellings = std::map<std::string, std::string>;

void AddName(NameSpellings *names, const std::string &written);
bool HasName(const NameSpellings &names, const std::string &written);

// The defined spelling one or two edits (a letter added, dropped, changed, or two letters
// swapped) away from word, without regard to case; "" when none is near or two are equally near.
// Names of up to four letters only match at one edit.
std::string NearestName(const std::string &word, const NameSpellings &names);

// ' (did you mean NAME?)' for the nearest name, or "".
std::string DidYouMean(const std::string &word, const NameSpellings &names);
