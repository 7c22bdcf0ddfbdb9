// The .ico format: a 6-byte header (0, 1, count) and 16-byte entries that point at the image
// data. The group directory repeats the entries in 14 bytes each, with a resource number in
// place of the file offset.
#include "tools/vantorc/icon_file.h"

namespace {

constexpr size_t kHeaderSize = 6;
constexpr size_t kEntrySize = 16;

uint32_t Read16(const std::vector<uint8_t> &b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t Read32(const std::vector<uint8_t> &b, size_t at) {
  return Read16(b, at) | (Read16(b, at + 2) << 16);
}
void Put16(std::vector<uint8_t> *b, uint32_t v) {
  b->push_back(static_cast<uint8_t>(v));
  b->push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

bool ReadIconFile(const std::vector<uint8_t> &file, uint16_t firstId, IconResources *icon,
                  std::string *error) {
  if (file.size() < kHeaderSize || Read16(file, 0) != 0 || Read16(file, 2) != 1) {
    *error = "not an icon file";
    return false;
  }
  uint32_t count = Read16(file, 4);
  if (count == 0 || file.size() < kHeaderSize + count * kEntrySize) {
    *error = "icon file directory damaged";
    return false;
  }
  icon->group.clear();
  icon->images.clear();
  Put16(&icon->group, 0);
  Put16(&icon->group, 1);
  Put16(&icon->group, count);
  for (uint32_t i = 0; i < count; ++i) {
    size_t entry = kHeaderSize + i * kEntrySize;
    uint32_t size = Read32(file, entry + 8);
    uint32_t offset = Read32(file, entry + 12);
    if (size == 0 || offset > file.size() || size > file.size() - offset) {
      *error = "icon image " + std::to_string(i + 1) + " lies outside the file";
      return false;
    }
    // width, height, colours, reserved, planes, bit count and size as in the file
    icon->group.insert(icon->group.end(), file.begin() + entry, file.begin() + entry + 12);
    uint16_t id = static_cast<uint16_t>(firstId + i);
    Put16(&icon->group, id);
    icon->images.push_back({id, std::vector<uint8_t>(file.begin() + offset, file.begin() + offset + size)});
  }
  return true;
}
