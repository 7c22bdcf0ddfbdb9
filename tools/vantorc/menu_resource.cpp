// Writing a menu template: a 4-byte header (version 0, offset 0), then each level's entries in
// order, the last of a level marked as its end. A pop-up is its flags and text followed by its
// own level; a command its flags, id and text.
#include "tools/vantorc/menu_resource.h"

#include <memory>
#include <sstream>

#include "interp/control_ids.h"
#include "interp/menu_items.h"
#include "interp/numbers.h"
#include "tools/vantorc/source_lines.h"

namespace {

constexpr uint16_t kEndFlag = 0x80;

struct MenuNode {
  uint16_t flags = 0;
  uint16_t id = 0;
  std::string text;
  bool popup = false;
  std::vector<std::unique_ptr<MenuNode>> children;
};

void PutWord(std::vector<uint8_t> *out, uint16_t w) {
  out->push_back(static_cast<uint8_t>(w & 0xFF));
  out->push_back(static_cast<uint8_t>(w >> 8));
}

// The text is the program's, in Windows-1252: the template holds it as UTF-16.
void PutText(std::vector<uint8_t> *out, const std::string &text) {
  for (unsigned char c : text) PutWord(out, Windows1252Unit(c));
  PutWord(out, 0);
}

void WriteLevel(const std::vector<std::unique_ptr<MenuNode>> &level, std::vector<uint8_t> *out) {
  for (size_t i = 0; i < level.size(); ++i) {
    const MenuNode &node = *level[i];
    uint16_t flags = node.flags | (i + 1 == level.size() ? kEndFlag : 0);
    PutWord(out, flags);
    if (!node.popup) PutWord(out, node.id);
    PutText(out, node.text);
    if (node.popup) WriteLevel(node.children, out);
  }
}

}  // namespace

bool BuildMenuResource(const std::string &text, std::vector<uint8_t> *resource,
                       std::string *error) {
  MenuNode root;
  root.popup = true;
  MenuNode *current = &root;
  std::vector<MenuNode *> opened;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '\'') continue;
    MenuItemText item;
    if (!ScanMenuItem(line.c_str(), &item)) {
      *error = "line " + std::to_string(number) + ": not a menu item string: " + line;
      return false;
    }
    if (item.flagsExpression || item.idExpression) {
      *error = "line " + std::to_string(number) + ": flags and ids of a menu resource are numbers";
      return false;
    }
    auto node = std::make_unique<MenuNode>();
    node->popup = item.kind != 'I';
    node->flags = static_cast<uint16_t>(ParseInt32(item.flags.c_str())) |
                  (node->popup ? kMenuPopupFlag : 0) | (item.separator ? kMenuSeparatorFlag : 0);
    node->id =
        item.hasId ? static_cast<uint16_t>(ParseInt32(item.id.c_str()) + kControlIdOffset) : 0;
    if (!item.separator) node->text = item.text;
    MenuNode *made = node.get();
    if (item.kind == 'T') {
      root.children.push_back(std::move(node));
      current = made;
      opened.clear();
      continue;
    }
    if (item.up && !opened.empty()) {
      current = opened.back();
      opened.pop_back();
    }
    current->children.push_back(std::move(node));
    if (item.kind == 'S') {
      opened.push_back(current);
      current = made;
    }
  }
  resource->clear();
  PutWord(resource, 0);  // version
  PutWord(resource, 0);  // offset of the items
  WriteLevel(root.children, resource);
  return true;
}
