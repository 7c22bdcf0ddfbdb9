// Scrambling of the program image: position-dependent bytes, and the private terminated copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "startup/image_key.h"
#include "startup/scramble.h"

TEST(Scramble, DescramblesByTheDocumentedSteps) {
  // 0x08 has bit 3 set and bit 4 clear: exchanged to 0x10, complemented to 0xEF, then masked.
  EXPECT_EQ(DescrambleByte(0x08, 0), static_cast<uint8_t>(0xEF ^ kImageKey[0]));
  // bits 3 and 4 equal: only complemented and masked
  for (uint8_t b : {0x00, 0x18, 0xE7, 0xFF, 0x42}) {
    EXPECT_EQ(DescrambleByte(b, 5), static_cast<uint8_t>(~b ^ kImageKey[5])) << int(b);
  }
}

TEST(Scramble, PositionRepeatsEverySixteenBytes) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(DescrambleByte(b, 3), DescrambleByte(b, 3 + 16));
    EXPECT_EQ(DescrambleByte(b, 0), DescrambleByte(b, 160));
  }
  int differ = 0;
  for (int b = 0; b < 256; ++b) differ += DescrambleByte(b, 7) != DescrambleByte(b, 8);
  EXPECT_GT(differ, 0);
}

TEST(Scramble, ScrambleIsTheInverse) {
  for (size_t pos = 0; pos < 40; ++pos) {
    for (int b = 0; b < 256; ++b) {
      ASSERT_EQ(DescrambleByte(ScrambleByte(b, pos), pos), b);
    }
  }
}

TEST(Scramble, CopyIsDescrambledAndTerminated) {
  std::string text = "\xFF\xE1\xE6\r\nx = 1";
  std::string scrambled = text;
  Scramble(reinterpret_cast<uint8_t *>(&scrambled[0]), scrambled.size());
  // no terminator in the resource: the copy adds one
  char *copy = CopyProgramImage(scrambled.data(), scrambled.size());
  EXPECT_STREQ(copy, text.c_str());
  free(copy);
  // an empty resource is an empty program
  copy = CopyProgramImage("", 0);
  EXPECT_STREQ(copy, "");
  free(copy);
}
