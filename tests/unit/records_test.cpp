// User-defined types: TYPE blocks, records, member access, record size and copy.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/unit/test_vantor.h"

namespace {

const std::string kDefine = Op(OP_DEFINE) + " ";
// A TYPE block for Point with two INT members, compiled once and placed in front of each program
// that uses it.
const std::string kPointType = Image({Op(OP_TYPE) + " Point", kDefine + "x,y:INT", Op(OP_ENDTYPE)});

}  // namespace

TEST(Records, MembersOfRecordArrays) {
  // Members of record array elements are set by index; element 1 is never written.
  TestVantor vm(kPointType + Image({kDefine + "p[3]:Point", "p[2].x = 5", "p[0].y = 7", "q = 1"}));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(ValueOf<int32_t>(vm, "p[2].x"), 5);
  EXPECT_EQ(ValueOf<int32_t>(vm, "p[0].y"), 7);
  // Members never assigned read as zero.
  EXPECT_EQ(ValueOf<int32_t>(vm, "p[1].x"), 0);
  EXPECT_EQ(ValueOf<int32_t>(vm, "q"), 1);  // the body lines were skipped, the run went on
  // A member that the type lacks is not found.
  EXPECT_EQ(vm.FindVariable("p[2].z", nullptr, false), nullptr);
}

TEST(Records, NestedRecordsCopyAndSize) {
  // Shape nests a Point, and b = a copies every member, the string and the nested record included.
  TestVantor vm(kPointType + Image({
                                 Op(OP_TYPE) + " Shape",
                                 kDefine + "id:INT",
                                 kDefine + "size:DOUBLE",
                                 kDefine + "name:STRING",
                                 kDefine + "corner:Point",
                                 "ENDTYPE",
                                 kDefine + "a,b:Shape",
                                 "a.id = 3",
                                 "a.name = \"box\"",
                                 "a.corner.y = 9",
                                 "b = a",
                             }));
  ASSERT_TRUE(vm.InitAndRun()) << vm.report;
  EXPECT_EQ(ValueOf<int32_t>(vm, "b.id"), 3);
  EXPECT_EQ(TextOf(vm, "b.name"), "box");
  EXPECT_EQ(ValueOf<int32_t>(vm, "b.corner.y"), 9);
  Variable *a = vm.FindVariable("a", nullptr, false);
  // A record variable's data holds a handle to the head of its member list.
  Variable *head = reinterpret_cast<Variable *>(LoadHandle(a->data));
  // 4 bytes for id, 8 for size, 255 for name and 8 for the two INTs of corner: 275 bytes, the
  // fields laid end to end.
  EXPECT_EQ(vm.RecordSize(head), 4u + 8u + 255u + 8u);
  // the flat form goes out and comes back
  std::vector<uint8_t> flat(vm.RecordSize(head));
  // RecordToMemory returns the address just past what it wrote, here exactly the end of the
  // vector.
  EXPECT_EQ(vm.RecordToMemory(flat.data(), head), flat.data() + flat.size());
  Variable *b = vm.FindVariable("b", nullptr, false);
  Variable *bHead = reinterpret_cast<Variable *>(LoadHandle(b->data));
  int32_t forty = 40;
  // Only id changes in the flat copy, so loading it into b gives id 40 and keeps name.
  memcpy(flat.data(), &forty, 4);
  vm.RecordFromMemory(flat.data(), bHead);
  EXPECT_EQ(ValueOf<int32_t>(vm, "b.id"), 40);
  EXPECT_EQ(TextOf(vm, "b.name"), "box");
}

TEST(Records, Errors) {
  struct Case {
    std::string image;
    int line;
    int code;
  };
  const Case cases[] = {
      {Image({kDefine + "p:Point"}) + kPointType, 1, E_UNDEFINED_TYPE},  // declared later
      {Image({Op(OP_TYPE) + " Open", kDefine + "x:INT"}), 1, E_TYPE_WITHOUT_END},
      {Image({Op(OP_TYPE) + " A", "TYPE B", Op(OP_ENDTYPE)}), 1, E_TYPE_WITHOUT_END},
      {Image({Op(OP_TYPE)}), 1, E_SYNTAX},
      {Image({Op(OP_TYPE) + " Bad", "x = 1", "endtype", kDefine + "b:Bad"}), 4, E_SYNTAX},
      {Image({Op(OP_TYPE) + " Loop", kDefine + "self:Loop", Op(OP_ENDTYPE), kDefine + "l:Loop"}), 4,
       E_TYPE_WITHOUT_END},
      {Image({Op(OP_TYPE) + " A", kDefine + "x:INT", kDefine + "s:STRING", Op(OP_ENDTYPE),
              Op(OP_TYPE) + " B", kDefine + "x:INT", kDefine + "s:INT", Op(OP_ENDTYPE),
              kDefine + "a:A", kDefine + "b:B", "b.x = 4", "a.x = 1", "a = b"}),
       13, E_ASSIGN_TYPE},
  };
  for (const Case &c : cases) {
    TestVantor vm(c.image);
    EXPECT_FALSE(vm.InitAndRun()) << c.image;
    EXPECT_EQ(vm.errorCode, c.code) << c.image;
    EXPECT_EQ(vm.CurrentSourceLine() + 1, static_cast<uint32_t>(c.line)) << c.image;
  }
  // the mismatched copy stopped after its first member
  TestVantor vm(cases[6].image);
  vm.InitAndRun();
  EXPECT_EQ(ValueOf<int32_t>(vm, "a.x"), 4);
}
