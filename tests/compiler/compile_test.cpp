// Source lines to image bytes: tokens, argument forms, line structure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/constants.h"
#include "interp/opcodes.h"
#include "tests/compiler/compiler_test_util.h"
#include "tools/vantorc/compiler.h"
#include "tools/vantorc/windows_names.h"

namespace {

// The CALL_EXTERNAL spellings, with and without the underscore and in lower case, all give the
// same bytes. CONSTANT(23) becomes one constant token in place of the call.
TEST(Compile, TokensHaveTheImageBytes) {
  EXPECT_EQ(CompileOk("CALL Draw"), "\xFF\xE2\xEC Draw\r\n");
  EXPECT_EQ(CompileOk("call_external Beep"), "\xFF\xE7\xE8 Beep\r\n");
  EXPECT_EQ(CompileOk("CALLEXTERNAL Beep"), "\xFF\xE7\xE8 Beep\r\n");
  EXPECT_EQ(CompileOk("x = CONSTANT(23)"), "x = \xFE\xE1\xE7\r\n");
}

// Every named opcode must compile in three spellings: as written, in lower case, and with
// underscores dropped. END_IF, for example, is read as "END_IF", "end_if" and "ENDIF". Each
// spelling gives the opcode's token followed by the arguments.
TEST(Compile, EveryCatalogueNameIsAKeyword) {
  int keywords = 0;
  for (int op = 0; op < kOpcodeLimit; ++op) {
    const char *name = OpcodeName(op);
    if (name == nullptr || OpcodeByName(name) != op) continue;  // reserved numbers
    std::string lower, joined;
    for (const char *p = name; *p != '\0'; ++p) {
      lower += static_cast<char>(tolower(*p));
      if (*p != '_') joined += *p;
    }
    // FOR is the one statement whose arguments are rewritten
    std::string args = op == OP_FOR ? " i = 1 TO 2" : " 1";
    // FOR's "=" and "TO" become commas, so " i = 1 TO 2" turns into " i,1,2".
    std::string image = op == OP_FOR ? " i,1,2" : " 1";
    for (const std::string &spelling : {std::string(name), lower, joined}) {
      EXPECT_EQ(CompileOk(spelling + args), Op(op) + image + "\r\n") << spelling;
    }
    ++keywords;
  }
  // Requiring more than 200 keywords makes a broken name lookup fail here, rather than letting the
  // loop skip everything and pass.
  EXPECT_GT(keywords, 200);
}

// Every index below kConstantCount compiles through CONSTANT(i). Constants with names must also
// compile as bare names and as constant(name) in lower case.
TEST(Compile, EveryConstantHasATokenByIndexAndNamedOnesByName) {
  int named = 0;
  for (int i = 0; i < kConstantCount; ++i) {
    EXPECT_EQ(CompileOk("x = CONSTANT(" + std::to_string(i) + ")"), "x = " + Const(i) + "\r\n");
    const char *name = ConstantEntry(i).name;
    if (name == nullptr) continue;
    // The "+1" after the name checks that the token ends exactly where the name does.
    EXPECT_EQ(CompileOk(std::string("PRINT ") + name + "+1"), Op(OP_PRINT) + " " + Const(i) + "+1\r\n");
    EXPECT_EQ(CompileOk("x = constant(" + std::string(name) + ")"), "x = " + Const(i) + "\r\n");
    ++named;
  }
  EXPECT_GT(named, 0);
}

// A Windows name reads as the table's entry of its value (one the engine never writes), or as
// its number where the table holds none; inside a string, after "." and as a call it stays.
TEST(Compile, WindowsNamesAreTheirEntriesOrNumbers) {
  EXPECT_EQ(CompileOk("x = WM_MOUSEMOVE"), "x = " + Const(26) + "\r\n");
  EXPECT_EQ(CompileOk("x = wm_lbuttondown"), "x = " + Const(27) + "\r\n");
  EXPECT_EQ(CompileOk("x = WS_POPUP"), "x = " + Const(12) + "\r\n");
  EXPECT_EQ(CompileOk("x = WM_PAINT"), "x = " + Const(49) + "\r\n");
  // WM_COMMAND has no constant entry, so it becomes its decimal value, 273. WS_CHILD does the same
  // on the next line.
  EXPECT_EQ(CompileOk("x = WM_COMMAND + 1"), "x = 273 + 1\r\n");
  EXPECT_EQ(CompileOk("x = WS_CHILD"), "x = 1073741824\r\n");
  // Inside quotes and after "." a Windows name is left as written.
  EXPECT_EQ(CompileOk("PRINT \"WM_PAINT\", r.WM_PAINT"), Op(OP_PRINT) + " \"WM_PAINT\",r.WM_PAINT\r\n");
  // every name reads back as its value, whichever form it takes
  size_t count;
  const WindowsName *names = WindowsNames(&count);
  for (size_t i = 0; i < count; ++i) {
    std::string text = WindowsNameText(names[i]);
    if (static_cast<unsigned char>(text[0]) == 0xFE) {
      int index = ((text[1] & 0x1F) << 4) + (static_cast<unsigned char>(text[2]) - 0xE0);
      EXPECT_EQ(static_cast<uint32_t>(ConstantEntry(index).value), names[i].value) << names[i].name;
      // A Windows name that becomes a constant token must not also be a constant's own name.
      EXPECT_EQ(ConstantByName(names[i].name), -1) << names[i].name << " is a constant already";
    } else {
      // Without a constant entry, the name's text is its value in decimal.
      EXPECT_EQ(text, std::to_string(names[i].value)) << names[i].name;
    }
  }
}

// In the number fields of control and menu strings a Windows name is a number too; a field that
// holds one becomes an expression the engine's readers take whole. Titles stay as written.
TEST(Compile, WindowsNamesInControlAndMenuStrings) {
  // Here "LBS_SORT | LBS_NOTIFY" becomes "(2|1)", so the engine reads the field as one expression.
  // The earlier LBS_SORT field is a title and stays as written.
  EXPECT_EQ(CompileOk("CONTROL_ADD w,\"L,LBS_SORT,1,2,3,4,LBS_SORT | LBS_NOTIFY,3\""),
            Op(OP_CONTROL_ADD) + " w,\"L,LBS_SORT,1,2,3,4,(2|1),3\"\r\n");
  EXPECT_EQ(CompileOk("MENU_BAR w,\"T,&File,0,0\",\"I,&Save,MF_GRAYED | MF_CHECKED,5\""),
            Op(OP_MENU_BAR) + " w,\"T,&File,0,0\",\"I,&Save,(1|8),5\"\r\n");
  // A number field with no Windows name is kept as written, even when it holds an expression.
  EXPECT_EQ(CompileOk("POPUP_MENU w,1,2,\"I,Copy,0,x + 1\""),
            Op(OP_POPUP_MENU) + " w,1,2,\"I,Copy,0,x + 1\"\r\n");  // no name: as written
  // PRINT's string is no control string, so the name inside it stays.
  EXPECT_EQ(CompileOk("PRINT \"a,b,WS_CHILD\""), Op(OP_PRINT) + " \"a,b,WS_CHILD\"\r\n");
}

// One source line and the image expected for it, without its line end.
struct Case {
  const char *source;
  std::string image;  // of the one line, without its CR LF
};

// Between arguments, blanks and tabs after commas are dropped, while those inside brackets and
// quotes stay. GOSUB compiles to the CALL token and CASE ELSE to DEFAULT. "ENDIF" and "End If"
// both give END_IF. Indentation, comment lines and blank lines are copied as they are.
TEST(Compile, StatementForms) {
  const Case cases[] = {
      {"FOR i = 1 TO 10", Op(OP_FOR) + " i,1,10"},
      {"for  n=a+1 to LEN(s) step -2", Op(OP_FOR) + "  n,a+1," + Op(OP_LEN) + "(s),-2"},
      {"NEXT i", Op(OP_NEXT) + " i"},
      {"IF a > b THEN PRINT a ELSE PRINT b",
       Op(OP_IF) + " a > b " + Op(OP_THEN) + " " + Op(OP_PRINT) + " a " + Op(OP_ELSE) + " " +
           Op(OP_PRINT) + " b"},
      {"IF a THEN x = 1 else Show p, q",
       Op(OP_IF) + " a " + Op(OP_THEN) + " x = 1 " + Op(OP_ELSE) + " Show p,q"},
      {"IF s = \"THEN\" THEN GOTO Done", Op(OP_IF) + " s = \"THEN\" " + Op(OP_THEN) + " " + Op(OP_GOTO) + " Done"},
      {"IF a THEN IF b THEN PRINT 1 ELSE PRINT 2",
       Op(OP_IF) + " a " + Op(OP_THEN) + " " + Op(OP_IF) + " b " + Op(OP_THEN) + " " + Op(OP_PRINT) +
           " 1 " + Op(OP_ELSE) + " " + Op(OP_PRINT) + " 2"},
      {"IF a > b THEN", Op(OP_IF) + " a > b"},
      {"IF a > b", Op(OP_IF) + " a > b"},
      {"ELSE", Op(OP_ELSE)},
      {"ENDIF", Op(OP_END_IF)},
      {"End If", Op(OP_END_IF)},
      {"SELECT CASE x", Op(OP_SELECT) + " x"},
      {"CASE ELSE", Op(OP_DEFAULT)},
      {"END SELECT", Op(OP_END_SELECT)},
      {"END TYPE", Op(OP_ENDTYPE)},
      {"GOSUB Work", Op(OP_CALL) + " Work"},
      {"DEFINE a, b:INT", Op(OP_DEFINE) + " a,b:INT"},
      {"DEFINE s[20]:ISTRING, t[2, 3]:INT", Op(OP_DEFINE) + " s[20]:ISTRING,t[2, 3]:INT"},
      {"DECLARE Add(a:INT, b:INT)", Op(OP_DECLARE) + " Add(a:INT,b:INT)"},
      {"DECLARE \"user32.dll\", Box|MessageBoxA(h:INT, t:STRING), INT",
       Op(OP_DECLARE) + " \"user32.dll\",Box|MessageBoxA(h:INT,t:STRING),INT"},
      {"CONST x = 5, y = 6", Op(OP_CONST) + " x = 5,y = 6"},
      {"PRINT \"a, b\",   c,\td", Op(OP_PRINT) + " \"a, b\",c,d"},
      {"PRINT \"LEN(s) IF THEN EV_X CONSTANT(3)\"", Op(OP_PRINT) + " \"LEN(s) IF THEN EV_X CONSTANT(3)\""},
      {"PRINT a[1, 2], (x, y) + 1", Op(OP_PRINT) + " a[1, 2],(x, y) + 1"},
      {"PRINT (a, b)", Op(OP_PRINT) + " (a,b)"},
      {"PRINT", Op(OP_PRINT)},
      {"x = MID(s, 2, 3) + len(s)", "x = " + Op(OP_MID) + "(s,2,3) + " + Op(OP_LEN) + "(s)"},
      // a function is the call also with blanks before its "("; a name that holds a keyword,
      // and a member named like one, stay names
      {"x = len (s) + lens(s) + a.len(s)", "x = " + Op(OP_LEN) + "(s) + lens(s) + a.len(s)"},
      {"PRINT UCASE\t(s), CLS (1)", Op(OP_PRINT) + " " + Op(OP_UCASE) + "(s),CLS (1)"},
      {"n = Twice(a, b)", "n = Twice(a,b)"},
      {"time = 5", "time = 5"},
      {"print[2] = 1", "print[2] = 1"},
      {"x = @EV_X + EV_X", "x = @EV_X + " + Const(EV_X)},
      {"Start:", "Start:"},
      {"Draw a, b", "Draw a,b"},
      {"Draw(a, b)", "Draw(a,b)"},
      {"Draw", "Draw"},
      {"  \tPRINT x", "  \t" + Op(OP_PRINT) + " x"},
      {"' PRINT a, b LEN(x) \"", "' PRINT a, b LEN(x) \""},
      {"; IF a THEN b", "; IF a THEN b"},
      {"   ", "   "},
  };
  // Each expected image gets the CR LF that every compiled line ends with.
  for (const Case &c : cases) EXPECT_EQ(CompileOk(c.source), c.image + "\r\n") << c.source;
}

// LF and CR LF line ends both become CR LF, and a last line without an end still gets one. An
// empty source gives an empty image. A lone "\n" gives one empty line, so a final newline adds no
// extra line.
TEST(Compile, OneImageLinePerSourceLineEndedByCrLf) {
  std::string source = "' title\r\n\r\n; note\nPRINT 1\n\n  END";
  EXPECT_EQ(CompileOk(source),
            "' title\r\n\r\n; note\r\n" + Op(OP_PRINT) + " 1\r\n\r\n  " + Op(OP_END) + "\r\n");
  EXPECT_EQ(CompileOk(""), "");
  EXPECT_EQ(CompileOk("\n"), "\r\n");
}

// 255 characters and 25 arguments are the largest that fit. The error tests show that 256
// characters and 26 arguments are refused.
TEST(Compile, LongestArgumentFitsItsSlot) {
  std::string fits(255, 'a');
  EXPECT_EQ(CompileOk("PRINT " + fits), Op(OP_PRINT) + " " + fits + "\r\n");
  std::string args = "1";
  // Together with the leading "1", this loop makes exactly 25 arguments.
  for (int i = 1; i < 25; ++i) args += "," + std::to_string(i);
  EXPECT_EQ(CompileOk("PRINT " + args), Op(OP_PRINT) + " " + args + "\r\n");
}

}  // namespace
