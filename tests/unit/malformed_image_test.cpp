// Malformed program images must end in an error or a normal stop, never in a crash or a
// sanitizer report.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/unit/test_vantor.h"

namespace {

void ExpectSoundRun(const std::string &image) {
  TestVantor vm(image);
  vm.InitAndRun();
  EXPECT_TRUE(vm.errorCode == 0 || ErrorName(vm.errorCode) != nullptr) << int(vm.errorCode);
}

}  // namespace

TEST(MalformedImage, HandWrittenCases) {
  const std::string cases[] = {
      "\xFF",
      "\xFF\xE1",
      "\xFF\xE1\r\n",
      "\xFF\xFF\xFF\xFF",
      "\xFE\xE1",
      "\xFE",
      "x = \xFE",
      "x = \xFF",
      "=",
      "=\"",
      "x=\"unterminated",
      Op(0) + " \"unterminated",
      Op(0) + " ((((",
      Op(0) + " ))))",
      Op(0) + " a]]],[[[",
      Op(0) + " (" + std::string(300, ',') + ")",
      Op(0) + " " + std::string(300, 'a') + "," + std::string(300, '"'),
      Op(0) + " " + std::string(1000, ','),
      std::string(300, 'w') + " 1",
      "Name(" + std::string(400, 'x') + ")",
      "\xFF\xEF\xEF\r\n\xFF\xEF\xE9",
      "label:\r\n:\r\n::",
      std::string(70000, '\n') + Op(22) + " 1",
      "\r\r\r\n\n\n\r",
      // a quote beyond the 255 characters of a slot: a string literal without any quote
      Op(0) + " a," + std::string(300, ' ') + "\"x\"",
      "s = \"\"\r\n" + Op(20) + " s," + std::string(300, ' ') + "\"x\"",
  };
  for (const std::string &image : cases) ExpectSoundRun(image);
}

// Generated lines from the bytes that steer the parser, in odd places and odd counts.
TEST(MalformedImage, GeneratedLines) {
  const char alphabet[] = "\xFF\xFE\xE0\xE1\xEF\",()[]#=+-a1. \t\r\n;'";
  const size_t size = sizeof alphabet - 1;
  uint32_t seed = 12345;
  for (int round = 0; round < 3000; ++round) {
    seed = seed * 1103515245u + 12345u;
    size_t length = (seed >> 16) % 400;
    std::string image;
    for (size_t i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      image += alphabet[(seed >> 16) % size];
    }
    ExpectSoundRun(image);
  }
}

// Overlong names, indices, expressions and values: cut or refused, never written past a buffer.
TEST(MalformedImage, OverlongTexts) {
  std::string nested;
  for (int i = 0; i < 120; ++i) nested += "a[";
  nested += "0";
  for (int i = 0; i < 120; ++i) nested += "]";
  std::string deepExpr;
  for (int i = 0; i < 200; ++i) deepExpr += "a[1+";
  deepExpr += "0";
  for (int i = 0; i < 200; ++i) deepExpr += "]";
  const std::string define = Op(OP_DEFINE) + " ";
  const std::string cases[] = {
      std::string(300, 'n') + " = 5",
      define + std::string(300, 'n') + ":INT",
      define + "a[3]:INT\r\na[" + std::string(1000, '1') + "] = 1",
      define + "a[3]:INT\r\nx = " + nested,
      define + "a[3]:INT\r\n" + Op(OP_ASSIGN) + " x," + nested.substr(0, 250),
      define + "a[3]:INT\r\nx = " + deepExpr,
      "x = " + std::string(400, '(') + "1" + std::string(400, ')'),
      "x = " + std::string(2000, '1'),
      "x = \"" + std::string(2000, 's') + "\"",
      "s = \"abc\"\r\n" + Op(OP_ASSIGN) + " s[2]," + std::string(20, '"') + "",
      define + "t[" + std::string(100, '9') + "]:ISTRING",
      define + "a[99999,99999,99999]:DOUBLE",
      define + "a[-5]:INT",
      define + "s:STRING\r\ns = \"" + std::string(250, 'q') + "\"\r\ns[254] = \"x\"\r\nt$ = s + s",
  };
  for (const std::string &image : cases) ExpectSoundRun(image);
  // deep references end in an error of their own, not in an exhausted stack
  TestVantor vm(define + "a[3]:INT");
  ASSERT_TRUE(vm.InitAndRun());
  EXPECT_EQ(vm.Evaluate(deepExpr.c_str()), 0);
  EXPECT_EQ(vm.errorCode, E_EXPR_TOO_COMPLEX);
  vm.errorCode = E_NONE;
  EXPECT_EQ(vm.FindVariable((nested + nested).c_str(), nullptr, false), nullptr);
  EXPECT_EQ(vm.errorCode, E_EXPR_TOO_COMPLEX);
}

// An expression the fuzzer found: an index naming an INT without storage read through a null
// pointer.
TEST(MalformedImage, FuzzFoundIndexWithoutStorage) {
  TestVantor vm(Op(OP_DEFINE) + " a[10]:INT\r\n");
  ASSERT_TRUE(vm.InitAndRun());
  vm.Evaluate("\xFF\xE0\xE2[a[                  ]]a]\xFF\xE2\xFFN\xE5\xE5\xFF\xE0\xFF\xE2\xE0\xFF\xE0\xE2\xFF\xE0\xE2\xFF[a;&w\x06]");
  EXPECT_TRUE(vm.errorCode == 0 || ErrorName(vm.errorCode) != nullptr);
}
