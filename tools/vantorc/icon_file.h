// Reading a .ico file into the resources that carry it in an executable: one RT_GROUP_ICON
// directory and one RT_ICON per image.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct IconImage {
  uint16_t id;  // the RT_ICON resource number the group directory refers to
  std::vector<uint8_t> data;
};

struct IconResources {
  std::vector<uint8_t> group;  // the RT_GROUP_ICON directory
  std::vector<IconImage> images;
};

// The images get the resource numbers firstId, firstId + 1, ... Returns false with error set
// when file is no well-formed icon file.
bool ReadIconFile(const std::vector<uint8_t> &file, uint16_t firstId, IconResources *icon,
                  std::string *error);
