// User-defined types: TYPE ... ENDTYPE, records of such types, and their flat form.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interp/vantor.h"

namespace {

// The snprintf in Type gets kTypeNameLength + 1 bytes, so at most 16 characters of a type's name
// are kept.
constexpr int kTypeNameLength = 16;
constexpr int kMaxRecordNesting = 32;  // a type that contains itself ends here, not in a crash

// The first word of a plain line, or the opcode of a statement line: is it this keyword?
bool LineIs(const char *line, int opcode, const char *word) {
  while (*line == ' ' || *line == '\t') ++line;
  // A statement line is matched by its opcode. A plain line's first word ends at a blank, "=", "("
  // or a quote, and must match the whole keyword ignoring case, so "TYPEX" is not "TYPE".
  if (static_cast<unsigned char>(line[0]) == kOpcodeToken)
    return TokenOpcodeUnbounded(line) == opcode;
  size_t n = strcspn(line, " =(\"\t");
  return n == strlen(word) && strncasecmp(line, word, n) == 0;
}

// The product of the positive dimensions; a variable without any counts as one element. For
// dimensions {3, 4} this gives 12, and for {3, 0} it gives 3.
uint32_t Elements(const Variable *v) {
  uint32_t n = 1;
  for (int32_t d : v->dimensions) {
    if (d > 0) n *= static_cast<uint32_t>(d);
  }
  return n;
}

// The first byte of a member's storage (the element of a plain variable, the base of an array).
uint8_t *Storage(const Variable *v) {
  return v->array ? v->base : v->data;
}

// Each element of a record member holds a pointer-sized handle to its record head, so element i
// lies i * sizeof(uintptr_t) bytes in.
Variable *RecordAt(const Variable *v, uint32_t i) {
  return reinterpret_cast<Variable *>(LoadHandle(Storage(v) + i * sizeof(uintptr_t)));
}

uint32_t MemberBytes(const Variable *m) {
  return TypeWidth(m->type) * m->count;
}

// A text into room bytes, its terminator included; nothing when there is no room.
void CopyText(uint8_t *to, size_t room, const uint8_t *from) {
  // At most room - 1 bytes are copied before the terminator: room 4 and "hello" give "hel".
  // memmove lets source and target overlap.
  if (room == 0) return;
  size_t n = strnlen(reinterpret_cast<const char *>(from), room - 1);
  memmove(to, from, n);
  to[n] = '\0';
}

}  // namespace

TypeDescriptor *Vantor::FindType(const char *name) const {
  for (TypeDescriptor *t = typeList; t != nullptr; t = t->next) {
    if (strcasecmp(t->name, name) == 0) return t;
  }
  return nullptr;
}

// TYPE name [, alignment] ... ENDTYPE
Statement *Vantor::Type(Statement *st) {
  // The name, and optionally an alignment.
  if (st->count < 1 || st->count > 2) return Error(E_SYNTAX);
  uint32_t end = currentLine + 1;
  // The body runs to the next ENDTYPE. A TYPE met before it, or the program's end, makes the
  // definition an error, so TYPE blocks cannot nest.
  for (; end < lineCount; ++end) {
    if (LineIs(lines[end], OP_ENDTYPE, "ENDTYPE")) break;
    if (LineIs(lines[end], OP_TYPE, "TYPE")) return Error(E_TYPE_WITHOUT_END);
  }
  if (end >= lineCount) return Error(E_TYPE_WITHOUT_END);
  int32_t alignment = 8;
  if (st->count == 2) {
    ArgValue a;
    if (FetchArg(&a, st, 1, T_INT) == nullptr) return nullptr;
    alignment = a.int32;
  }
  TypeDescriptor *t = static_cast<TypeDescriptor *>(calloc(1, sizeof(TypeDescriptor)));
  // Names longer than 16 characters are cut.
  snprintf(t->name, kTypeNameLength + 1, "%s", st->args[0]);
  // Only the line range is stored; DefineUserType parses these body lines again for every record
  // it makes.
  t->firstLine = static_cast<int32_t>(currentLine + 1);
  t->lastLine = static_cast<int32_t>(end) - 1;
  t->alignment = alignment;
  // New types go to the end of the list, so FindType, which matches case-insensitively, finds the
  // earliest type of a name.
  TypeDescriptor **link = &typeList;
  while (*link != nullptr) {
    t->previous = *link;
    link = &(*link)->next;
  }
  *link = t;
  // The body lines are passed over here; they only take effect through DEFINE.
  currentLine = end;
  return st;
}

// DEFINE a, b[3] : TypeName -- every element gets a record made from the type's body lines.
Variable *Vantor::DefineUserType(Statement *st, TypeDescriptor *type) {
  // A type whose body defines a member of its own type re-enters here through Define; the counter
  // stops that after 32 levels.
  if (recordNesting >= kMaxRecordNesting) return Error(E_TYPE_WITHOUT_END);
  Statement *body = NewStatement(kMaxArgs);
  if (body == nullptr) return nullptr;
  ++recordNesting;
  Variable *last = nullptr;
  for (int a = 0; a < st->count && errorCode == 0; ++a) {
    char definition[kArgSlotSize];
    // Drops ": TypeName" but keeps dimensions: "b[3] : Point" becomes "b[3] ".
    snprintf(definition, sizeof definition, "%.*s", static_cast<int>(strcspn(st->args[a], ":")),
             st->args[a]);
    Variable *v = CreateVariable(definition, T_USER_0, 1, nullptr);
    if (v == nullptr) break;
    v->extra = type->alignment;
    last = v;
    // Every element gets its own record head, so b[3] makes three records.
    for (uint32_t i = 0; i < Elements(v) && errorCode == 0; ++i) {
      Variable *head = NewRecord();
      StoreHandle(Storage(v) + i * sizeof(uintptr_t), reinterpret_cast<uintptr_t>(head));
      for (int32_t line = type->firstLine; line <= type->lastLine && errorCode == 0; ++line) {
        // ParseLine may write into its text (enclosing parentheses become blanks), so a copy is
        // parsed and the program line stays intact.
        char copy[kArgSlotSize * 4];
        snprintf(copy, sizeof copy, "%s", lines[line]);
        if (!ParseLine(body, copy)) break;
        if (body->opcode != OP_DEFINE || body->count == 0) {
          Error(E_SYNTAX);
          break;
        }
        // The type comes from the last argument only, so in "DEFINE x, y : INT" both members are
        // INT.
        const char *colon = strchr(body->args[body->count - 1], ':');
        const char *typeName = colon != nullptr ? colon + 1 : "";
        while (*typeName == ' ' || *typeName == '\t') ++typeName;
        char name[kArgSlotSize];
        snprintf(name, sizeof name, "%.*s", static_cast<int>(strcspn(typeName, " \t")), typeName);
        int builtin = TypeByName(name);
        // While Define runs, decimalPrecVar.next is pointed at head so the nested record's
        // variables join this record's chain. The old value is restored at once.
        if (builtin < 0) {
          // a record inside a record: defined with the head as the current scope
          Variable *saved = decimalPrecVar.next;
          decimalPrecVar.next = head;
          Define(body);
          decimalPrecVar.next = saved;
          continue;
        }
        for (int m = 0; m < body->count; ++m) {
          char member[kArgSlotSize];
          snprintf(member, sizeof member, "%.*s", static_cast<int>(strcspn(body->args[m], ":")),
                   body->args[m]);
          CreateVariable(member, builtin, 1, head);
        }
      }
    }
  }
  // Reached on every path after the increment, which keeps the nesting count and the body
  // statement balanced.
  --recordNesting;
  FreeStatement(body);
  return errorCode == 0 ? last : nullptr;
}

void Vantor::ReleaseRecord(Variable *head) {
  if (head == nullptr) return;
  // The members go first, then the head; a null head is ignored.
  ReleaseVariables(head->next, false);
  FreeRecord(head);
}

// Nested records add the size of each element. An INT member of width 4 plus a two-element record
// member of 8 bytes per record gives 4 + 16 = 20.
uint32_t Vantor::RecordSize(const Variable *head) const {
  uint32_t size = 0;
  for (const Variable *m = head->next; m != nullptr; m = m->next) {
    if (m->type == T_USER_0) {
      for (uint32_t i = 0; i < m->count; ++i) size += RecordSize(RecordAt(m, i));
    } else {
      size += MemberBytes(m);
    }
  }
  return size;
}

// Members are laid out in chain order with no padding, and members with count 0 are skipped. The
// target needs RecordSize(head) bytes, and the returned end pointer lets the recursion continue.
uint8_t *Vantor::RecordToMemory(uint8_t *to, const Variable *head) const {
  for (const Variable *m = head->next; m != nullptr; m = m->next) {
    if (m->type == T_USER_0) {
      for (uint32_t i = 0; i < m->count; ++i) to = RecordToMemory(to, RecordAt(m, i));
    } else if (m->count > 0) {
      memcpy(to, Storage(m), MemberBytes(m));
      to += MemberBytes(m);
    }
  }
  return to;
}

// This uses the same order as RecordToMemory, so a round trip puts every member back.
const uint8_t *Vantor::RecordFromMemory(const uint8_t *from, Variable *head) const {
  for (Variable *m = head->next; m != nullptr; m = m->next) {
    if (m->type == T_USER_0) {
      for (uint32_t i = 0; i < m->count; ++i) from = RecordFromMemory(from, RecordAt(m, i));
    } else if (m->count > 0) {
      memcpy(Storage(m), from, MemberBytes(m));
      from += MemberBytes(m);
    }
  }
  return from;
}

// Fails as soon as any member is written short.
bool Vantor::WriteRecord(void *stream, const Variable *head) const {
  for (const Variable *m = head->next; m != nullptr; m = m->next) {
    if (m->type == T_USER_0) {
      for (uint32_t i = 0; i < m->count; ++i) {
        if (!WriteRecord(stream, RecordAt(m, i))) return false;
      }
    } else if (m->count > 0 && fwrite(Storage(m), 1, MemberBytes(m), static_cast<FILE *>(stream)) !=
                                   MemberBytes(m)) {
      return false;
    }
  }
  return true;
}

// Stops at the first member for which nothing could be read.
bool Vantor::ReadRecord(void *stream, Variable *head) const {
  for (Variable *m = head->next; m != nullptr; m = m->next) {
    if (m->type == T_USER_0) {
      for (uint32_t i = 0; i < m->count; ++i) {
        if (!ReadRecord(stream, RecordAt(m, i))) return false;
      }
    } else if (m->count > 0 &&
               fread(Storage(m), 1, MemberBytes(m), static_cast<FILE *>(stream)) == 0) {
      return false;
    }
  }
  return true;
}

// Member by member, in step, until either chain ends. Array members copy their first element.
bool Vantor::AssignRecord(Variable *target, const Variable *source) {
  const Variable *s = source->next;
  // Surplus members of the longer chain are left untouched.
  for (Variable *t = target->next; t != nullptr && s != nullptr; t = t->next, s = s->next) {
    // The members before a mismatch have already been copied.
    if (t->type != s->type) return Error(E_ASSIGN_TYPE), false;
    uint8_t *to = Storage(t);
    const uint8_t *from = Storage(s);
    if (to == nullptr || from == nullptr) continue;
    // an array member is copied whole, as far as both arrays reach
    uint32_t elements = t->array && s->array ? std::min(t->count, s->count) : 1;
    switch (t->type) {
      case T_STRING: {
        // A text array holds count / unit texts of unit bytes each. With count 30 and unit 10
        // there are 3 texts, each cut to 9 characters.
        if (t->array && s->array && t->unit > 1 && s->unit > 1) {  // texts, not characters
          elements = std::min(t->count / t->unit, s->count / s->unit);
          for (uint32_t i = 0; i < elements; ++i) {
            CopyText(to + i * t->unit, static_cast<size_t>(t->unit), from + i * s->unit);
          }
        } else {
          // A target without capacity receives nothing.
          CopyText(to, t->capacity > 0 ? static_cast<size_t>(t->capacity) : 0, from);
        }
        break;
      }
      case T_USER_0:
        for (uint32_t i = 0; i < t->count && i < s->count; ++i) {
          if (!AssignRecord(RecordAt(t, i), RecordAt(s, i))) return false;
        }
        break;
      case T_POINTER:
        memcpy(to, from, sizeof(uintptr_t));
        t->target = s->target;
        break;
      case T_CHAR:
      case T_WORD:
      case T_INT:
      case T_UINT:
      case T_FLOAT:
      case T_DOUBLE:
      case T_INT64:
      case T_UINT64:
      case T_MEMORY:
      case T_FILE:
      case T_BFILE:
        // At least one element is copied even when either array's count is 0.
        memmove(to, from, TypeWidth(t->type) * std::max(elements, 1u));
        break;
      default:
        return Error(E_ASSIGN_TYPE), false;
    }
  }
  return true;
}
