// Telling the engines apart by the machine their executable header names.
#include "tools/vantorc/engine_choice.h"

#include <cstdint>

namespace {

// Reads width bytes little-endian from at; the caller must have checked that they lie inside
// bytes.
uint32_t Read(const std::string &bytes, size_t at, size_t width) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) {
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return value;
}

constexpr uint32_t kMachineI386 = 0x14C;
constexpr uint32_t kMachineAmd64 = 0x8664;

}  // namespace

int ExecutableBits(const std::string &bytes) {
  // 0x40 is the DOS header size; the offset of the PE header sits at 0x3C.
  if (bytes.size() < 0x40 || bytes.compare(0, 2, "MZ") != 0) return 0;
  uint32_t header = Read(bytes, 0x3C, 4);
  // Six bytes are needed at header: four of signature, two of machine. A header at 0x80 in a
  // 0x84-byte file leaves 4 and gives 0.
  if (header > bytes.size() || bytes.size() - header < 6) return 0;
  if (bytes.compare(header, 4, std::string("PE\0\0", 4)) != 0) return 0;
  uint32_t machine = Read(bytes, header + 4, 2);
  return machine == kMachineI386 ? 32 : machine == kMachineAmd64 ? 64 : 0;
}

std::vector<std::string> EngineNames(int bits) {
  // The 64-bit engine is tried under its own name first, then under vantor.exe.
  if (bits == 64) return {"vantor64.exe", "vantor.exe"};
  return {"vantor.exe", "vantor32.exe"};
}
