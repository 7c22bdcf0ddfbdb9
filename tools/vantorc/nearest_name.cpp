// The nearest defined name, by the optimal string alignment distance on case-folded names.
#include "tools/vantorc/nearest_name.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Each byte is upper-cased as an unsigned char, so names are compared without regard to case.
std::string Folded(const std::string &text) {
  std::string out = text;
  for (char &c : out) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return out;
}

// Edits that turn a into b, where adjacent letters swapped count as one.
size_t Distance(const std::string &a, const std::string &b) {
  // d[i][j] holds the edits between the first i letters of a and the first j letters of b. The
  // first row and column count pure insertions and deletions.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // Two adjacent letters that match the other string swapped cost one edit, so "TEH" to "THE"
      // is 1 rather than 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

// emplace keeps an existing key, so the spelling of the first definition wins. An empty name is
// never added.
void AddName(NameSpellings *names, const std::string &written) {
  if (!written.empty()) names->emplace(Folded(written), written);
}

bool HasName(const NameSpellings &names, const std::string &written) {
  return names.count(Folded(written)) > 0;
}

std::string NearestName(const std::string &word, const NameSpellings &names) {
  std::string key = Folded(word);
  // best starts just above the limit, so only names within the limit can be found. Keys of up to 4
  // letters allow 1 edit, and longer keys allow 2.
  size_t limit = key.size() <= 4 ? 1 : 2;
  size_t best = limit + 1;
  std::string found;
  bool tie = false;
  for (const auto &entry : names) {
    const std::string &name = entry.first;
    // The distance is at least the difference in length, so a name longer or shorter by more than
    // the limit is skipped without running Distance. The exact name and one-letter names are
    // skipped too.
    size_t gap = name.size() > key.size() ? name.size() - key.size() : key.size() - name.size();
    if (name == key || gap > limit || name.size() <= 1) continue;
    size_t d = Distance(key, name);
    if (d < best) {
      best = d;
      found = entry.second;
      tie = false;
    } else if (d == best) {
      tie = true;
    }
  }
  return best <= limit && !tie ? found : "";
}

std::string DidYouMean(const std::string &word, const NameSpellings &names) {
  std::string nearest = NearestName(word, names);
  return nearest.empty() ? "" : " (did you mean " + nearest + "?)";
}
