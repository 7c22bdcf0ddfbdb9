// The dialog template builder under Wine: the bytes of the built template, field by field.
#ifdef _WIN32
#include "gui/dialog_template.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A little-endian reader over the built block.
struct Reader {
  // base is the start of the built block, and at is the byte offset of the next read. memcpy reads
  // each field without needing it to be aligned to its size.
  const BYTE *base;
  size_t at = 0;
  uint32_t U32() {
    uint32_t v;
    memcpy(&v, base + at, 4);
    at += 4;
    return v;
  }
  uint16_t U16() {
    uint16_t v;
    memcpy(&v, base + at, 2);
    at += 2;
    return v;
  }
  int16_t S16() { return static_cast<int16_t>(U16()); }
  // Narrowing each unit to one char holds only for the ASCII texts these tests use.
  std::string Text() {  // UTF-16 to the terminating zero, each unit as one byte
    std::string s;
    for (uint16_t u = U16(); u != 0; u = U16()) s += static_cast<char>(u);
    return s;
  }
  // Rounds at up to a multiple of 4: 61 becomes 64, and 64 stays 64.
  void Align() { at = (at + 3) & ~size_t{3}; }
};

}  // namespace

TEST(DialogTemplate, HeaderFontAndThreeItemsFieldByField) {
  CDlgTempl t;
  // SetFont adds DS_SETFONT to this style, as the first field read back shows.
  t.SetHeader(WS_POPUP | WS_CAPTION, 0x10, 10, 20, 200, 100);
  t.SetTitle("Entry");
  t.SetFont(8, "MS Sans Serif");
  t.AddItem(5, 6, 100, 12, 2029, WS_CHILD | WS_VISIBLE | WS_BORDER, "EDIT", "Name", 0, nullptr, 0);
  t.AddItem(5, 30, 40, 14, 2025, WS_CHILD | WS_VISIBLE, "BUTTON", "OK", 0, nullptr, 0);
  const BYTE data[3] = {7, 8, 9};
  // Only this item has creation data, three bytes, and an extended style.
  t.AddItem(50, 30, 40, 14, 2026, WS_CHILD, "STATIC", "", 3, data, WS_EX_CLIENTEDGE);
  const BYTE *block = static_cast<const BYTE *>(t.Build());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(::GlobalSize(t.m_hTemplate), t.Size());

  Reader r{block};
  EXPECT_EQ(r.U32(), static_cast<uint32_t>(WS_POPUP | WS_CAPTION | DS_SETFONT));
  EXPECT_EQ(r.U32(), 0x10u);
  // The item count follows style and exStyle at offset 8, where the next test reads it directly.
  EXPECT_EQ(r.U16(), 3);  // items
  EXPECT_EQ(r.S16(), 10);
  EXPECT_EQ(r.S16(), 20);
  EXPECT_EQ(r.S16(), 200);
  EXPECT_EQ(r.S16(), 100);
  EXPECT_EQ(r.Text(), "");  // no menu
  EXPECT_EQ(r.Text(), "");  // the standard dialog class
  EXPECT_EQ(r.Text(), "Entry");
  EXPECT_EQ(r.U16(), 8);
  EXPECT_EQ(r.Text(), "MS Sans Serif");
  r.Align();
  // The header is padded to 4 bytes after the font name, so the first item starts at HeaderSize.
  EXPECT_EQ(r.at, t.HeaderSize());
  // 18 + 2 + 2 + 12 + 2 + 28 = 64
  EXPECT_EQ(t.HeaderSize(), 64u);

  struct Expected {
    uint32_t style, exStyle;
    int16_t x, y, cx, cy;
    uint16_t id;
    const char *cls, *title;
    uint16_t dataSize;
  };
  const Expected items[] = {
      {WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 5, 6, 100, 12, 2029, "EDIT", "Name", 0},
      {WS_CHILD | WS_VISIBLE, 0, 5, 30, 40, 14, 2025, "BUTTON", "OK", 0},
      {WS_CHILD, WS_EX_CLIENTEDGE, 50, 30, 40, 14, 2026, "STATIC", "", 3},
  };
  for (const Expected &e : items) {
    SCOPED_TRACE(e.cls);
    EXPECT_EQ(r.at % 4, 0u);
    EXPECT_EQ(r.U32(), e.style);
    EXPECT_EQ(r.U32(), e.exStyle);
    EXPECT_EQ(r.S16(), e.x);
    EXPECT_EQ(r.S16(), e.y);
    EXPECT_EQ(r.S16(), e.cx);
    EXPECT_EQ(r.S16(), e.cy);
    EXPECT_EQ(r.U16(), e.id);
    EXPECT_EQ(r.Text(), e.cls);  // by name, never an ordinal
    EXPECT_EQ(r.Text(), e.title);
    EXPECT_EQ(r.U16(), e.dataSize);
    // Creation data follows its size word byte for byte.
    for (uint16_t i = 0; i < e.dataSize; ++i) EXPECT_EQ(block[r.at + i], data[i]);
    r.at += e.dataSize;
    size_t end = r.at;
    r.Align();
    // Padding after each item must be zero bytes.
    for (size_t i = end; i < r.at; ++i) EXPECT_EQ(block[i], 0) << "fill byte " << i;
  }
  // Size covers the header, every item and the last item's padding, so the reader ends exactly
  // there.
  EXPECT_EQ(r.at, t.Size());
  t.Release();
  // Release frees the block and clears its handle.
  EXPECT_EQ(t.m_hTemplate, nullptr);
}

TEST(DialogTemplate, WithoutControlsOnlyTheHeader) {
  CDlgTempl t;
  t.SetHeader(WS_POPUP, 0, 0, 0, 50, 50);
  const BYTE *block = static_cast<const BYTE *>(t.Build());
  ASSERT_NE(block, nullptr);
  uint16_t items;
  memcpy(&items, block + 8, 2);
  EXPECT_EQ(items, 0);
  EXPECT_EQ(t.Size(), t.HeaderSize());
  EXPECT_EQ(t.HeaderSize(), 24u);  // 18 + three empty texts, rounded up to 4
}

// A second build while the first is held fails; after Release the same items build again.
TEST(DialogTemplate, BuiltOnceUntilReleased) {
  CDlgTempl t;
  t.AddItem(0, 0, 10, 10, 2025, WS_CHILD, "BUTTON", "A", 0, nullptr, 0);
  ASSERT_NE(t.Build(), nullptr);
  // While the first block is held, a second Build returns null rather than a new block.
  EXPECT_EQ(t.Build(), nullptr);
  t.Release();
  EXPECT_NE(t.Build(), nullptr);
  // Items outlive Release; 2026 was never added.
  EXPECT_NE(t.FindItem(2025), nullptr);
  EXPECT_EQ(t.FindItem(2026), nullptr);
}

// Texts become UTF-16 by the program's code page, Windows-1252, whatever the machine's; removing
// the font clears DS_SETFONT.
TEST(DialogTemplate, TextsByTheProgramsCodePageAndFontRemoval) {
  struct Case {
    const char *text;
    std::wstring units;
  };
  // Bytes 0x80 to 0x9F map to characters beyond Latin-1 in Windows-1252, so a Latin-1 conversion
  // would fail these cases. The empty text yields only the terminator.
  const Case cases[] = {
      {"A", L"A"},
      {"\xE9t\xFF", L"\u00E9t\u00FF"},
      {"x\x80", L"x\u20AC"},
      {"\x85\x8A\x93\x99\x9F", L"\u2026\u0160\u201C\u2122\u0178"},
      {"", L""},
  };
  CDlgTempl t;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    t.SetTitle(c.text);
    ASSERT_EQ(t.m_pszTitle.size(), c.units.size() + 1);
    EXPECT_EQ(std::wstring(t.m_pszTitle.begin(), t.m_pszTitle.end() - 1), c.units);
    EXPECT_EQ(t.m_pszTitle.back(), 0);
    // m_cbTitle counts bytes including the terminator: "A" is 2 units and 4 bytes.
    EXPECT_EQ(t.m_cbTitle, static_cast<int>(2 * t.m_pszTitle.size()));
  }
  t.SetTitle("\xE9t\xFF");
  t.SetFont(8, "MS Sans Serif");
  EXPECT_TRUE(t.m_header.style & DS_SETFONT);
  // A null face name clears DS_SETFONT, and the header then leaves out the point size and the face
  // name.
  t.SetFont(8, nullptr);
  EXPECT_FALSE(t.m_header.style & DS_SETFONT);
  EXPECT_EQ(t.HeaderSize(), 32u);  // 18 + 2 + 2 + 8, no font, rounded up to 4
}
#endif
