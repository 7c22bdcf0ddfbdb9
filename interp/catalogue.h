// The statement catalogue: every statement's number, name, handler and signature, written
// once. Generated from it: the opcode numbers and names, the handler table and the handlers'
// declarations in class Vantor, the host build's failing window statements, the compiler's
// keywords and argument checks, and the language reference.
// The numbers are fixed by program images and must never change.
//
// X(number, NAME, Handler, KIND, FAMILY, "arguments", "result", "description", "errors",
//   "example")
//   NAME       becomes OP_NAME and the compiler's keyword
//   Handler    the member of Vantor that runs it; statements that differ only in a detail
//              share one (the handler tells them apart by the opcode)
//   KIND       whether the row declares its handler, and where and how that runs:
//                OWN             declares it; every build runs it
//                OWN_SHOWN       the same, and what windows drew is on the screen before it
//                                runs: it waits for events or input, opens a window of its own
//                                or calls out of the program (where a library may read the
//                                screen)
//                WINDOWED        declares it; it needs the window system, so the host build
//                                defines it as failing with E_SYNTAX
//                WINDOWED_SHOWN  both
//                SHARED          runs the handler an earlier row declares, in the builds that
//                                row's kind says; it is not shown first
//   FAMILY     the section of the reference, from VANTOR_SIGNATURE_FAMILIES
//   arguments  "name:kind" items separated by ", "; optional ones in [ ] (groups may nest);
//              an item ending in "..." repeats up to the 25 argument slots; "" takes none.
//              Kinds: number (any numeric), INT, STRING, value (anything), variable (a
//              variable's name), window (WINDOW or DIALOG), WINDOW, DIALOG, FILE (FILE or
//              BFILE), BFILE, MEMORY, POINTER, label, type, condition, text (taken as written).
//   result     the type of the value it gives in an expression, "" when it gives none
//   errors     the run-time error codes it raises itself, besides those of fetching arguments
//   example    one line that compiles
// Statements whose arguments the compiler rewrites (FOR, IF) or takes whole (CASE) are given
// in the form the engine receives. A statement whose subsystem has not landed yet runs
// NotBuilt, which fails with E_SYNTAX so that no program runs past it; its row is SHARED, as
// NotBuilt is declared by hand.
#pragma once

// Each row is one use of X with ten arguments, so a macro passed as X must take all ten, or name
// the first few and take the rest with ..., as the host's window file does. Commas inside the
// quoted fields do not split arguments, and adjacent literals such as the two halves of FOR's
// description join into one argument. Rows run in ascending number. The gaps are exactly the
// numbers VANTOR_RESERVED_OPCODES lists: 35, 57, 67, 140, 156 to 167, and others up to 247.
// Together the two lists cover 0 to 248 once each. Every line but the last ends in a backslash, so
// a row appended after 248 needs one added to the line before it.
#define VANTOR_CATALOGUE(X) \
  X(0, PRINT, Print, OWN, PROGRAM, "[value:value...]", "", \
    "Writes the values as one line to the console, or to the output window when one is set.", \
    "1 52", "PRINT \"total: \", 3 * 4") \
  X(1, INPUT, Input, OWN_SHOWN, PROGRAM, "[prompt:STRING, ]target:variable", "", \
    "Reads one line from the console into a variable, after an optional prompt.", \
    "1 13", "INPUT \"Your name? \", name") \
  X(2, FOR, For, OWN, FLOW, "counter:variable, start:number, end:number[, step:number]", "", \
    "Counted loop head, written FOR counter = start TO end [STEP step]; the counter is an INT or " \
    "UINT, and the body runs at least once. A loop whose end is the last value of the " \
    "counter's range runs through it and stops.", \
    "1 20", "FOR i = 1 TO 10 STEP 2") \
  X(3, NEXT, Next, OWN, FLOW, "counter:variable", "", \
    "Counted loop foot: steps the counter and loops.", \
    "1 14", "NEXT i") \
  X(4, WHILE, While, OWN, FLOW, "test:condition", "", \
    "Pre-tested loop head: runs the body while the condition holds.", \
    "34 39", "WHILE n < 100") \
  X(5, WEND, Wend, OWN, FLOW, "", "", \
    "Pre-tested loop foot.", \
    "40", "WEND") \
  X(6, IF, If, OWN, FLOW, "test:condition", "", \
    "Conditional: IF cond alone (or ending in THEN) opens a block closed by END IF; IF cond THEN " \
    "statement [ELSE statement] is one line.", \
    "17 43", "IF a > b THEN PRINT \"a\" ELSE PRINT \"b\"") \
  X(7, END_IF, Nop, OWN, FLOW, "", "", \
    "Ends a block IF.", \
    "", "END IF") \
  X(8, WINDOW_OPEN, WindowOpen, WINDOWED, WINDOWS, \
    "target:WINDOW, x:number, y:number, width:number, height:number, flags:number, " \
    "parent:window, title:STRING, handler:label", \
    "", \
    "Opens a program window whose events go to the handler routine.", \
    "14 25 26 56", "WINDOW_OPEN w,100,100,400,300,0,0,\"Main\",OnMain") \
  X(9, GET_BUTTON_STATE, GetButtonState, WINDOWED, CONTROLS, "target:window, id:number", "INT", \
    "State of a button: 0 unchecked, 1 checked, 2 indeterminate.", \
    "25 30 31 56", "state = GET_BUTTON_STATE(w,1)") \
  X(10, CONTROL_ADD, ControlAdd, WINDOWED, WINDOWS, "target:window[, control:STRING...]", "", \
    "Adds controls described by \"letters,title,x,y,width,height,style,id\" strings.", \
    "1 25 41 68", "CONTROL_ADD w,\"B,OK,10,10,80,26,0,1\"") \
  X(11, MENU_BAR, MenuBar, WINDOWED, MENUS, "target:window[, item:STRING...]", "", \
    "Gives the window a new menu bar built from item strings.", \
    "1 25", "MENU_BAR w,\"T,&File,0,0\",\"I,E&xit,0,2\"") \
  X(12, EVENT_WAIT, EventWait, WINDOWED_SHOWN, WINDOWS, "[nowait:text]", "", \
    "Waits for the next window event and runs its handler; with an argument only handles what is " \
    "queued.", \
    "", "EVENT_WAIT") \
  X(13, GOTO, Goto, OWN, FLOW, "target:label", "", \
    "Jumps to a label; $name jumps to the label a string variable names.", \
    "1 12 14", "GOTO Done") \
  X(14, OPEN_FILE, OpenFile, OWN, FILES, "file:FILE, name:STRING, mode:STRING", "INT", \
    "Opens a file for reading (R), writing (W) or appending (A); the result is the I/O status.", \
    "1 14", "OPEN_FILE f,\"data.txt\",\"R\"") \
  X(15, CLOSE_FILE, CloseFile, OWN, FILES, "file:FILE", "", \
    "Closes a file.", \
    "1 14 52", "CLOSE_FILE f") \
  X(16, READ, Read, OWN, FILES, "file:FILE, target:variable...", "INT", \
    "Reads values (text file) or records (binary file) into variables.", \
    "1 14 52", "READ f,line") \
  X(17, WRITE, Write, OWN, FILES, "file:FILE[, item:value...]", "INT", \
    "Writes values as a line (text file, an empty line without values) or variables as records " \
    "(binary file).", \
    "1 14 52", "WRITE f,\"total\",total") \
  X(18, WINDOW_CLOSE, WindowClose, WINDOWED, WINDOWS, "target:WINDOW", "", \
    "Closes a window and releases its object.", \
    "25 56", "WINDOW_CLOSE w") \
  X(19, GET_BITMAP_SIZE, GetBitmapSize, WINDOWED, IMAGES, \
    "bitmap:number, width:variable, height:variable", "", \
    "Size in pixels of a bitmap into two INT variables.", \
    "56 60 61", "GET_BITMAP_SIZE bmp,bw,bh") \
  X(20, ASSIGN, Assign, OWN, PROGRAM, "target:variable, item:value...", "", \
    "Assignment, written target = value; several values fill an array from the element on.", \
    "1 11 58 65", "total = total + 1") \
  X(21, DEFINE, Define, OWN, PROGRAM, "name:text...", "", \
    "Defines variables: name[dimensions], ..., the last one followed by :TYPE.", \
    "1 9 44 45 55", "DEFINE grid[3, 4]:DOUBLE") \
  X(22, END, End, OWN, PROGRAM, "", "", \
    "Ends the program.", \
    "1", "END") \
  X(23, LABEL, Label, OWN, PROGRAM, "name:text", "", \
    "Defines a label, as name: does.", \
    "1 9", "LABEL Start") \
  X(24, FILE_DIALOG, FileDialog, OWN_SHOWN, FILES, \
    "title:STRING[, parent:window[, open:number[, filter:STRING[, extension:STRING[, " \
    "flags:number[, folder:STRING]]]]]]", \
    "STRING", \
    "Shows the file open or save dialog; the result is the chosen path, empty when cancelled.", \
    "1 29", "path = FILE_DIALOG(\"Open\",0,1,\"Text|*.txt||\")") \
  X(25, FREE_VAR, FreeVar, OWN, MEMORY, "name:variable...", "", \
    "Deletes variables.", \
    "21 22 56", "FREE_VAR scratch") \
  X(26, SET_BACK_MODE, SetDrawState, WINDOWED, DRAWING, "target:window, mode:number", "", \
    "Background mode of text and styled lines: 1 transparent, 2 opaque.", \
    "25 56", "SET_BACK_MODE w,1") \
  X(27, LOCATE, Locate, OWN, CONSOLE, "row:number, column:number", "", \
    "Moves the console cursor (1-based).", \
    "56", "LOCATE 5,10") \
  X(28, DRAW_MOVE_TO, DrawMoveTo, WINDOWED, DRAWING, "target:window, x:number, y:number", "", \
    "Sets the drawing position.", \
    "25 56", "DRAW_MOVE_TO w,10,10") \
  X(29, SET_OUTPUT_WINDOW, SetOutputWindow, WINDOWED, WINDOWS, "[target:WINDOW]", "", \
    "Sends PRINT output to the window, or back to the console without argument.", \
    "56", "SET_OUTPUT_WINDOW w") \
  X(30, SET_PEN_COLOR, SetDrawState, SHARED, DRAWING, "target:window, colour:number", "", \
    "Colour of lines and text.", \
    "25 56", "SET_PEN_COLOR w,MAKE_RGB(255,0,0)") \
  X(31, SET_TEXT_BACK_COLOR, SetDrawState, SHARED, DRAWING, "target:window, colour:number", "", \
    "Colour behind text.", \
    "25 56", "SET_TEXT_BACK_COLOR w,MAKE_RGB(255,255,255)") \
  X(32, SET_DRAW_MODE, SetDrawState, SHARED, DRAWING, "target:window, mode:number", "", \
    "Raster operation of lines and shapes (R2_ values, 13 copies the pen).", \
    "25 56", "SET_DRAW_MODE w,13") \
  X(33, SET_FONT, SetFont, WINDOWED, DRAWING, \
    "target:window, face:STRING, size:number, weight:number[, flags:number[, id:number]]", \
    "", \
    "Font of the window's text, or of one control.", \
    "25 30 56", "SET_FONT w,\"Arial\",12,700") \
  X(34, GET_CONTROL_TEXT, GetControlText, WINDOWED, WINDOWS, "target:window, id:number", "STRING", \
    "Text of a control.", \
    "25 30 56", "name = GET_CONTROL_TEXT(w,1)") \
  X(36, SHELL_OPEN, ShellOpen, OWN_SHOWN, SYSTEM, "document:STRING[, parameters:STRING]", "INT", \
    "Opens a document or starts a program; 0 on success, 1 on failure.", \
    "56", "SHELL_OPEN \"readme.txt\"") \
  X(37, SET_PRECISION, SetPrecision, OWN, NUMBERS, "decimals:number", "", \
    "Decimals of printed non-integral numbers.", \
    "56", "SET_PRECISION 4") \
  X(38, FLOOD_FILL, FloodFillArea, WINDOWED, DRAWING, \
    "target:window, x:number, y:number, colour:number", "", \
    "Fills the area around a point that has that point's colour.", \
    "25 56", "FLOOD_FILL w,100,100,MAKE_RGB(0,128,255)") \
  X(39, INKEY, Inkey, OWN_SHOWN, CONSOLE, "[raw:number]", "STRING", \
    "The key pressed in the console, empty when none; with 1 also keys without a character.", \
    "1", "k = INKEY()") \
  X(40, SET_CONTROL_TEXT, SetControlText, WINDOWED, WINDOWS, \
    "target:window, id:number, text:STRING", "", \
    "Sets a control's text.", \
    "25 30 56", "SET_CONTROL_TEXT w,1,\"Ready\"") \
  X(41, SELECT, Select, OWN, FLOW, "subject:value", "", \
    "Multi-way selection head, closed by END SELECT.", \
    "34 36", "SELECT CASE day") \
  X(42, CASE, Case, OWN, FLOW, "match:value...", "", \
    "Branch of a SELECT taken when a value equals the subject.", \
    "37", "CASE 6") \
  X(43, END_SELECT, EndSelect, OWN, FLOW, "", "", \
    "Ends a SELECT.", \
    "38", "END SELECT") \
  X(44, CALL, Call, OWN, ROUTINES, "routine:label[, item:value...]", "value", \
    "Calls a routine with arguments; also written as the routine's name alone.", \
    "1 12 14 34", "CALL Show,k,2") \
  X(45, RETURN, Return, OWN, ROUTINES, "[result:value]", "value", \
    "Returns from a routine, optionally with its value.", \
    "35", "RETURN n * n") \
  X(46, DRAW_LINE, DrawLine, WINDOWED, DRAWING, \
    "target:window, x:number, y:number[, x2:number, y2:number][, colour:number]", \
    "", \
    "Draws a line to (x, y) from the drawing position, or from (x, y) to (x2, y2).", \
    "25 56", "DRAW_LINE w,0,0,100,100,0") \
  X(47, DRAW_PIXEL, DrawPixel, WINDOWED, DRAWING, \
    "target:window, x:number, y:number[, colour:number]", "", \
    "Sets one pixel.", \
    "25 56", "DRAW_PIXEL w,10,10,0") \
  X(48, DRAW_RECT, DrawShape, WINDOWED, DRAWING, \
    "target:window, x:number, y:number, width:number, height:number[, colour:number[, " \
    "fill:number]]", \
    "", \
    "Draws a rectangle, filled when a fill colour is given.", \
    "25 56", "DRAW_RECT w,10,10,100,50,0") \
  X(49, DRAW_CIRCLE, DrawShape, SHARED, DRAWING, \
    "target:window, x:number, y:number, radius:number[, colour:number[, fill:number]]", \
    "", \
    "Draws a circle around a centre.", \
    "25 56", "DRAW_CIRCLE w,100,100,50,0") \
  X(50, DRAW_ELLIPSE, DrawShape, SHARED, DRAWING, \
    "target:window, x:number, y:number, width:number, height:number[, colour:number[, " \
    "fill:number]]", \
    "", \
    "Draws an ellipse in a bounding box.", \
    "25 56", "DRAW_ELLIPSE w,10,10,120,60,0") \
  X(51, COLOR_DIALOG, ColorDialog, WINDOWED_SHOWN, PRINTING, \
    "owner:window[, initial:number]", "INT", \
    "Shows the colour dialog; the chosen colour, or -1 when cancelled.", \
    "25 56", "c = COLOR_DIALOG(w,0)") \
  X(52, DEFAULT, Case, SHARED, FLOW, "", "", \
    "Branch of a SELECT taken when no CASE matched; also CASE ELSE.", \
    "37", "DEFAULT") \
  X(53, HEX, Hex, OWN, STRINGS, "number:number", "STRING", \
    "The number in hexadecimal digits.", \
    "56", "h = HEX(255)") \
  X(54, SET_BUTTON_STATE, SetButtonState, WINDOWED, CONTROLS, \
    "target:window, id:number, state:number", "", \
    "Checks (1), unchecks (0) or greys (2) a button.", \
    "7 25 30 31 56", "SET_BUTTON_STATE w,1,1") \
  X(55, ELSE, Else, OWN, FLOW, "", "", \
    "Starts the false branch of a block IF.", \
    "43", "ELSE") \
  X(56, SUB, Label, SHARED, PROGRAM, "name:text", "", \
    "Defines a label, like LABEL.", \
    "1 9", "SUB Start") \
  X(58, TIMER_START, TimerStart, WINDOWED, WINDOWS, \
    "target:window, interval:number[, timer:number]", "", \
    "Starts a timer that sends message 275 to the window's handler every interval ms.", \
    "25 56", "TIMER_START w,500") \
  X(59, TIMER_STOP, TimerStop, WINDOWED, WINDOWS, "target:window[, timer:number]", "", \
    "Stops a timer.", \
    "25 56", "TIMER_STOP w") \
  X(60, MENU_INSERT, MenuInsert, WINDOWED, MENUS, \
    "target:window, position:number[, item:STRING...]", "", \
    "Inserts menus built from item strings into the menu bar at a position.", \
    "1 25", "MENU_INSERT w,1,\"T,&Edit,0,0\",\"I,&Copy,0,5\"") \
  X(61, MID, Mid, OWN, STRINGS, "text:STRING, start:number[, length:number]", "STRING", \
    "Part of a text from a 1-based position.", \
    "46 56", "part = MID(\"abcdef\",2,3)") \
  X(62, LEFT, Left, OWN, STRINGS, "text:STRING, count:number", "STRING", \
    "The first characters of a text.", \
    "46 56", "part = LEFT(\"abcdef\",2)") \
  X(63, RIGHT, Right, OWN, STRINGS, "text:STRING, count:number", "STRING", \
    "The last characters of a text.", \
    "46 56", "part = RIGHT(\"abcdef\",2)") \
  X(64, CONCAT, Concat, OWN, STRINGS, "text:STRING...", "STRING", \
    "The texts joined.", \
    "56", "s = CONCAT(\"a\",\"b\",\"c\")") \
  X(65, LEN, Len, OWN, STRINGS, "item:value", "INT", \
    "Length of a text, size of a file, a memory block, a record or a variable.", \
    "52 56", "n = LEN(\"abc\")") \
  X(66, JUMP, Goto, SHARED, FLOW, "target:label", "", \
    "Jumps to a label, as GOTO does.", \
    "1 12 14", "JUMP Done") \
  X(68, ASC, Asc, OWN, STRINGS, "text:STRING", "INT", \
    "Code of the first character.", \
    "56", "c = ASC(\"A\")") \
  X(69, CHR, Chr, OWN, STRINGS, "code:number", "STRING", \
    "The character of a code.", \
    "56", "s = CHR(65)") \
  X(70, DATE, Date, OWN, NUMBERS, "[picture:STRING]", "STRING", \
    "Today's date, optionally in a picture.", \
    "56", "today = DATE()") \
  X(71, TIME, Time, OWN, NUMBERS, "", "STRING", \
    "The time of day as hh:mm:ss.", \
    "56", "now = TIME()") \
  X(72, TIMER, Timer, OWN, NUMBERS, "", "FLOAT", \
    "Seconds since midnight.", \
    "56", "t = TIMER()") \
  X(73, VAL, Val, OWN, STRINGS, "text:STRING", "DOUBLE", \
    "The number a text starts with.", \
    "56", "x = VAL(\"3.5\")") \
  X(74, TYPE, Type, OWN, PROGRAM, "name:text[, alignment:number]", "", \
    "Starts a record type, its members defined up to END TYPE.", \
    "1 9 47", "TYPE Point") \
  X(75, ENDTYPE, Nop, SHARED, PROGRAM, "", "", \
    "Ends a record type; also END TYPE.", \
    "", "END TYPE") \
  X(76, OPEN_CONSOLE, OpenConsole, OWN, CONSOLE, "", "", \
    "Opens the console window.", \
    "56", "OPEN_CONSOLE") \
  X(77, CLOSE_CONSOLE, CloseConsole, OWN, CONSOLE, "", "", \
    "Closes the console window.", \
    "56", "CLOSE_CONSOLE") \
  X(78, DO, Do, OWN, FLOW, "", "", \
    "Post-tested loop head, closed by UNTIL.", \
    "1 34 50", "DO") \
  X(79, UNTIL, Until, OWN, FLOW, "[test:condition]", "", \
    "Post-tested loop foot: loops until the condition holds; without one the loop ends after one " \
    "pass.", \
    "49", "UNTIL n = 0") \
  X(80, STR, Str, OWN, STRINGS, "number:number", "STRING", \
    "The number as text, a blank before it.", \
    "56", "s = STR(42)") \
  X(81, STRING, String, OWN, STRINGS, "count:number, character:value", "STRING", \
    "A character repeated; the character as text or as its code.", \
    "14 56", "line = STRING(10,\"-\")") \
  X(82, SPACE, Space, OWN, STRINGS, "count:number", "STRING", \
    "Blanks.", \
    "56", "pad = SPACE(4)") \
  X(83, DECLARE, Declare, OWN, ROUTINES, "[library:STRING, ]routine:text[, result:type]", "", \
    "Gives a routine its parameters, name(p:TYPE, ...), or declares a routine of a library.", \
    "1 14 51 53 55 62", "DECLARE Square(n:INT)") \
  X(84, LTRIM, LTrim, OWN, STRINGS, "text:STRING", "STRING", \
    "The text without leading blanks.", \
    "56", "s = LTRIM(\"  a\")") \
  X(85, RTRIM, RTrim, OWN, STRINGS, "text:STRING", "STRING", \
    "The text without trailing blanks.", \
    "56", "s = RTRIM(\"a  \")") \
  X(86, CLS, Cls, OWN, CONSOLE, "", "", \
    "Clears the console.", \
    "56", "CLS") \
  X(87, INSTR, InStr, OWN, STRINGS, "[start:number, ]text:STRING, search:STRING", "INT", \
    "1-based position of a text in another, 0 when absent.", \
    "56", "p = INSTR(\"abcdef\",\"cd\")") \
  X(88, COLOR, Color, OWN, CONSOLE, "foreground:number[, background:number]", "", \
    "Console text colours (0 to 15); the foreground may be left empty: COLOR ,1.", \
    "56", "COLOR 14,1") \
  X(89, MAKE_RGB, MakeRgb, OWN, DRAWING, "red:number, green:number, blue:number", "INT", \
    "A colour from its parts.", \
    "56", "c = MAKE_RGB(255,128,0)") \
  X(90, SET_CAPTION, SetCaption, WINDOWED, WINDOWS, "target:window, text:STRING", "", \
    "Sets the title of a window.", \
    "25 56", "SET_CAPTION w,\"Ready\"") \
  X(91, GET_CAPTION, GetCaption, WINDOWED, WINDOWS, "target:window", "STRING", \
    "The title of a window.", \
    "25 56", "t = GET_CAPTION(w)") \
  X(92, SET_WINDOW_RECT, SetWindowRect, WINDOWED, WINDOWS, \
    "target:window, x:number, y:number, width:number, height:number[, id:number]", \
    "", \
    "Moves and sizes a window (restoring it first) or one of its controls.", \
    "25 30 56", "SET_WINDOW_RECT w,0,0,640,480") \
  X(93, GET_WINDOW_RECT, GetWindowRect, WINDOWED, WINDOWS, \
    "target:window, left:variable, top:variable, width:variable, height:variable[, id:number]", \
    "", \
    "Screen position and size of a window or control into four INT variables.", \
    "25 30 56", "GET_WINDOW_RECT w,x,y,wd,ht") \
  X(94, GET_CLIENT_RECT, GetClientRect, WINDOWED, WINDOWS, \
    "target:window, left:variable, top:variable, width:variable, height:variable", \
    "", \
    "The client area (0, 0 and its size) into four INT variables.", \
    "25 56", "GET_CLIENT_RECT w,x,y,wd,ht") \
  X(95, SIN, MathFunction, OWN, NUMBERS, "x:number", "DOUBLE", \
    "Sine (radians).", \
    "56", "y = SIN(0.5)") \
  X(96, COS, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "Cosine.", \
    "56", "y = COS(0.5)") \
  X(97, TAN, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "Tangent.", \
    "56", "y = TAN(0.5)") \
  X(98, ASIN, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "Arc sine.", \
    "56", "y = ASIN(0.5)") \
  X(99, ACOS, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "Arc cosine.", \
    "56", "y = ACOS(0.5)") \
  X(100, ATAN, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "Arc tangent.", \
    "56", "y = ATAN(0.5)") \
  X(101, ABS, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "Absolute value.", \
    "56", "y = ABS(-3)") \
  X(102, CEIL, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "Smallest integer not below x.", \
    "56", "y = CEIL(2.5)") \
  X(103, FLOOR, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "Largest integer not above x.", \
    "56", "y = FLOOR(2.5)") \
  X(104, SQRT, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "Square root.", \
    "56", "y = SQRT(16)") \
  X(105, EXP, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "e to the power x.", \
    "56", "y = EXP(1)") \
  X(106, RND, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "A random value from 0 up to x.", \
    "56", "y = RND(6)") \
  X(107, INT, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "x truncated toward zero.", \
    "56", "y = INT(2.7)") \
  X(108, SINH, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "Hyperbolic sine.", \
    "56", "y = SINH(1)") \
  X(109, COSH, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "Hyperbolic cosine.", \
    "56", "y = COSH(1)") \
  X(110, TANH, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "Hyperbolic tangent.", \
    "56", "y = TANH(1)") \
  X(111, LOG, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "Natural logarithm.", \
    "56", "y = LOG(10)") \
  X(112, LOG10, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "Base-10 logarithm.", \
    "56", "y = LOG10(1000)") \
  X(113, SGN, MathFunction, SHARED, NUMBERS, "x:number", "DOUBLE", \
    "1, -1 or 0 by the sign of x.", \
    "56", "y = SGN(-4)") \
  X(114, SHOW_WINDOW, ShowWindowCommand, WINDOWED, WINDOWS, \
    "target:window, command:number[, id:number]", "", \
    "Hides (0), shows (5), maximizes (3), minimizes (6) or restores (9) a window or control.", \
    "7 25 30 56", "SHOW_WINDOW w,5") \
  X(115, GET_SCREEN_SIZE, GetScreenSize, WINDOWED, WINDOWS, "width:variable, height:variable", "", \
    "The screen's size in pixels into two INT variables.", \
    "56", "GET_SCREEN_SIZE sw,sh") \
  X(116, EOF, Eof, OWN, FILES, "file:FILE", "INT", \
    "16 at the end of a file, else 0.", \
    "1 14 52", "e = EOF(f)") \
  X(117, SEEK, Seek, OWN, FILES, "file:BFILE[, position:number]", "INT", \
    "Moves to a byte position, or gives the current one.", \
    "1 14 52", "SEEK f,0") \
  X(118, GET, GetPut, OWN, FILES, "file:BFILE, record:number, target:variable", "INT", \
    "Reads record n (1-based) of a binary file into a variable.", \
    "1 14 46 52", "GET f,3,rec") \
  X(119, PUT, GetPut, SHARED, FILES, "file:BFILE, record:number, source:variable", "INT", \
    "Writes a variable as record n (1-based) of a binary file.", \
    "1 14 46 52", "PUT f,3,rec") \
  X(120, CALL_EXTERNAL, CallExternal, OWN_SHOWN, ROUTINES, \
    "routine:label[, item:value...]", "value", \
    "Calls a routine of a library declared with DECLARE.", \
    "14 53 54", "CALL_EXTERNAL Beep,0") \
  X(121, UCASE, UCase, OWN, STRINGS, "text:STRING", "STRING", \
    "The text in capitals.", \
    "56", "s = UCASE(\"abc\")") \
  X(122, LCASE, LCase, OWN, STRINGS, "text:STRING", "STRING", \
    "The text in small letters.", \
    "56", "s = LCASE(\"ABC\")") \
  X(123, CONST, Const, OWN, PROGRAM, "definition:text...", "", \
    "Variables that cannot be assigned again, each written name = value.", \
    "1 56", "CONST LIMIT = 100") \
  X(124, SET_SCROLL_POS, SetScrollPosition, WINDOWED, CONTROLS, \
    "target:window, id:number, position:number", "", \
    "Position of a scroll bar (negative id: the window's own bars).", \
    "25 30 31 56", "SET_SCROLL_POS w,2,25") \
  X(125, GET_SCROLL_POS, GetScrollPosition, WINDOWED, CONTROLS, "target:window, id:number", "INT", \
    "Position of a scroll bar.", \
    "25 30 31 56", "p = GET_SCROLL_POS(w,2)") \
  X(126, SET_SCROLL_RANGE, SetScrollLimits, WINDOWED, CONTROLS, \
    "target:window, id:number, minimum:number, maximum:number", "", \
    "Range of a scroll bar.", \
    "7 25 30 31 56", "SET_SCROLL_RANGE w,2,0,100") \
  X(127, GET_SCROLL_RANGE, GetScrollLimits, WINDOWED, CONTROLS, \
    "target:window, id:number, minimum:variable, maximum:variable", \
    "", \
    "Range of a scroll bar into two INT variables.", \
    "25 30 31 56", "GET_SCROLL_RANGE w,2,lo,hi") \
  X(128, DIALOG_CREATE, DialogCreate, WINDOWED, WINDOWS, \
    "target:DIALOG, x:number, y:number, width:number, height:number, style:number, " \
    "parent:window, title:STRING, handler:label", \
    "", \
    "Describes a dialog whose events go to the handler routine; shown later.", \
    "14 26 56", "DIALOG_CREATE d,100,100,300,150,WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,0,\"Your name\",OnDialog") \
  X(129, DIALOG_RUN_MODAL, DialogRunModal, WINDOWED_SHOWN, WINDOWS, "target:DIALOG", "INT", \
    "Shows a dialog modally; 1 for Enter, 2 for Esc, or the value given to DIALOG_CLOSE.", \
    "25 56", "result = DIALOG_RUN_MODAL(d)") \
  X(130, WINDOW_CENTER, WindowCenter, WINDOWED, WINDOWS, "target:window", "", \
    "Centres a window or dialog over its parent.", \
    "25 56", "WINDOW_CENTER w") \
  X(131, DIALOG_CLOSE, DialogClose, WINDOWED, WINDOWS, "target:DIALOG[, value:number]", "", \
    "Closes a modeless dialog, or ends a modal one with a value.", \
    "25 56", "DIALOG_CLOSE d,1") \
  X(132, ADD_LIST_STRING, ListCommand, WINDOWED, CONTROLS, \
    "target:window, id:number, text:STRING", "", \
    "Adds an entry to a list or combo box.", \
    "25 30 31 56", "ADD_LIST_STRING w,3,\"apple\"") \
  X(133, INSERT_LIST_STRING, ListCommand, SHARED, CONTROLS, \
    "target:window, id:number, index:number, text:STRING", "", \
    "Inserts an entry at a 0-based index.", \
    "25 30 31 56", "INSERT_LIST_STRING w,3,0,\"first\"") \
  X(134, GET_LIST_STRING, ListCommand, SHARED, CONTROLS, \
    "target:window, id:number, index:number", "STRING", \
    "The entry at a 0-based index.", \
    "25 30 31 56", "s = GET_LIST_STRING(w,3,0)") \
  X(135, DELETE_LIST_STRING, ListCommand, SHARED, CONTROLS, \
    "target:window, id:number, index:number", "", \
    "Removes the entry at a 0-based index.", \
    "25 30 31 56", "DELETE_LIST_STRING w,3,0") \
  X(136, GET_LIST_COUNT, ListCommand, SHARED, CONTROLS, "target:window, id:number", "INT", \
    "Number of entries.", \
    "25 30 31 56", "n = GET_LIST_COUNT(w,3)") \
  X(137, IS_LIST_SELECTED, ListCommand, SHARED, CONTROLS, \
    "target:window, id:number, index:number", "INT", \
    "1 when the entry is selected, else 0.", \
    "25 30 31 56", "s = IS_LIST_SELECTED(w,3,0)") \
  X(138, GET_LIST_SELECTION, ListCommand, SHARED, CONTROLS, "target:window, id:number", "INT", \
    "Index of the selected entry, -1 for none.", \
    "25 30 31 56", "i = GET_LIST_SELECTION(w,3)") \
  X(139, SET_LIST_SELECTION, ListCommand, SHARED, CONTROLS, \
    "target:window, id:number, index:number", "", \
    "Selects an entry (adds it to an extended selection).", \
    "25 30 31 56", "SET_LIST_SELECTION w,3,0") \
  X(141, SET_LINE_STYLE, SetLineStyle, WINDOWED, DRAWING, \
    "target:window, style:number, width:number", "", \
    "Pen of the next drawing: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 " \
    "inside frame.", \
    "7 25 56", "SET_LINE_STYLE w,1,1") \
  X(142, ALLOC_MEM, AllocMem, OWN, MEMORY, "block:MEMORY, count:number, size:number", "INT", \
    "Allocates count records of size bytes; the bytes allocated, -1 on failure.", \
    "14 56", "ALLOC_MEM m,10,4") \
  X(143, FREE_MEM, FreeMem, OWN, MEMORY, "block:MEMORY", "", \
    "Frees a memory block.", \
    "14 56", "FREE_MEM m") \
  X(144, MEM_READ, MemTransfer, OWN, MEMORY, \
    "block:MEMORY, record:number, target:variable[, offset:number]", "", \
    "Copies record n (1-based) of a block into a variable.", \
    "7 14 56", "MEM_READ m,1,value") \
  X(145, MEM_WRITE, MemTransfer, SHARED, MEMORY, \
    "block:MEMORY, record:number, source:variable[, offset:number]", "", \
    "Copies a variable into record n (1-based) of a block.", \
    "7 14 56", "MEM_WRITE m,1,value") \
  X(146, GET_DRAWING_DC, GetDrawingDc, WINDOWED, DRAWING, "target:window", "INT", \
    "Holds the window's drawing context and gives its handle.", \
    "25 56", "dc = GET_DRAWING_DC(w)") \
  X(147, RELEASE_DRAWING_DC, ReleaseDrawingDc, WINDOWED, DRAWING, "target:window, dc:INT", "", \
    "Releases the drawing context; the picture shows at the outermost release.", \
    "7 25 56", "RELEASE_DRAWING_DC w,dc") \
  X(148, LOAD_IMAGE, LoadImageCommand, WINDOWED, IMAGES, "source:value, type:number", "INT", \
    "Loads a bitmap (0), icon (1), cursor (2), metafile (3) or picture (4) from a file or " \
    "resource; 0 when it fails.", \
    "7 56", "img = LOAD_IMAGE(\"logo.bmp\",0)") \
  X(149, SHOW_IMAGE, ShowImage, WINDOWED, IMAGES, \
    "target:WINDOW, image:number, type:number, x:number, y:number[, width:number, " \
    "height:number[, rop:number]]", \
    "", \
    "Draws an image in a window.", \
    "1 7 25 56", "SHOW_IMAGE w,img,0,10,10") \
  X(150, DELETE_IMAGE, DeleteImage, WINDOWED, IMAGES, "image:number, type:number", "", \
    "Frees an image.", \
    "7 56", "DELETE_IMAGE img,0") \
  X(151, SET_CURSOR, SetCursorShape, WINDOWED, DRAWING, \
    "target:window[, kind:number[, cursor:number]]", "", \
    "The window's cursor: 0 wait, 1 arrow, 2 a cursor handle.", \
    "7 25 56", "SET_CURSOR w,0") \
  X(152, SET_WINDOW_ICON, SetWindowIcon, WINDOWED, DRAWING, "target:window, icon:number", "", \
    "The window's icon (0 removes it).", \
    "7 25 56", "SET_WINDOW_ICON w,icon") \
  X(153, PLAY_SOUND, Sound, OWN, SYSTEM, "sound:value, flags:number", "", \
    "Plays a sound file or a sound held in a memory block.", \
    "14 56", "PLAY_SOUND \"ding.wav\",1") \
  X(154, NOT, Not, OWN, NUMBERS, "x:number", "INT", \
    "Bitwise complement.", \
    "1", "n = NOT(0)") \
  X(155, DEF_CONST, DefConst, OWN, SYSTEM, "name:STRING, value:number", "", \
    "Defines a program constant, read as @name.", \
    "56", "DEF_CONST \"LIMIT\",100") \
  X(168, MESSAGE_BOX, ShowMessageBox, OWN_SHOWN, SYSTEM, \
    "owner:window, text:STRING, caption:STRING[, style:number]", "INT", \
    "Shows a message box; the button chosen.", \
    "56", "answer = MESSAGE_BOX(0,\"Save?\",\"Editor\",MB_YESNO)") \
  X(171, PROGRAM_FOLDER, ProgramFolder, OWN, SYSTEM, "", "STRING", \
    "The folder of the running program, with its backslash.", \
    "56", "dir = PROGRAM_FOLDER()") \
  X(178, KEY_STATE, KeyState, OWN, SYSTEM, "key:number", "INT", \
    "State of a virtual key (negative while held down).", \
    "56", "down = KEY_STATE(VK_SHIFT)") \
  X(184, ENABLE_MENU_ITEM, MenuItemState, WINDOWED, MENUS, \
    "target:window, id:number, flag:number", "", \
    "Greys (0) or enables a menu command.", \
    "25 56", "ENABLE_MENU_ITEM w,2,0") \
  X(185, CHECK_MENU_ITEM, MenuItemState, SHARED, MENUS, \
    "target:window, id:number, flag:number", "", \
    "Checks or unchecks a menu command.", \
    "25 56", "CHECK_MENU_ITEM w,2,1") \
  X(186, ENABLE_CONTROL, EnableControl, WINDOWED, CONTROLS, \
    "target:window, id:number, flag:number", "", \
    "Disables (0) or enables a control.", \
    "25 30 56", "ENABLE_CONTROL w,1,0") \
  X(187, WAIT_UNTIL, WaitUntil, OWN_SHOWN, FLOW, "test:condition", "", \
    "Lets window events run until the condition holds.", \
    "1", "WAIT_UNTIL done = 1") \
  X(188, SET_CONTROL_COLOR, SetControlColor, WINDOWED, CONTROLS, \
    "target:window, id:number, text:number, back:number", "", \
    "A control's own text and background colours.", \
    "25 30 56", "SET_CONTROL_COLOR w,1,0,MAKE_RGB(255,255,255)") \
  X(189, POPUP_MENU, PopupMenu, WINDOWED_SHOWN, MENUS, \
    "target:window, x:number, y:number[, item:STRING...]", "", \
    "Opens a pop-up menu at a point and waits until it closes.", \
    "1 25 56", "POPUP_MENU w,10,10,\"I,&Copy,0,5\"") \
  X(190, PRINT_WINDOW, PrintWindowCommand, WINDOWED_SHOWN, PRINTING, "target:WINDOW", "", \
    "Prints the window's picture.", \
    "25 56", "PRINT_WINDOW w") \
  X(191, GET_DEFAULT_PRINTER, DefaultPrinter, WINDOWED, PRINTING, "", "STRING", \
    "Name of the default printer.", \
    "56", "p = GET_DEFAULT_PRINTER()") \
  X(192, OPEN_PRINTER, OpenPrinterCommand, WINDOWED, PRINTING, \
    "printer:STRING, document:STRING, datatype:STRING", "INT", \
    "Starts a raw print job; its handle, 0 on failure.", \
    "56", "h = OPEN_PRINTER(GET_DEFAULT_PRINTER(),\"Report\",\"TEXT\")") \
  X(193, CLOSE_PRINTER, ClosePrinterCommand, WINDOWED, PRINTING, "printer:INT", "", \
    "Ends a print job.", \
    "56", "CLOSE_PRINTER h") \
  X(194, NEW_PRINTER_PAGE, NewPrinterPage, WINDOWED, PRINTING, "printer:INT", "", \
    "Starts a new page of a print job.", \
    "56", "NEW_PRINTER_PAGE h") \
  X(195, WRITE_PRINTER, WritePrinterCommand, WINDOWED, PRINTING, \
    "printer:INT[, item:value...]", "", \
    "Sends values to a print job.", \
    "56", "WRITE_PRINTER h,\"Total: \",total") \
  X(196, PRINT_DIALOG, PrintDialog, WINDOWED_SHOWN, PRINTING, \
    "owner:window, from:variable, to:variable, copies:variable, collate:variable", \
    "STRING", \
    "Shows the print dialog; the chosen printer, its choices into four INT variables.", \
    "14 25 56", "p = PRINT_DIALOG(w,first,last,copies,collate)") \
  X(197, SET_LIST_COLUMN_WIDTH, ListCommand, SHARED, CONTROLS, \
    "target:window, id:number, width:number", "", \
    "Column width of a multi-column list box.", \
    "25 30 31 56", "SET_LIST_COLUMN_WIDTH w,3,80") \
  X(198, CONTROL_EXISTS, ControlExists, WINDOWED, CONTROLS, "target:window, id:number", "INT", \
    "1 when the window has a control with that id, else 0.", \
    "25 56", "e = CONTROL_EXISTS(w,3)") \
  X(199, COPY_FILE, FileCopy, OWN, FILES, "source:STRING, destination:STRING, keep:number", "INT", \
    "Copies a file (keep 1: not over an existing one); non-zero on success.", \
    "56", "ok = COPY_FILE(\"a.txt\",\"b.txt\",0)") \
  X(200, DELETE_FILE, PathCommand, OWN, FILES, "name:STRING", "INT", \
    "Deletes a file; non-zero on success.", \
    "56", "ok = DELETE_FILE(\"b.txt\")") \
  X(201, MAKE_DIR, PathCommand, SHARED, FILES, "name:STRING", "INT", \
    "Makes a folder; non-zero on success.", \
    "56", "ok = MAKE_DIR(\"out\")") \
  X(202, REMOVE_DIR, PathCommand, SHARED, FILES, "name:STRING", "INT", \
    "Removes an empty folder; non-zero on success.", \
    "56", "ok = REMOVE_DIR(\"out\")") \
  X(203, FREE_LIBRARY, FreeLibrary, OWN, ROUTINES, "library:STRING", "", \
    "Unloads a library of declared routines.", \
    "56", "FREE_LIBRARY \"user32.dll\"") \
  X(204, REPLACE, Replace, OWN, STRINGS, \
    "target:variable, position:number, count:number, text:STRING", "", \
    "Replaces count characters of a string variable from a 1-based position.", \
    "56", "REPLACE s,1,3,\"abc\"") \
  X(205, FIND_OPEN, FindOpen, OWN, FILES, "pattern:STRING", "INT", \
    "Starts a directory search; its handle, 0 when nothing matches.", \
    "56", "h = FIND_OPEN(\"*.txt\")") \
  X(206, FIND_NEXT, FindNext, OWN, FILES, "search:INT", "STRING", \
    "The next file name, empty when done.", \
    "56", "name = FIND_NEXT(h)") \
  X(207, FIND_CLOSE, FindClose, OWN, FILES, "search:INT", "", \
    "Ends a directory search.", \
    "56", "FIND_CLOSE h") \
  X(208, BROWSER_COMMAND, BrowserCommand, WINDOWED, CONTROLS, \
    "target:WINDOW, command:number[, address:STRING]", "value", \
    "Drives the web browser of a browser window: 0 navigates to an address, 1 home, 2 back, 3 " \
    "forward, 4 refresh, 5 stop, 6 page title, ...", \
    "7 25 56 66", "BROWSER_COMMAND w,0,\"https://example.com\"") \
  X(209, DIALOG_SHOW, DialogShow, WINDOWED_SHOWN, WINDOWS, "target:DIALOG", "", \
    "Shows a dialog modeless.", \
    "25 56", "DIALOG_SHOW d") \
  X(210, SET_FOCUS, SetKeyboardFocus, WINDOWED, CONTROLS, "target:window[, id:number]", "", \
    "Gives the keyboard focus to a window or one of its controls.", \
    "25 30 56", "SET_FOCUS w,1") \
  X(211, GET_TEXT_SIZE, GetTextSize, WINDOWED, DRAWING, \
    "target:window, text:STRING, width:variable, height:variable", "", \
    "Size of a text in the window's font into two INT variables.", \
    "14 25 56", "GET_TEXT_SIZE w,\"Total\",tw,th") \
  X(212, FONT_DIALOG, FontDialog, WINDOWED_SHOWN, PRINTING, \
    "owner:window, size:variable, weight:variable, style:variable, colour:variable[, " \
    "face:STRING]", \
    "STRING", \
    "Shows the font dialog; the chosen face, its choices into four INT variables.", \
    "14 25 56", "f = FONT_DIALOG(w,size,weight,style,colour)") \
  X(213, TYPE_OF, TypeOf, OWN, MEMORY, "target:POINTER", "INT", \
    "Type code of what a pointer points to, -1 for none.", \
    "56", "t = TYPE_OF(p)") \
  X(214, IS_ARRAY, IsArray, OWN, MEMORY, "item:value", "INT", \
    "1 for an array, else 0.", \
    "56", "a = IS_ARRAY(grid)") \
  X(215, USING, Using, OWN, STRINGS, "picture:STRING, item:value...", "STRING", \
    "Values formatted by a picture of # fields and & places.", \
    "56", "s = USING(\"###.##\",3.14159)") \
  X(216, NEW, New, OWN, MEMORY, "type:type, count:number", "POINTER", \
    "A new variable of a type with count elements; a pointer to it.", \
    "1 56", "p = NEW(INT,10)") \
  X(217, DELETE, Delete, OWN, MEMORY, "target:POINTER", "", \
    "Deletes a variable made with NEW.", \
    "56", "DELETE p") \
  X(218, THEN, Nop, SHARED, FLOW, "", "", \
    "Separates condition and statement of a one-line IF.", \
    "", "THEN") \
  X(219, GET_PIXEL, GetPixel, WINDOWED, DRAWING, "target:window, x:number, y:number", "INT", \
    "Colour of one pixel.", \
    "25 56", "c = GET_PIXEL(w,10,10)") \
  X(220, SET_LIST_EXTENT, ListCommand, SHARED, CONTROLS, \
    "target:window, id:number, width:number", "", \
    "Width in pixels a list or combo box can scroll horizontally.", \
    "25 30 31 56", "SET_LIST_EXTENT w,3,400") \
  X(221, SEND_MESSAGE, SendControlMessage, WINDOWED, CONTROLS, \
    "target:window, message:number, wparam:number, lparam:value[, id:number]", \
    "INT", \
    "Sends a window message to a window or one of its controls; the answer.", \
    "25 30 56", "n = SEND_MESSAGE(w,WM_GETTEXTLENGTH,0,0,3)") \
  X(222, CONTROL_COMMAND, ControlCommand, WINDOWED, CONTROLS, \
    "target:window, id:number, command:number[, item:value...]", \
    "value", \
    "Drives a list view, rich edit, status bar, toolbar or edit control by sub-command number.", \
    "14 25 30 31 56", "n = CONTROL_COMMAND(w,1,9)") \
  X(223, ZERO, Zero, OWN, SYSTEM, "", "INT", \
    "Always 0.", \
    "1", "z = ZERO()") \
  X(224, ENABLE_MENU_POPUP, MenuItemState, SHARED, MENUS, \
    "target:window, position:number, flag:number", "", \
    "Greys (0) or enables a menu of the bar by its 0-based position.", \
    "25 56", "ENABLE_MENU_POPUP w,0,0") \
  X(225, SET_WINDOW_COLOR, SetWindowColor, WINDOWED, DRAWING, "target:window, colour:number", "", \
    "The window's background; what was drawn before is cleared.", \
    "25 56", "SET_WINDOW_COLOR w,MAKE_RGB(255,255,255)") \
  X(226, APPEND_MENU_ITEM, AppendMenuItem, WINDOWED, MENUS, \
    "target:window, position:number, text:STRING, flags:number, id:number", \
    "", \
    "Adds a command to the menu at a position of the bar.", \
    "25 56", "APPEND_MENU_ITEM w,0,\"&Save\",0,4") \
  X(227, REMOVE_MENU_ITEM, RemoveMenuItem, WINDOWED, MENUS, \
    "target:window, position:number, id:number", "", \
    "Removes a command from the menu at a position (id 0: the whole menu).", \
    "25 56", "REMOVE_MENU_ITEM w,0,4") \
  X(238, SET_DIALOG_KEYS, SetDialogKeys, WINDOWED, DRAWING, "target:window, flag:number", "", \
    "Tab and the arrow keys move between the window's controls.", \
    "25 56", "SET_DIALOG_KEYS w,1") \
  X(240, LOAD_RESOURCE, LoadResource, OWN, MEMORY, \
    "name:value, type:value, target:variable", "INT", \
    "Copies a resource of the program into a variable; 1 when loaded.", \
    "1 14 56", "ok = LOAD_RESOURCE(\"DATA\",10,m)") \
  X(241, MENU_LOAD, MenuLoad, WINDOWED, MENUS, "target:window, name:value", "INT", \
    "Loads a menu resource as the window's menu bar; 1 when it was there.", \
    "25 56", "ok = MENU_LOAD(w,\"MAIN\")") \
  X(242, CREATE_TOOLBAR, CreateToolbar, WINDOWED, CONTROLS, \
    "target:window, bitmap:value, id:number, buttons:variable[, style:number]", \
    "INT", \
    "Adds a toolbar whose buttons send the ids of an INT array; 1 when created.", \
    "25 56", "ok = CREATE_TOOLBAR(w,\"tools.bmp\",50,ids)") \
  X(243, AUTO_DEFINE, AutoDefine, OWN, PROGRAM, "switch:STRING", "", \
    "ON: assignments define variables that do not exist; OFF: they are error 10.", \
    "15 56", "AUTO_DEFINE \"ON\"") \
  X(244, SET_WINDOW_DATA, SetWindowData, WINDOWED, DRAWING, "target:window, source:variable", "", \
    "Keeps one value (INT, UINT or the target of a POINTER) with the window.", \
    "14 25 56 57", "SET_WINDOW_DATA w,p") \
  X(245, GET_WINDOW_DATA, GetWindowData, WINDOWED, DRAWING, \
    "target:window, destination:variable", "", \
    "Reads the value kept with the window into a variable.", \
    "14 25 56 57", "GET_WINDOW_DATA w,q") \
  X(246, GET_PEN_POSITION, GetPenPosition, WINDOWED, DRAWING, \
    "target:window, x:variable, y:variable", "", \
    "The drawing position into two INT variables.", \
    "14 25 56", "GET_PEN_POSITION w,px,py") \
  X(248, GET_CARET_POSITION, GetCaretPosition, WINDOWED, DRAWING, \
    "target:window, x:variable, y:variable", "", \
    "The caret's position into two INT variables.", \
    "14 25 56", "GET_CARET_POSITION w,px,py")

// Selectors on a row's KIND: VANTOR_IF_DECLARES(KIND)(code) keeps code for the rows that
// declare their handler and drops it for the others; VANTOR_IF_WINDOWED and VANTOR_IF_SHOWN
// do the same for the rows whose handler needs the window system and those shown first.
#define VANTOR_IF_DECLARES(kind) VANTOR_DECLARES_##kind
// VANTOR_IF_WINDOWED pastes the row's KIND token onto VANTOR_WINDOWED_. Its result is the name of
// KEEP or DROP, not the code; the parenthesised code written after the call is picked up when that
// name is rescanned. Traced for row 8, VANTOR_IF_WINDOWED(WINDOWED)(def) becomes
// VANTOR_WINDOWED_WINDOWED(def), then VANTOR_KEEP(def), then def. For row 7,
// VANTOR_IF_WINDOWED(OWN)(def) ends as VANTOR_DROP(def), which is nothing. A KIND must be spelled
// as one of the five names. Any other token pastes to a name none of these defines provide, and
// the code is not removed.
#define VANTOR_IF_WINDOWED(kind) VANTOR_WINDOWED_##kind
// Like the windowed selector, this one pastes the raw KIND onto VANTOR_SHOWN_.
// VANTOR_IF_SHOWN(OWN_SHOWN)(code) keeps the code for row 1, INPUT, while
// VANTOR_IF_SHOWN(OWN)(code) drops it for row 0, PRINT. The rows that come through are those
// marked OWN_SHOWN or WINDOWED_SHOWN, such as INKEY, MESSAGE_BOX, WAIT_UNTIL, EVENT_WAIT and
// DIALOG_RUN_MODAL. A code path that must put what windows drew on the screen before a statement
// runs can therefore be generated for just those rows, with no test at run time.
#define VANTOR_IF_SHOWN(kind) VANTOR_SHOWN_##kind
// KEEP takes ... rather than one named parameter because the kept code is often a declaration or
// definition. Its commas between braces or inside template arguments, as in std::pair<int, int>,
// are not shielded by parentheses and would split it into several arguments. __VA_ARGS__ gives the
// pieces back with their commas. The window file's body { return EngineOnly(this, st); } only has
// a comma inside parentheses, but a body such as { int a, b; } would need this form.
#define VANTOR_KEEP(...) __VA_ARGS__
// DROP takes and discards any arguments, commas included, so a dropped row leaves no tokens at
// all. When the passed code carries its own separator, such as a trailing comma or semicolon, that
// separator goes too. A generated table or class body therefore gets no empty entry from a dropped
// row.
#define VANTOR_DROP(...)
// An OWN row declares its handler in every build. PRINT declares Print. SIN declares MathFunction,
// which COS through SGN then reach as SHARED rows without declaring it again.
#define VANTOR_DECLARES_OWN VANTOR_KEEP
// Being shown first does not change whether a row declares its handler. INPUT, FILE_DIALOG,
// SHELL_OPEN, INKEY, CALL_EXTERNAL, MESSAGE_BOX and WAIT_UNTIL each declare theirs as OWN rows do.
#define VANTOR_DECLARES_OWN_SHOWN VANTOR_KEEP
// WINDOWED rows are declared as members in every build, the host build included. On the host,
// window_host.cpp then gives each of them a body that calls EngineOnly, so a name such as
// Vantor::WindowOpen exists there but raises E_SYNTAX when run.
#define VANTOR_DECLARES_WINDOWED VANTOR_KEEP
// WINDOWED_SHOWN rows declare their handler too: EVENT_WAIT, COLOR_DIALOG, DIALOG_RUN_MODAL,
// POPUP_MENU, PRINT_WINDOW, PRINT_DIALOG, DIALOG_SHOW and FONT_DIALOG.
#define VANTOR_DECLARES_WINDOWED_SHOWN VANTOR_KEEP
// A handler named by several rows must be declared once, so only its first, non-SHARED row
// declares it. SET_PEN_COLOR, SET_TEXT_BACK_COLOR and SET_DRAW_MODE reuse SetDrawState from row
// 26. DEFAULT reuses Case from row 42, and ENDTYPE and THEN reuse Nop from END_IF. Keeping them
// would declare the same member again. A SHARED row's handler has to be declared by an earlier row
// or by hand, as the catalogue's notes say of NotBuilt.
#define VANTOR_DECLARES_SHARED VANTOR_DROP
// An OWN row's handler is a real engine handler in every build. The host's failing definition must
// not be generated for it, or Print, For or OpenFile would be defined twice on the host and PRINT
// would no longer run there.
#define VANTOR_WINDOWED_OWN VANTOR_DROP
// An OWN_SHOWN row also runs on the host with its own handler. So INPUT, INKEY, SHELL_OPEN and
// MESSAGE_BOX get no EngineOnly body, even where the host's services they may rely on, such as the
// shell, message boxes or key state, answer false.
#define VANTOR_WINDOWED_OWN_SHOWN VANTOR_DROP
// Each WINDOWED row gets, on the host, a member body that calls EngineOnly. EngineOnly stores the
// opcode's name, which EngineOnlyStatement later gives back, and returns vm->Error(E_SYNTAX). For
// row 8 this defines Vantor::WindowOpen in that form.
#define VANTOR_WINDOWED_WINDOWED VANTOR_KEEP
// WINDOWED_SHOWN rows fail on the host in the same way. EVENT_WAIT or DIALOG_RUN_MODAL raise
// E_SYNTAX through EngineOnly before anything would be shown or waited for.
#define VANTOR_WINDOWED_WINDOWED_SHOWN VANTOR_KEEP
// A SHARED row produces no failing definition, because its declaring row already made one. Row 26
// alone defines SetDrawState through EngineOnly, and rows 30 to 32 fail through that same body. A
// second definition from row 30 would define Vantor::SetDrawState twice. Rows sharing an OWN
// handler, such as COS through SGN with MathFunction, keep the real one.
#define VANTOR_WINDOWED_SHARED VANTOR_DROP
// OWN rows such as PRINT, FOR, OPEN_FILE and MID run without what windows drew being put on the
// screen first.
#define VANTOR_SHOWN_OWN VANTOR_DROP
// OWN_SHOWN rows are the ones that wait for input or events, open a window of their own or call
// out of the program. INPUT, FILE_DIALOG, INKEY, CALL_EXTERNAL and WAIT_UNTIL are among them, so
// each gets the shown-first code.
#define VANTOR_SHOWN_OWN_SHOWN VANTOR_KEEP
// Needing the window system does not by itself make a row shown first. WINDOW_OPEN, DRAW_LINE,
// SET_CAPTION and the other WINDOWED rows run with no such step.
#define VANTOR_SHOWN_WINDOWED VANTOR_DROP
// WINDOWED_SHOWN rows get the shown-first code. They are the window statements that wait or open a
// window of their own, such as EVENT_WAIT, POPUP_MENU and the colour, font and print dialogs.
#define VANTOR_SHOWN_WINDOWED_SHOWN VANTOR_KEEP
// A SHARED row is never shown first, whatever its declaring row's kind. As the rows stand, no
// SHARED row shares a handler with a shown row: its handlers Case, SetDrawState, Label, Goto, Nop,
// MathFunction, GetPut, ListCommand, MemTransfer, MenuItemState, PathCommand and DrawShape are all
// declared by OWN or WINDOWED rows. So this drop changes no row's behaviour.
#define VANTOR_SHOWN_SHARED VANTOR_DROP

// Reserved opcodes: named OP_NOP, they run the no-op handler.
#define VANTOR_RESERVED_OPCODES(R) \
  R(35) \
  R(57) \
  R(67) \
  R(140) \
  R(156) \
  R(157) \
  R(158) \
  R(159) \
  R(160) \
  R(161) \
  R(162) \
  R(163) \
  R(164) \
  R(165) \
  R(166) \
  R(167) \
  R(169) \
  R(170) \
  R(172) \
  R(173) \
  R(174) \
  R(175) \
  R(176) \
  R(177) \
  R(179) \
  R(180) \
  R(181) \
  R(182) \
  R(183) \
  R(228) \
  R(229) \
  R(230) \
  R(231) \
  R(232) \
  R(233) \
  R(234) \
  R(235) \
  R(236) \
  R(237) \
  R(239) \
  R(247) \

// F(FAMILY, "title")   the reference's sections, in this order
#define VANTOR_SIGNATURE_FAMILIES(F) \
  F(PROGRAM, "Program, variables and output") \
  F(FLOW, "Decisions, loops and jumps") \
  F(ROUTINES, "Routines and libraries") \
  F(CONSOLE, "Console") \
  F(FILES, "Files and folders") \
  F(STRINGS, "Strings") \
  F(NUMBERS, "Numbers, date and time") \
  F(MEMORY, "Memory and dynamic variables") \
  F(SYSTEM, "System services") \
  F(WINDOWS, "Windows and dialogs") \
  F(DRAWING, "Drawing") \
  F(MENUS, "Menus") \
  F(CONTROLS, "Controls") \
  F(IMAGES, "Images") \
  F(PRINTING, "Printing and common dialogs")
