// A record of a user-defined type as the C structure an external routine receives.
#pragma once
#include <cstdint>

#include "interp/variable.h"

struct ExternalRecord {
  const Variable *head = nullptr;  // the record's member chain
  int32_t alignment = 8;
  uint8_t *buffer = nullptr;

  // Lays the members out; false for a member of a type that cannot be laid out (error 57). A
  // WINDOW or DIALOG member becomes the live window handle of its object.
  bool Build(const Variable *record, int32_t alignment);
  void CopyBack();
  void Free();
};

// Where each member of a record lies in its structure, for tests: offsets of the first n
// members and the size; false when the record cannot be laid out.
bool ExternalLayout(const Variable *record, int32_t alignment, uint32_t *offsets, int n, uint32_t *size);
