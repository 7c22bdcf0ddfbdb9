// Text buffer, name map and pointer list.
#include <gtest/gtest.h>

#include <cstdint>

#include "interp/containers.h"

// The expected capacities are the length plus its terminating zero plus a hundred: ten characters
// give 10 + 1 + 100 = 111, and the shorter text that follows fits with no change.
TEST(TextBuffer, GrowsByAHundredAndKeepsCapacity) {
  TextBuffer b;
  EXPECT_EQ(b.Text(), nullptr);
  EXPECT_EQ(b.Capacity(), 0u);
  b.Assign("0123456789");
  EXPECT_EQ(b.Capacity(), 111u);
  b.Assign("abcde");
  EXPECT_EQ(b.Capacity(), 111u);
  EXPECT_STREQ(b.Text(), "abcde");
  // With storage, null assigns the empty string.
  b.Assign(nullptr);
  EXPECT_STREQ(b.Text(), "");
  b.Free();
  EXPECT_EQ(b.Text(), nullptr);
  b.Assign(nullptr);  // no storage: stays without
  EXPECT_EQ(b.Text(), nullptr);
}

TEST(TextBuffer, AppendAndCharacters) {
  TextBuffer b;
  b.Append("ab");
  EXPECT_STREQ(b.Text(), "ab");
  // Two characters give 2 + 1 + 100 = 103.
  EXPECT_EQ(b.Capacity(), 103u);
  b.Append(nullptr);
  // The buffer's own text as source must come through whole while the buffer writes into itself.
  b.Append(b.Text());  // appending its own text
  EXPECT_STREQ(b.Text(), "abab");
  TextBuffer c;
  c.AssignChar('x');
  EXPECT_STREQ(c.Text(), "x");
  // A single character is expected at capacity 4, with no hundred added.
  EXPECT_EQ(c.Capacity(), 4u);
  EXPECT_STREQ(b.CharAt(1).Text(), "b");
  // An index past the end, and any index of an empty buffer, give the empty text.
  EXPECT_STREQ(b.CharAt(5000).Text(), "");
  TextBuffer empty;
  EXPECT_STREQ(empty.CharAt(0).Text(), "");
}

TEST(TextBuffer, ReserveTrimAndCopy) {
  TextBuffer b;
  // Reserve answers with the capacity: 50 gives 50 + 100 = 150, and a smaller request later leaves
  // 150.
  EXPECT_EQ(b.Reserve(50), 150u);
  EXPECT_EQ(b.Reserve(10), 150u);
  b.Assign("text \t\r\n ");
  b.TrimRight();
  EXPECT_STREQ(b.Text(), "text");
  TextBuffer other, none;
  other.AssignFrom(b);
  EXPECT_STREQ(other.Text(), "text");
  other.AssignFrom(none);
  EXPECT_STREQ(other.Text(), "");
  // The source points inside the very buffer being assigned.
  b.Assign(b.Text() + 2);  // a part of its own text
  EXPECT_STREQ(b.Text(), "xt");
}

TEST(NameMap, SetLookupAndClear) {
  NameMap m;
  int32_t v = 0;
  EXPECT_FALSE(m.Lookup("A", &v));
  m.Set("MAX", 10);
  m.Set("MIN", -3);
  // Setting a name again replaces its value.
  m.Set("MAX", 20);
  ASSERT_TRUE(m.Lookup("MAX", &v));
  EXPECT_EQ(v, 20);
  ASSERT_TRUE(m.Lookup("MIN", &v));
  EXPECT_EQ(v, -3);
  EXPECT_FALSE(m.Lookup("max", &v));  // case-sensitive
  m.Clear();
  EXPECT_FALSE(m.Lookup("MAX", &v));
}

TEST(PtrList, StackQueueAndBlocks) {
  PtrList list(10);
  int values[25];
  EXPECT_TRUE(list.IsEmpty());
  for (int &v : values) list.AddTail(&v);
  EXPECT_EQ(list.Count(), 25);  // three blocks of ten
  // The tail gives back the last five in reverse order; the head then gives the first ones in
  // order.
  for (int i = 24; i >= 20; --i) EXPECT_EQ(list.RemoveTail(), &values[i]);
  EXPECT_EQ(list.RemoveHead(), &values[0]);
  EXPECT_EQ(list.RemoveHead(), &values[1]);
  list.AddHead(&values[1]);
  EXPECT_EQ(list.Head()->data, &values[1]);
  EXPECT_EQ(list.Head()->next->data, &values[2]);
  // Nodes link both ways.
  EXPECT_EQ(list.Head()->next->prev, list.Head());
  while (!list.IsEmpty()) list.RemoveTail();
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Tail(), nullptr);
  list.AddHead(&values[3]);  // blocks were freed; a fresh one serves
  EXPECT_EQ(list.RemoveHead(), &values[3]);
}
