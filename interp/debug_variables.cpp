// The variables of a stopped program as the debugger lists them: a call level's locals, the
// globals, an array's elements a page at a time, a record's members, what a pointer points at
// and a memory block's bytes.
#include <strings.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interp/debug_values.h"
#include "interp/vantor.h"

namespace debug_values {

namespace {

constexpr uint32_t kMaxPage = 1000;   // elements of one answer
constexpr uint32_t kBytesShown = 16;  // of a memory block, in its value

// One variable, an element of one or a record member, as the list shows it.
struct Item {
  Variable *v;  // the record; for an element, a view of it whose data is the element
  bool element;
  Variable view;  // storage of that view
};

bool IsText(const Variable *v) {
  return v->type == T_STRING || v->type == T_ISTRING;
}

// A plain string is kept as an array of its bytes (unit 1); an array of strings has a unit of
// a string's bytes.
bool IsArray(const Variable *v) {
  return v->array && !(IsText(v) && v->unit <= 1);
}

uint32_t ElementCount(const Variable *v) {
  if (!IsArray(v)) return 1;
  uint32_t n = 1;
  for (int32_t d : v->dimensions) {
    if (d > 0) n *= static_cast<uint32_t>(d);
  }
  return n;
}

uint32_t ElementWidth(const Variable *v) {
  return IsText(v) ? static_cast<uint32_t>(v->unit) : TypeWidth(v->type);
}

// The record heads of a USER_0 variable are kept as addresses in its storage.
Variable *RecordAt(const Variable *v, uint32_t i) {
  const uint8_t *storage = v->array ? v->base : v->data;
  return storage != nullptr
             ? reinterpret_cast<Variable *>(LoadHandle(storage + i * sizeof(uintptr_t)))
             : nullptr;
}

uint32_t MemberCount(const Variable *head) {
  uint32_t n = 0;
  for (const Variable *m = head != nullptr ? head->next : nullptr; m != nullptr; m = m->next) ++n;
  return n;
}

// The chain of names a call level sees: the scope the level had when it made its call, the
// innermost level's current one.
Variable *ChainOf(Vantor *vm, size_t level) {
  if (level >= vm->routineFrames.size()) return vm->CurrentScope();
  PtrList::Node *n = vm->scopeStack.Head();
  for (size_t i = 0; i < level && n != nullptr; ++i) n = n->next;
  return n != nullptr ? static_cast<Variable *>(n->data) : nullptr;
}

Variable *Named(Variable *chain, const std::string &name) {
  for (Variable *v = chain; v != nullptr; v = v->next) {
    if (strcasecmp(v->name, name.c_str()) == 0) return v;
  }
  return nullptr;
}

bool Hidden(const Variable *v) {
  return v->type == T_LABEL_0 || v->type == T_SYSTEM_0 || strncmp(v->name, "SYSTEM_", 7) == 0;
}

std::string TypeText(const Variable *v) {
  std::string type = TypeName(v->type);
  if (IsText(v)) {
    int32_t capacity = IsArray(v) || v->unit > 1 ? v->unit : v->dimensions[0];
    type += " (capacity " + std::to_string(capacity > 0 ? capacity - 1 : 0) + ")";
  }
  if (IsArray(v)) {
    type += "[";
    for (int i = 0; i < 3 && v->dimensions[i] > 0; ++i) {
      type += (i > 0 ? "," : "") + std::to_string(v->dimensions[i]);
    }
    type += "]";
  }
  return type;
}

std::string MemoryBytes(Vantor *vm, uintptr_t address) {
  Vantor::MemoryBlock *block = vm->FindBlock(reinterpret_cast<const uint8_t *>(address));
  if (block == nullptr) return address == 0 ? "none" : "not a block";
  std::string text = std::to_string(block->size) + " bytes:";
  for (size_t i = 0; i < block->size && i < kBytesShown; ++i) {
    char hex[4];
    snprintf(hex, sizeof hex, " %02X", block->address[i]);
    text += hex;
  }
  return text + (block->size > kBytesShown ? " ..." : "");
}

// The value of a variable's current element and how many parts it opens into.
std::string ValueText(Vantor *vm, Variable *v, uint32_t *parts) {
  *parts = 0;
  if (IsArray(v)) {
    *parts = ElementCount(v);
    return TypeText(v);
  }
  if (v->type == T_USER_0) {
    *parts = MemberCount(RecordAt(v, 0));
    return "{...}";
  }
  ArgValue a;
  memset(&a, 0, sizeof a);
  ErrorCode saved = vm->errorCode;
  bool read = ReadVariable(vm, &a, v, WANT_ANY);
  vm->errorCode = saved;
  if (!read) return "?";
  if (v->data == nullptr) return "(no storage)";
  switch (v->type) {
    case T_STRING:
    case T_ISTRING:
      return Json(a.text != nullptr ? a.text : "");
    case T_CHAR:
      return Json(std::string(1, static_cast<char>(a.char8)));
    case T_MEMORY:
      return MemoryBytes(vm, a.object);
    case T_POINTER: {
      Variable *target = v->target;
      if (a.object == 0 || target == nullptr || !target->live) return "none";
      uint32_t ignored;
      return std::string("-> ") + target->name + " = " + ValueText(vm, target, &ignored);
    }
    default:
      return PrintedForm(vm, a);
  }
}

std::string ItemJson(Vantor *vm, const std::string &name, const std::string &path, Variable *v) {
  uint32_t parts;
  std::string value = ValueText(vm, v, &parts);
  return "{\"name\":" + Json(name) + ",\"path\":" + Json(path) + ",\"value\":" + Json(value) +
         ",\"type\":" + Json(TypeText(v)) + ",\"parts\":" + std::to_string(parts) +
         ",\"indexed\":" + (IsArray(v) ? "true" : "false") + "}";
}

// The label of an element by its place: the first index runs fastest.
std::string ElementName(const Variable *v, uint32_t place) {
  std::string name = "[";
  for (int i = 0; i < 3 && v->dimensions[i] > 0; ++i) {
    uint32_t d = static_cast<uint32_t>(v->dimensions[i]);
    name += (i > 0 ? "," : "") + std::to_string(place % d);
    place /= d;
  }
  return name + "]";
}

// An element of an array as a variable of its own: a copy of the record pointing at it.
Variable ElementView(const Variable *v, uint32_t place) {
  Variable view = *v;
  view.array = 0;
  view.data = v->base + static_cast<size_t>(place) * ElementWidth(v);
  if (IsText(v)) {
    view.capacity = view.unit = v->unit;
    view.dimensions[0] = v->unit;
  }
  return view;
}

// Follows path from a chain: "name", then "[place]" and ".member" steps.
bool Resolve(Variable *chain, const std::string &path, Variable *out) {
  size_t end = path.find_first_of(".[");
  Variable *v = Named(chain, path.substr(0, end));
  if (v == nullptr) return false;
  Variable current = *v;
  while (end != std::string::npos) {
    char step = path[end];
    size_t next = path.find_first_of(".[", end + 1);
    std::string part =
        path.substr(end + 1, next == std::string::npos ? std::string::npos : next - end - 1);
    if (step == '[') {
      uint32_t place = static_cast<uint32_t>(strtoul(part.c_str(), nullptr, 10));
      if (!IsArray(&current) || place >= ElementCount(&current) || current.base == nullptr)
        return false;
      if (current.type == T_USER_0) {
        Variable record = current;
        record.array = 0;
        record.data = current.base + static_cast<size_t>(place) * sizeof(uintptr_t);
        current = record;
      } else {
        current = ElementView(&current, place);
      }
    } else {
      Variable *head =
          current.type == T_USER_0 && !IsArray(&current) ? RecordAt(&current, 0) : nullptr;
      Variable *member = head != nullptr ? Named(head->next, part) : nullptr;
      if (member == nullptr) return false;
      current = *member;
    }
    end = next;
  }
  *out = current;
  return true;
}

}  // namespace

std::string ScopeVariables(Vantor *vm, size_t level, const std::string &scope) {
  Variable *chain = scope == "globals" ? ChainOf(vm, 0) : ChainOf(vm, level);
  std::string items;
  if (scope == "locals" || scope == "globals") {
    for (Variable *v = chain; v != nullptr; v = v->next) {
      if (Hidden(v)) continue;
      items += (items.empty() ? "" : ",") + ItemJson(vm, v->name, v->name, v);
    }
  } else if (scope == "windows") {
    items = WindowItems(0);
  }
  return "{\"reply\":true,\"variables\":[" + items + "]}";
}

std::string Children(Vantor *vm, size_t level, const std::string &path, uint32_t start,
                     uint32_t count) {
  if (!path.empty() && path[0] == '#') {
    uintptr_t window = static_cast<uintptr_t>(strtoull(path.c_str() + 1, nullptr, 10));
    return "{\"reply\":true,\"variables\":[" + WindowItems(window) + "]}";
  }
  Variable v;
  // a name the level's own chain lacks is a global, as the program finds it
  Variable *chain = ChainOf(vm, level);
  if (!Resolve(chain, path, &v)) chain = ChainOf(vm, 0);
  if (!Resolve(chain, path, &v)) {
    return "{\"reply\":true,\"error\":" + Json("no variable " + path) + "}";
  }
  if (count > kMaxPage) count = kMaxPage;
  std::string items;
  if (IsArray(&v)) {
    uint32_t n = ElementCount(&v);
    for (uint32_t i = start; i < n && i - start < count && v.base != nullptr; ++i) {
      Variable element;
      Resolve(chain, path + "[" + std::to_string(i) + "]", &element);
      items += (items.empty() ? "" : ",") +
               ItemJson(vm, ElementName(&v, i), path + "[" + std::to_string(i) + "]", &element);
    }
  } else if (v.type == T_USER_0) {
    Variable *head = RecordAt(&v, 0);
    for (Variable *m = head != nullptr ? head->next : nullptr; m != nullptr; m = m->next) {
      items += (items.empty() ? "" : ",") + ItemJson(vm, m->name, path + "." + m->name, m);
    }
  }
  return "{\"reply\":true,\"variables\":[" + items + "]}";
}

}  // namespace debug_values
