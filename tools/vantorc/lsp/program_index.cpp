// The index of a program: the compiler's diagnostics, and the names of the scan resolved into
// one entry per label, variable and record type with all of its places.
#include "tools/vantorc/lsp/program_index.h"

#include <algorithm>
#include <cctype>

#include "tools/vantorc/lsp/program_scan.h"
#include "tools/vantorc/source_lines.h"

namespace {

// Orders spans by line, then by start column. Two spans on the same line with the same start
// compare equal, so the stable sorts below keep scan order for them. FindAt's lower_bound on the
// line depends on lists being sorted this way.
bool Before(const Span &a, const Span &b) {
  return a.line != b.line ? a.line < b.line : a.start < b.start;
}

// Fills a ProgramIndex in place from a scan, through a reference, so the index must outlive the
// builder. Entries of names are only ever appended, so the positions stored in labels, variables
// and types stay valid while it works.
class IndexBuilder {
 public:
  explicit IndexBuilder(ProgramIndex *index) : index_(*index) {}

  void Build(const ProgramScan &scan);

 private:
  // Any kind other than label or variable falls to the record-type map.
  std::map<std::string, size_t> &MapOf(NameKind kind) {
    return kind == NameKind::kLabel      ? index_.labels
           : kind == NameKind::kVariable ? index_.variables
                                         : index_.types;
  }
  long Lookup(NameKind kind, const Span &place) const;
  void Define(const ScannedName &found);
  void Member(const ScannedName &found);
  void Use(const ScannedName &found);
  void RoutineEnds();
  // The span must lie inside index_.lines. That holds because the scan walked the very lines
  // stored there.
  std::string Word(const Span &place) const {
    return index_.lines[place.line].substr(place.start, place.end - place.start);
  }

  ProgramIndex &index_;
};

// Gives the entry's position in names, or -1 when the folded word has no entry of that kind. Case
// is ignored, so "Total" finds "TOTAL".
long IndexBuilder::Lookup(NameKind kind, const Span &place) const {
  const std::map<std::string, size_t> &names = kind == NameKind::kLabel      ? index_.labels
                                               : kind == NameKind::kVariable ? index_.variables
                                                                             : index_.types;
  auto found = names.find(FoldedName(Word(place)));
  return found == names.end() ? -1 : static_cast<long>(found->second);
}

// Every definition first, so that a use before its definition finds it. An assignment defines
// only a variable nothing else defines.
void IndexBuilder::Build(const ProgramScan &scan) {
  for (const ScannedName &found : scan.names) {
    if (found.role == NameRole::kDefinition) Define(found);
  }
  // Assignments run only after every true definition. "x = 1" above a later "DEFINE x" then adds
  // no second entry. For a name nothing defines, the first assignment creates the entry and later
  // ones find it. Two lines "count = 0" with no DEFINE give one entry with one definition.
  for (const ScannedName &found : scan.names) {
    if (found.role == NameRole::kAssignment && Lookup(NameKind::kVariable, found.place) < 0)
      Define(found);
  }
  // Every name except members passes through Use, definitions and assignments included, which is
  // why uses contain the definitions. A name whose lookup fails, such as a call to a label defined
  // nowhere, is dropped here.
  for (const ScannedName &found : scan.names) {
    if (found.role == NameRole::kMember) {
      Member(found);
    } else {
      Use(found);
    }
  }
  // Sorting by place lets OccurrenceAt binary-search by line. Occurrences that compare equal keep
  // their scan order.
  std::stable_sort(index_.occurrences.begin(), index_.occurrences.end(),
                   [](const ProgramIndex::Occurrence &a, const ProgramIndex::Occurrence &b) {
                     return Before(a.place, b.place);
                   });
  for (ProgramName &name : index_.names)
    std::stable_sort(name.uses.begin(), name.uses.end(), Before);
  RoutineEnds();
}

// A second definition of the same folded name in the same map only adds a place. Type, origin,
// value and the rest stay as the first definition gave them. Labels, variables and types have
// separate maps, so label Foo and variable Foo are separate entries.
void IndexBuilder::Define(const ScannedName &found) {
  std::map<std::string, size_t> &names = MapOf(found.kind);
  std::string key = FoldedName(Word(found.place));
  auto known = names.find(key);
  if (known != names.end()) {
    index_.names[known->second].definitions.push_back(found.place);
    return;
  }
  // The stored position is the one the entry takes at the push_back below.
  names[key] = index_.names.size();
  ProgramName name;
  name.kind = found.kind;
  name.name = Word(found.place);
  name.definitions.push_back(found.place);
  name.type = found.type;
  name.dimensions = found.dimensions;
  name.origin = found.origin;
  name.value = found.value;
  name.lastLine = found.lastLine;
  // A library DECLARE is both the definition and the declaration, so its declareLine is its own
  // line.
  if (found.external) {
    name.routine = name.external = true;
    name.declareLine = found.place.line;
    name.parameters = found.parameters;
  }
  index_.names.push_back(std::move(name));
}

// A member belongs to the record type whose TYPE line came last.
void IndexBuilder::Member(const ScannedName &found) {
  for (long i = static_cast<long>(index_.names.size()) - 1; i >= 0; --i) {
    const ProgramName &type = index_.names[i];
    if (type.kind == NameKind::kRecordType && !type.definitions.empty() &&
        type.definitions.front().line < found.place.line &&
        (type.lastLine < 0 || type.lastLine > found.place.line)) {
      index_.names[i].members.push_back(
          {Word(found.place), found.type, found.dimensions, found.place});
      return;
    }
  }
}

// A DECLARE sets parameters only while declareLine is -1, so the first DECLARE wins. A library
// routine already has declareLine from Define, so a later DECLARE of the same name changes
// nothing.
void IndexBuilder::Use(const ScannedName &found) {
  long at = Lookup(found.kind, found.place);
  if (at < 0) return;
  ProgramName &name = index_.names[at];
  name.uses.push_back(found.place);
  index_.occurrences.push_back({found.place, static_cast<size_t>(at)});
  if (found.role == NameRole::kCall) name.routine = true;
  if (found.role == NameRole::kHandler) name.handler = true;
  if (found.role == NameRole::kDeclare && name.declareLine < 0) {
    name.routine = true;
    name.declareLine = found.place.line;
    name.parameters = found.parameters;
  }
}

// A routine's lines run from its label to the line before the next label.
void IndexBuilder::RoutineEnds() {
  std::vector<std::pair<int, size_t>> starts;
  for (size_t i = 0; i < index_.names.size(); ++i) {
    const ProgramName &name = index_.names[i];
    if (name.kind != NameKind::kLabel || name.external) continue;
    for (const Span &d : name.definitions) starts.push_back({d.line, i});
  }
  std::sort(starts.begin(), starts.end());
  int last = static_cast<int>(index_.lines.size()) - 1;
  for (size_t i = 0; i < starts.size(); ++i) {
    ProgramName &name = index_.names[starts[i].second];
    if (name.lastLine < 0) name.lastLine = i + 1 < starts.size() ? starts[i + 1].first - 1 : last;
  }
}

// Items must be sorted by line and then column. lower_bound finds the first item on the line, and
// the loop walks that line's items. The end column counts as inside, so a word at columns [4, 7)
// matches columns 4 through 7, and a cursor just after a word still finds it. The first match in
// order wins.
template <typename T, typename PlaceOf>
const T *FindAt(const std::vector<T> &items, int line, int column, PlaceOf place) {
  auto it = std::lower_bound(items.begin(), items.end(), line,
                             [&](const T &item, int l) { return place(item).line < l; });
  for (; it != items.end() && place(*it).line == line; ++it) {
    if (place(*it).start <= column && column <= place(*it).end) return &*it;
  }
  return nullptr;
}

}  // namespace

// Upper-cases byte by byte. The cast to unsigned char keeps bytes above 0x7F from reaching toupper
// as negative values. In the default "C" locale only ASCII letters change.
std::string FoldedName(const std::string &name) {
  std::string folded = name;
  for (char &c : folded) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return folded;
}

const ProgramName *ProgramIndex::Find(NameKind kind, const std::string &name) const {
  const std::map<std::string, size_t> &names = kind == NameKind::kLabel      ? labels
                                               : kind == NameKind::kVariable ? variables
                                                                             : types;
  auto found = names.find(FoldedName(name));
  return found == names.end() ? nullptr : &this->names[found->second];
}

// Relies on occurrences having been sorted by Before in Build.
const ProgramIndex::Occurrence *ProgramIndex::OccurrenceAt(int line, int column) const {
  return FindAt(occurrences, line, column, [](const Occurrence &o) { return o.place; });
}

// Relies on fixedWords having been sorted by Before in IndexProgram.
const FixedWord *ProgramIndex::FixedWordAt(int line, int column) const {
  return FindAt(fixedWords, line, column, [](const FixedWord &w) { return w.place; });
}

// The compiled image is thrown away; only the compiler's errors are kept. The fixed words are
// moved out of the scan before Build runs, because Build reads only scan.names. They are sorted so
// that FixedWordAt can binary-search them.
ProgramIndex IndexProgram(const std::string &source) {
  ProgramIndex index;
  std::string image;
  CompileProgram(source, &image, &index.errors);
  index.warnings = CheckProgram(source);
  index.lines = EditorLines(source);
  ProgramScan scan = ScanProgram(index.lines);
  index.fixedWords = std::move(scan.fixedWords);
  std::stable_sort(index.fixedWords.begin(), index.fixedWords.end(),
                   [](const FixedWord &a, const FixedWord &b) { return Before(a.place, b.place); });
  IndexBuilder(&index).Build(scan);
  return index;
}
