// The debugger's windows scope: the program's open windows and dialogs, each opening into its
// controls, with handle, class, text and position, as the platform lists them.
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "interp/debug_values.h"
#include "interp/platform.h"

namespace debug_values {

namespace {

constexpr size_t kMaxWindows = 2000;

std::string Hex(uintptr_t handle) {
  char text[24];
  snprintf(text, sizeof text, "0x%" PRIXPTR, handle);
  return text;
}

std::string Position(const platform::WindowEntry &e) {
  return "at (" + std::to_string(e.x) + ", " + std::to_string(e.y) + "), " +
         std::to_string(e.width) + " x " + std::to_string(e.height);
}

}  // namespace

std::string WindowItems(uintptr_t parent) {
  std::vector<platform::WindowEntry> all(kMaxWindows);
  all.resize(platform::ListProgramWindows(all.data(), all.size()));
  std::string items;
  for (const platform::WindowEntry &e : all) {
    if (e.parent != parent) continue;
    uint32_t parts = 0;
    for (const platform::WindowEntry &c : all) parts += c.parent == e.handle ? 1 : 0;
    items += std::string(items.empty() ? "" : ",") + "{\"name\":" + Json(Hex(e.handle)) +
             ",\"path\":" + Json("#" + std::to_string(e.handle)) +
             ",\"value\":" + Json(Json(e.text) + " " + Position(e)) +
             ",\"type\":" + Json(e.className) + ",\"parts\":" + std::to_string(parts) +
             ",\"indexed\":false}";
  }
  return items;
}

}  // namespace debug_values
