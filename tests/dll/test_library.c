/* The library the external-call tests call into: stdcall and cdecl routines that take and
   return integers, floating values, texts, pointers and structures, so that every way a value
   is passed meets real machine code; and a count of the library's loads. */
#include <windows.h>

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define EXPORT __declspec(dllexport)

EXPORT int __stdcall AddInts(int a, int b) { return a + b; }
EXPORT int __cdecl AddIntsC(int a, int b) { return a + b; }
EXPORT unsigned int __stdcall Complement(unsigned int x) { return ~x; }
EXPORT unsigned short __stdcall NextWord(unsigned short w) { return (unsigned short)(w + 1); }

EXPORT float __stdcall HalfOf(float x) { return x / 2.0f; }
EXPORT double __cdecl Twice(double x) { return 2.0 * x; }

/* Integers and floating values in every register position, and past the fourth on the stack. */
EXPORT double __stdcall Weigh(int a, double b, float c, int d, double e, float f) {
  return a * 100000.0 + b * 10000.0 + c * 1000.0 + d * 100.0 + e * 10.0 + f;
}
EXPORT int __cdecl SumSeven(int a, int b, int c, int d, int e, int f, int g) {
  return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f + 7 * g;
}

EXPORT const char *__stdcall Greeting(void) { return "hello from the library"; }
EXPORT const char *__stdcall NoText(void) { return NULL; }
EXPORT int __stdcall TextLength(const char *s) { return (int)strlen(s); }
EXPORT void __cdecl Shout(char *s) {
  for (; *s != '\0'; ++s) {
    if (*s >= 'a' && *s <= 'z') *s = (char)(*s - 'a' + 'A');
  }
}

/* Arrays by their storage, variables by their element's address. */
EXPORT int __stdcall FillSquares(int *values, int n) {
  for (int i = 0; i < n; ++i) values[i] = i * i;
  return n;
}
EXPORT void __stdcall StoreAt(int *target, int value) { *target = value; }
EXPORT int __stdcall ReadInt(const int *block, int index) { return block[index]; }
EXPORT uintptr_t __stdcall Identity(uintptr_t x) { return x; }
EXPORT int64_t __cdecl Big(int a) { return (int64_t)a << 32; }

/* Structures: natural alignment (8 and more), packed, and a CHAR followed by a WORD. */
struct CharInt {
  char c;
  int i;
};
#pragma pack(push, 1)
struct PackedCharInt {
  char c;
  int i;
};
#pragma pack(pop)
struct CharWord {
  char c;
  unsigned short w;
};
struct Mixed {
  char *name;
  int64_t big;
  int *numbers;
  unsigned int flags;
};

/* Each returns what it found and changes the members, so that the copy back is seen. */
EXPORT int __stdcall CharIntSum(struct CharInt *s) {
  int found = s->c * 1000 + s->i;
  s->c = 'z';
  s->i *= 2;
  return found;
}
EXPORT int __stdcall PackedCharIntSum(struct PackedCharInt *s) {
  int found = s->c * 1000 + s->i;
  s->c = 'y';
  s->i *= 3;
  return found;
}
EXPORT int __cdecl CharWordSum(struct CharWord *s) {
  int found = s->c * 100000 + s->w;
  s->w = (unsigned short)(s->w + 1);
  return found;
}
EXPORT int __stdcall MixedProbe(struct Mixed *s) {
  int found = (int)strlen(s->name) * 1000 + s->numbers[1] * 10 + (int)(s->big >> 32);
  s->name[0] = '*';
  s->big += 1;
  s->numbers[0] = 99;
  s->flags = 0xABCD;
  s->numbers = NULL; /* where the engine's storage is stays the engine's decision */
  return found;
}

/* How often the library was loaded into the process: counted where an unload leaves it, in
   the process environment, so that a test sees when a call had to load it again. */
static const char kLoads[] = "VANTOR_TEST_LIBRARY_LOADS";

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) {
    char text[16] = "0";
    GetEnvironmentVariableA(kLoads, text, sizeof text);
    snprintf(text, sizeof text, "%d", atoi(text) + 1);
    SetEnvironmentVariableA(kLoads, text);
  }
  return TRUE;
}

EXPORT int __stdcall LoadsSoFar(void) {
  char text[16] = "0";
  GetEnvironmentVariableA(kLoads, text, sizeof text);
  return atoi(text);
}
