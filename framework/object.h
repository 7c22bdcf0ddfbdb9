// The root of the framework's classes: the run-time class record and the kind test.
#pragma once

struct CRuntimeClass {
  const char *m_lpszClassName;
  const CRuntimeClass *m_pBaseClass;

  bool IsDerivedFrom(const CRuntimeClass *base) const;
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass *GetRuntimeClass() const;
  bool IsKindOf(const CRuntimeClass *cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

  static const CRuntimeClass classCObject;
};

#define RUNTIME_CLASS(name) (&name::class##name)

// In the class body: the class record and its accessor.
#define DECLARE_DYNAMIC(name)                              \
 public:                                                   \
  static const CRuntimeClass class##name;                  \
  const CRuntimeClass *GetRuntimeClass() const override;

// In one source file: the record, named as the class, linked to its base.
#define IMPLEMENT_DYNAMIC(name, base)                                          \
  const CRuntimeClass name::class##name = {#name, RUNTIME_CLASS(base)};        \
  const CRuntimeClass *name::GetRuntimeClass() const { return RUNTIME_CLASS(name); }
