// vantorc tells the 32-bit engine from the 64-bit one by its executable header.
#include "tools/vantorc/engine_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a 256-byte image: "MZ" at 0, the byte at 0x3C pointing the header to 0x80, the signature
// there followed by zero bytes, and the machine word little-endian at 0x84, just after the four
// signature bytes.
std::string Executable(uint16_t machine, const char *signature = "PE") {
  std::string bytes(0x100, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  bytes[0x3C] = 0x80;
  bytes.replace(0x80, 2, signature);
  bytes[0x84] = static_cast<char>(machine & 0xFF);
  bytes[0x85] = static_cast<char>(machine >> 8);
  return bytes;
}

TEST(EngineChoice, ExecutableBitsFromTheMachineOfItsHeader) {
  EXPECT_EQ(ExecutableBits(Executable(0x14C)), 32);
  EXPECT_EQ(ExecutableBits(Executable(0x8664)), 64);
  EXPECT_EQ(ExecutableBits(Executable(0xAA64)), 0);  // ARM64
  EXPECT_EQ(ExecutableBits(Executable(0x14C, "NE")), 0);
  EXPECT_EQ(ExecutableBits("MZ"), 0);
  std::string pastTheEnd = Executable(0x14C);
  // Setting 0xFE points the header so near the end of the 256 bytes that its signature and machine
  // cannot both be read, so no bit count is given.
  pastTheEnd[0x3C] = static_cast<char>(0xFE);
  EXPECT_EQ(ExecutableBits(pastTheEnd), 0);
}

TEST(EngineChoice, TheEngineOfEachArchitectureIsLookedForByName) {
  EXPECT_EQ(EngineNames(32).front(), "vantor.exe");
  EXPECT_EQ(EngineNames(64).front(), "vantor64.exe");
}

}  // namespace
