// The opcode catalogue: every statement's number, its name and its handler, written once.
// The numbers are fixed by program images and must never change. A statement whose handler
// is NotBuilt fails with E_SYNTAX until its subsystem lands, so no program runs past it.
//
// X(number, NAME, Handler)   NAME becomes OP_NAME and the compiler's keyword.
#define VANTOR_OPCODES(X) \
  X(0, PRINT, Print) \
  X(1, INPUT, Input) \
  X(2, FOR, For) \
  X(3, NEXT, Next) \
  X(4, WHILE, While) \
  X(5, WEND, Wend) \
  X(6, IF, If) \
  X(7, END_IF, Nop) \
  X(8, WINDOW_OPEN, WindowOpen) \
  X(9, GET_BUTTON_STATE, GetButtonState) \
  X(10, CONTROL_ADD, ControlAdd) \
  X(11, MENU_BAR, MenuBar) \
  X(12, EVENT_WAIT, EventWait) \
  X(13, GOTO, Goto) \
  X(14, OPEN_FILE, OpenFile) \
  X(15, CLOSE_FILE, CloseFile) \
  X(16, READ, Read) \
  X(17, WRITE, Write) \
  X(18, WINDOW_CLOSE, WindowClose) \
  X(19, GET_BITMAP_SIZE, GetBitmapSize) \
  X(20, ASSIGN, Assign) \
  X(21, DEFINE, Define) \
  X(22, END, End) \
  X(23, LABEL, Label) \
  X(24, FILE_DIALOG, FileDialog) \
  X(25, FREE_VAR, FreeVar) \
  X(26, SET_BACK_MODE, SetDrawState) \
  X(27, LOCATE, Locate) \
  X(28, DRAW_MOVE_TO, DrawMoveTo) \
  X(29, SET_OUTPUT_WINDOW, SetOutputWindow) \
  X(30, SET_PEN_COLOR, SetDrawState) \
  X(31, SET_TEXT_BACK_COLOR, SetDrawState) \
  X(32, SET_DRAW_MODE, SetDrawState) \
  X(33, SET_FONT, SetFont) \
  X(34, GET_CONTROL_TEXT, GetControlText) \
  X(36, SHELL_OPEN, ShellOpen) \
  X(37, SET_PRECISION, SetPrecision) \
  X(38, FLOOD_FILL, FloodFillArea) \
  X(39, INKEY, Inkey) \
  X(40, SET_CONTROL_TEXT, SetControlText) \
  X(41, SELECT, Select) \
  X(42, CASE, Case) \
  X(43, END_SELECT, EndSelect) \
  X(44, CALL, Call) \
  X(45, RETURN, Return) \
  X(46, DRAW_LINE, DrawLine) \
  X(47, DRAW_PIXEL, DrawPixel) \
  X(48, DRAW_RECT, DrawShape) \
  X(49, DRAW_CIRCLE, DrawShape) \
  X(50, DRAW_ELLIPSE, DrawShape) \
  X(51, COLOR_DIALOG, ColorDialog) \
  X(52, DEFAULT, Case) \
  X(53, HEX, Hex) \
  X(54, SET_BUTTON_STATE, SetButtonState) \
  X(55, ELSE, Else) \
  X(56, SUB, Label) \
  X(58, TIMER_START, TimerStart) \
  X(59, TIMER_STOP, TimerStop) \
  X(60, MENU_INSERT, MenuInsert) \
  X(61, MID, Mid) \
  X(62, LEFT, Left) \
  X(63, RIGHT, Right) \
  X(64, CONCAT, Concat) \
  X(65, LEN, Len) \
  X(66, JUMP, Goto) \
  X(68, ASC, Asc) \
  X(69, CHR, Chr) \
  X(70, DATE, Date) \
  X(71, TIME, Time) \
  X(72, TIMER, Timer) \
  X(73, VAL, Val) \
  X(74, TYPE, Type) \
  X(75, ENDTYPE, Nop) \
  X(76, OPEN_CONSOLE, OpenConsole) \
  X(77, CLOSE_CONSOLE, CloseConsole) \
  X(78, DO, Do) \
  X(79, UNTIL, Until) \
  X(80, STR, Str) \
  X(81, STRING, String) \
  X(82, SPACE, Space) \
  X(83, DECLARE, Declare) \
  X(84, LTRIM, LTrim) \
  X(85, RTRIM, RTrim) \
  X(86, CLS, Cls) \
  X(87, INSTR, InStr) \
  X(88, COLOR, Color) \
  X(89, MAKE_RGB, MakeRgb) \
  X(90, SET_CAPTION, SetCaption) \
  X(91, GET_CAPTION, GetCaption) \
  X(92, SET_WINDOW_RECT, SetWindowRect) \
  X(93, GET_WINDOW_RECT, GetWindowRect) \
  X(94, GET_CLIENT_RECT, GetClientRect) \
  X(95, SIN, MathFunction) \
  X(96, COS, MathFunction) \
  X(97, TAN, MathFunction) \
  X(98, ASIN, MathFunction) \
  X(99, ACOS, MathFunction) \
  X(100, ATAN, MathFunction) \
  X(101, ABS, MathFunction) \
  X(102, CEIL, MathFunction) \
  X(103, FLOOR, MathFunction) \
  X(104, SQRT, MathFunction) \
  X(105, EXP, MathFunction) \
  X(106, RND, MathFunction) \
  X(107, INT, MathFunction) \
  X(108, SINH, MathFunction) \
  X(109, COSH, MathFunction) \
  X(110, TANH, MathFunction) \
  X(111, LOG, MathFunction) \
  X(112, LOG10, MathFunction) \
  X(113, SGN, MathFunction) \
  X(114, SHOW_WINDOW, ShowWindowCommand) \
  X(115, GET_SCREEN_SIZE, GetScreenSize) \
  X(116, EOF, Eof) \
  X(117, SEEK, Seek) \
  X(118, GET, GetPut) \
  X(119, PUT, GetPut) \
  X(120, CALL_EXTERNAL, CallExternal) \
  X(121, UCASE, UCase) \
  X(122, LCASE, LCase) \
  X(123, CONST, Const) \
  X(124, SET_SCROLL_POS, SetScrollPosition) \
  X(125, GET_SCROLL_POS, GetScrollPosition) \
  X(126, SET_SCROLL_RANGE, SetScrollLimits) \
  X(127, GET_SCROLL_RANGE, GetScrollLimits) \
  X(128, DIALOG_CREATE, DialogCreate) \
  X(129, DIALOG_RUN_MODAL, DialogRunModal) \
  X(130, WINDOW_CENTER, WindowCenter) \
  X(131, DIALOG_CLOSE, DialogClose) \
  X(132, ADD_LIST_STRING, ListCommand) \
  X(133, INSERT_LIST_STRING, ListCommand) \
  X(134, GET_LIST_STRING, ListCommand) \
  X(135, DELETE_LIST_STRING, ListCommand) \
  X(136, GET_LIST_COUNT, ListCommand) \
  X(137, IS_LIST_SELECTED, ListCommand) \
  X(138, GET_LIST_SELECTION, ListCommand) \
  X(139, SET_LIST_SELECTION, ListCommand) \
  X(141, SET_LINE_STYLE, SetLineStyle) \
  X(142, ALLOC_MEM, AllocMem) \
  X(143, FREE_MEM, FreeMem) \
  X(144, MEM_READ, MemTransfer) \
  X(145, MEM_WRITE, MemTransfer) \
  X(146, GET_DRAWING_DC, GetDrawingDc) \
  X(147, RELEASE_DRAWING_DC, ReleaseDrawingDc) \
  X(148, LOAD_IMAGE, LoadImageCommand) \
  X(149, SHOW_IMAGE, ShowImage) \
  X(150, DELETE_IMAGE, DeleteImage) \
  X(151, SET_CURSOR, SetCursorShape) \
  X(152, SET_WINDOW_ICON, SetWindowIcon) \
  X(153, PLAY_SOUND, Sound) \
  X(154, NOT, Not) \
  X(155, DEF_CONST, DefConst) \
  X(168, MESSAGE_BOX, ShowMessageBox) \
  X(171, PROGRAM_FOLDER, ProgramFolder) \
  X(178, KEY_STATE, KeyState) \
  X(184, ENABLE_MENU_ITEM, MenuItemState) \
  X(185, CHECK_MENU_ITEM, MenuItemState) \
  X(186, ENABLE_CONTROL, EnableControl) \
  X(187, WAIT_UNTIL, WaitUntil) \
  X(188, SET_CONTROL_COLOR, SetControlColor) \
  X(189, POPUP_MENU, PopupMenu) \
  X(190, PRINT_WINDOW, PrintWindowCommand) \
  X(191, GET_DEFAULT_PRINTER, DefaultPrinter) \
  X(192, OPEN_PRINTER, OpenPrinterCommand) \
  X(193, CLOSE_PRINTER, ClosePrinterCommand) \
  X(194, NEW_PRINTER_PAGE, NewPrinterPage) \
  X(195, WRITE_PRINTER, WritePrinterCommand) \
  X(196, PRINT_DIALOG, PrintDialog) \
  X(197, SET_LIST_COLUMN_WIDTH, ListCommand) \
  X(198, CONTROL_EXISTS, ControlExists) \
  X(199, COPY_FILE, FileCopy) \
  X(200, DELETE_FILE, PathCommand) \
  X(201, MAKE_DIR, PathCommand) \
  X(202, REMOVE_DIR, PathCommand) \
  X(203, FREE_LIBRARY, FreeLibrary) \
  X(204, REPLACE, Replace) \
  X(205, FIND_OPEN, FindOpen) \
  X(206, FIND_NEXT, FindNext) \
  X(207, FIND_CLOSE, FindClose) \
  X(208, BROWSER_COMMAND, BrowserCommand) \
  X(209, DIALOG_SHOW, DialogShow) \
  X(210, SET_FOCUS, SetKeyboardFocus) \
  X(211, GET_TEXT_SIZE, GetTextSize) \
  X(212, FONT_DIALOG, FontDialog) \
  X(213, TYPE_OF, TypeOf) \
  X(214, IS_ARRAY, IsArray) \
  X(215, USING, Using) \
  X(216, NEW, New) \
  X(217, DELETE, Delete) \
  X(218, THEN, Nop) \
  X(219, GET_PIXEL, GetPixel) \
  X(220, SET_LIST_EXTENT, ListCommand) \
  X(221, SEND_MESSAGE, SendControlMessage) \
  X(222, CONTROL_COMMAND, ControlCommand) \
  X(223, ZERO, Zero) \
  X(224, ENABLE_MENU_POPUP, MenuItemState) \
  X(225, SET_WINDOW_COLOR, SetWindowColor) \
  X(226, APPEND_MENU_ITEM, AppendMenuItem) \
  X(227, REMOVE_MENU_ITEM, RemoveMenuItem) \
  X(238, SET_DIALOG_KEYS, SetDialogKeys) \
  X(240, LOAD_RESOURCE, LoadResource) \
  X(241, MENU_LOAD, MenuLoad) \
  X(242, CREATE_TOOLBAR, CreateToolbar) \
  X(243, AUTO_DEFINE, AutoDefine) \
  X(244, SET_WINDOW_DATA, SetWindowData) \
  X(245, GET_WINDOW_DATA, GetWindowData) \
  X(246, GET_PEN_POSITION, GetPenPosition) \
  X(248, GET_CARET_POSITION, GetCaretPosition) \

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

