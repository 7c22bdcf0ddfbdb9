// .ico files into group directory and images; resource identifiers from the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/vantorc/icon_file.h"
#include "tools/vantorc/resources.h"

namespace {

// Appends the low two bytes of v, low byte first; higher bits are dropped, so Put32 splits its
// value into two halves.
void Put16(std::vector<uint8_t> *b, uint32_t v) {
  b->push_back(static_cast<uint8_t>(v));
  b->push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t> *b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// An icon file with one image per size, each image's bytes filled with its size.
std::vector<uint8_t> IconFile(const std::vector<uint8_t> &sizes) {
  std::vector<uint8_t> f;
  // File header: a reserved zero word, type 1 (an icon), then the count of directory entries.
  Put16(&f, 0);
  Put16(&f, 1);
  Put16(&f, static_cast<uint32_t>(sizes.size()));
  // Images start after the 6-byte header and the 16-byte entries; for {16, 32} the first is at 38
  // and the second at 38 + 26 = 64.
  uint32_t offset = static_cast<uint32_t>(6 + 16 * sizes.size());
  for (uint8_t s : sizes) {
    // Width and height both equal s, then a colour count of 0 and a reserved byte, then planes 1
    // and bit count 32.
    f.insert(f.end(), {s, s, 0, 0});
    Put16(&f, 1);
    Put16(&f, 32);
    Put32(&f, 10u + s);
    Put32(&f, offset);
    offset += 10u + s;
  }
  // Each image is 10 + s bytes, all of value s, written in the same order as the entries.
  for (uint8_t s : sizes) f.insert(f.end(), 10u + s, s);
  return f;
}

TEST(IconFile, GroupDirectoryRefersToNumberedImages) {
  std::vector<uint8_t> file = IconFile({16, 32});
  IconResources icon;
  std::string error;
  ASSERT_TRUE(ReadIconFile(file, 7, &icon, &error)) << error;
  ASSERT_EQ(icon.images.size(), 2u);
  // A group entry is 14 bytes: the file entry's first 12 bytes, then a 16-bit resource id where
  // the file holds its 32-bit offset.
  ASSERT_EQ(icon.group.size(), 6u + 2 * 14);
  EXPECT_EQ(std::vector<uint8_t>(icon.group.begin(), icon.group.begin() + 6),
            std::vector<uint8_t>(file.begin(), file.begin() + 6));
  for (size_t i = 0; i < 2; ++i) {
    size_t g = 6 + i * 14;
    size_t e = 6 + i * 16;
    EXPECT_EQ(std::vector<uint8_t>(icon.group.begin() + g, icon.group.begin() + g + 12),
              std::vector<uint8_t>(file.begin() + e, file.begin() + e + 12));
    // Ids count up from the first id passed in, 7, in the order of the file's entries.
    EXPECT_EQ(icon.group[g + 12] | (icon.group[g + 13] << 8), 7 + static_cast<int>(i));
    EXPECT_EQ(icon.images[i].id, 7 + i);
    uint8_t size = i == 0 ? 16 : 32;
    EXPECT_EQ(icon.images[i].data, std::vector<uint8_t>(10u + size, size));
  }
}

TEST(IconFile, DamagedFilesAreRefused) {
  std::vector<uint8_t> good = IconFile({16});
  // The empty file and the 3-byte one are both shorter than the 6-byte header.
  std::vector<std::vector<uint8_t>> bad = {{}, {0, 0, 1}, good, good, good, good, good};
  bad[2][2] = 2;                            // a cursor file
  bad[3][4] = 0;                            // no images
  bad[4][4] = 9;                            // more entries than the file holds
  // The offset of the only image is 22 in a 48-byte file; setting its low byte to 0xF0 makes it
  // 240.
  bad[5][6 + 12] = 0xF0;                    // image beyond the end
  // Bytes 8 and 11 are the first and last bytes of the size field, turning 26 into 0xFF0000FF.
  bad[6][6 + 8] = 0xFF, bad[6][6 + 11] = 0xFF;  // size wraps around
  for (size_t i = 0; i < bad.size(); ++i) {
    IconResources icon;
    std::string error;
    EXPECT_FALSE(ReadIconFile(bad[i], 1, &icon, &error)) << i;
    EXPECT_FALSE(error.empty()) << i;
  }
}

// Numbers from 1 to 65535 are ids; other words become texts in upper case; zero, an empty argument
// and numbers past 65535 are refused.
TEST(ResourceIds, NumbersAndTexts) {
  const struct {
    const char *arg;
    bool ok;
    bool isNumber;
    int number;
    const char *text;
  } cases[] = {
      {"2", true, true, 2, ""},           {"65535", true, true, 65535, ""},
      {"RTIMAGE", true, false, 0, "RTIMAGE"}, {"logo2", true, false, 0, "LOGO2"},
      {"65536", false, false, 0, ""},     {"0", false, false, 0, ""},
      {"", false, false, 0, ""},          {"123456789012", false, false, 0, ""},
  };
  for (const auto &c : cases) {
    ResourceId id;
    ASSERT_EQ(ParseResourceId(c.arg, &id), c.ok) << c.arg;
    // A refused argument leaves id unchecked; only accepted ones are compared field by field.
    if (!c.ok) continue;
    EXPECT_EQ(id.isNumber, c.isNumber) << c.arg;
    EXPECT_EQ(id.number, c.number) << c.arg;
    EXPECT_EQ(id.text, c.text) << c.arg;
  }
}

}  // namespace
