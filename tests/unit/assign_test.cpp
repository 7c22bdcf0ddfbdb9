// Assignment: conversions by target type, runs of elements, automatic definition and errors.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/unit/test_vantor.h"

namespace {

// Each definition line is built as kDefine plus text, for example kDefine + "i:INT".
const std::string kDefine = Op(OP_DEFINE) + " ";
const std::string kAssign = Op(OP_ASSIGN) + " ";

}  // namespace

// Worked values: 010 reads as octal 8, and 3.9 truncates to 3. WORD keeps 70000 - 65536 = 4464,
// and UINT turns -1 into 4294967295. A string assigned to a CHAR takes its first character.
// 0x7FFFFFFFFF read back as a DOUBLE is 549755813887.
TEST(Assign, ConversionsByTargetType) {
  TestVantor vm(Image({
      kDefine + "i,j,k,fromDouble,fromWindow:INT", kDefine + "w:WORD", kDefine + "u:UINT",
      kDefine + "c,c2:CHAR", kDefine + "d:DOUBLE", kDefine + "f:FLOAT", kDefine + "big:INT64",
      kDefine + "s:STRING", kDefine + "p:POINTER", kDefine + "win:WINDOW",
      "i = 010", "j = 0x10", "k = 3.9", "w = 70000", "u = -1", "c = \"hello\"", "c2 = 66",
      "d = 10000000000.0", "fromDouble = d", "f = i", "big = 0x7FFFFFFFFF", "s = \"abc\"",
      "s[1] = c2", "p = k", "fromWindow = win", "d = big",
  }));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(ValueOf<int32_t>(vm, "i"), 8);
  EXPECT_EQ(ValueOf<int32_t>(vm, "j"), 16);
  EXPECT_EQ(ValueOf<int32_t>(vm, "k"), 3);
  EXPECT_EQ(ValueOf<uint16_t>(vm, "w"), 4464);
  EXPECT_EQ(ValueOf<uint32_t>(vm, "u"), 4294967295u);
  EXPECT_EQ(ValueOf<uint8_t>(vm, "c"), 'h');
  // 10000000000 - 2 * 4294967296 = 1410065408.
  EXPECT_EQ(ValueOf<int32_t>(vm, "fromDouble"), 1410065408);  // low 32 bits of 1e10
  EXPECT_FLOAT_EQ(ValueOf<float>(vm, "f"), 8.0f);
  EXPECT_EQ(ValueOf<int64_t>(vm, "big"), 0x7FFFFFFFFF);
  EXPECT_EQ(TextOf(vm, "s"), "aBc");  // a CHAR replaces one character
  Variable *k = vm.FindVariable("k", nullptr, false);
  Variable *p = vm.FindVariable("p", nullptr, false);
  // Assigning a variable to a POINTER stores the address of that variable's data and links its
  // target. Reading "#p" goes through that link to k's value, 3.
  EXPECT_EQ(LoadHandle(p->data), reinterpret_cast<uintptr_t>(k->data));
  EXPECT_EQ(p->target, k);
  EXPECT_EQ(ValueOf<int32_t>(vm, "#p"), 3);
  EXPECT_EQ(ValueOf<int32_t>(vm, "fromWindow"), 0);  // no window: handle 0
  EXPECT_DOUBLE_EQ(ValueOf<double>(vm, "d"), 549755813887.0);
}

// Untyped names take their type from the first value: an integer literal gives INT, a decimal
// gives FLOAT, and text or a $ suffix gives STRING. The sum n + 1 gives FLOAT even though n is
// INT.
TEST(Assign, AutomaticDefinition) {
  TestVantor vm(Image({"n = 5", "x = 2.5", "t = \"text\"", "name$ = t", "e = n + 1", "e$ = t + t",
                       "copy = n"}));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  struct {
    const char *name;
    int type;
  } expected[] = {{"n", T_INT}, {"x", T_FLOAT}, {"t", T_STRING}, {"name$", T_STRING},
                  {"e", T_FLOAT}, {"e$", T_STRING}, {"copy", T_INT}};
  for (const auto &e : expected) {
    Variable *v = vm.FindVariable(e.name, nullptr, false);
    ASSERT_NE(v, nullptr) << e.name;
    EXPECT_EQ(v->type, e.type) << e.name;
  }
  EXPECT_EQ(ValueOf<int32_t>(vm, "n"), 5);
  EXPECT_FLOAT_EQ(ValueOf<float>(vm, "e"), 6.0f);
  EXPECT_EQ(TextOf(vm, "name$"), "text");
  EXPECT_EQ(TextOf(vm, "e$"), "texttext");
}

// Each case is a program, the 1-based line expected to fail and the expected error code.
// CurrentSourceLine counts from 0, so the check adds 1.
TEST(Assign, Errors) {
  struct Case {
    std::string image;
    int line;
    int code;
  };
  const Case cases[] = {
      {Image({Op(OP_AUTO_DEFINE) + " \"off\"", "x = 5"}), 2, E_UNDEFINED_NAME},
      {Image({Op(OP_AUTO_DEFINE) + " \"maybe\""}), 1, E_ON_OFF},
      {Image({Op(OP_AUTO_DEFINE)}), 1, E_ARG_COUNT},
      {Image({"a[1] = 5"}), 1, E_UNDEFINED_NAME},
      {Image({"r.m = 5"}), 1, E_UNDEFINED_NAME},
      {Image({kDefine + "s:STRING", "s = 5"}), 2, E_ASSIGN_TYPE},
      {Image({kDefine + "i:INT", "i = \"x\""}), 2, E_ASSIGN_TYPE},
      {Image({kDefine + "i:INT", kDefine + "b:INT64", "i = b"}), 3, E_ASSIGN_TYPE},
      {Image({kDefine + "i:INT", "i = \"x"}), 2, E_SYNTAX},
      {Image({kDefine + "i:INT", kAssign + "i,1,2"}), 2, E_SYNTAX},
      {Image({kDefine + "arr[10]:INT", kAssign + "arr[8],1,2,3"}), 2, E_INDEX_PAST_END},
      {Image({kDefine + "s:STRING", kAssign + "s,\"a\",\"b\""}), 2, E_INDEX_PAST_END},
      {Image({kDefine + "s:STRING", "s = 1 + 2"}), 2, E_ASSIGN_TYPE},
      {Image({kDefine + "f:FILE", "f = 1 + 2"}), 2, E_ASSIGN_TYPE},
      {Image({kDefine + "arr[3]:INT", kAssign + "arr,1,?,3"}), 2, E_SYNTAX},
      // numbers never become blocks, streams, windows or records the engine would follow
      {Image({kDefine + "m:MEMORY", "m = 0", "m = 4096"}), 3, E_ASSIGN_TYPE},
      {Image({kDefine + "f:FILE", "f = 0x10"}), 2, E_ASSIGN_TYPE},
      {Image({kDefine + "f:FILE", "f = 0"}), 2, E_ASSIGN_TYPE},
      {Image({kDefine + "w:WINDOW", "w = 2 + 3"}), 2, E_ASSIGN_TYPE},
      {Image({Op(OP_TYPE) + " R", kDefine + "x:INT", Op(OP_ENDTYPE), kDefine + "r:R", "r = 5"}), 5,
       E_ASSIGN_TYPE},
      // a record variable always holds its record: 0 would lose it
      {Image({Op(OP_TYPE) + " R", kDefine + "x:INT", Op(OP_ENDTYPE), kDefine + "r[2]:R", "r[1] = 0"}), 5,
       E_ASSIGN_TYPE},
  };
  for (const Case &c : cases) {
    // A new engine for each case keeps one case's definitions and error state out of the next.
    TestVantor vm(c.image);
    EXPECT_FALSE(vm.InitAndRun()) << c.image;
    EXPECT_EQ(vm.errorCode, c.code) << c.image;
    EXPECT_EQ(vm.CurrentSourceLine() + 1, static_cast<uint32_t>(c.line)) << c.image;
  }
}

// What a failing assignment stored before it failed stays stored.
TEST(Assign, PartialRunsStayStored) {
  // The run fails at its third value, but the two values already written remain.
  TestVantor arr(Image({kDefine + "arr[10]:INT", kAssign + "arr[8],1,2,3"}));
  arr.InitAndRun();
  EXPECT_EQ(ValueOf<int32_t>(arr, "arr[8]"), 1);
  EXPECT_EQ(ValueOf<int32_t>(arr, "arr[9]"), 2);
  TestVantor s(Image({kDefine + "s:STRING", kAssign + "s,\"a\",\"b\""}));
  s.InitAndRun();
  EXPECT_EQ(TextOf(s, "s"), "a");
  // With arr,1,?,3 the error comes from "?", yet the values after it are still stored.
  TestVantor unclassified(Image({kDefine + "arr[3]:INT", kAssign + "arr,1,?,3"}));
  unclassified.InitAndRun();
  EXPECT_EQ(ValueOf<int32_t>(unclassified, "arr[2]"), 3);  // stored before the error was reported
}

// The first five lines succeed before the sixth fails. The 400-character sum is cut to 254, and
// the five-element ISTRING keeps only five characters.
TEST(Assign, LongStringsAreCut) {
  std::string z200(200, 'z');
  TestVantor vm(Image({kDefine + "s:STRING", kDefine + "t[5]:ISTRING", "s = \"" + z200 + "\"",
                       "u$ = s + s", "t = s", "v$ = \"" + std::string(300, 'y') + "\""}));
  EXPECT_FALSE(vm.InitAndRun());
  EXPECT_EQ(TextOf(vm, "s"), z200);
  EXPECT_EQ(TextOf(vm, "u$").size(), 254u);
  EXPECT_EQ(TextOf(vm, "t"), "zzzzz");
  // a literal longer than its argument slot loses its closing quote: a clear error, no overflow
  EXPECT_EQ(vm.errorCode, E_SYNTAX);
  EXPECT_EQ(vm.CurrentSourceLine() + 1, 6u);
}
