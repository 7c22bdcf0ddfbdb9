// Run-time error codes, written once: the number reported to the user, its name in the code,
// the few words that name it for a programmer, what it means and the mistakes that usually give
// it. The engine's explanations, the reference and the guide's table of errors are all made from
// this list.
//
// X(code, NAME, "words", "meaning", "usual causes")   NAME is used as E_NAME in the code.
#define VANTOR_ERRORS(X) \
  X(1, SYNTAX, "syntax", \
    "the line or one of its arguments is malformed: a wrong argument count, a missing bracket or " \
    "quote, a word that is no statement, variable or routine", \
    "a misspelt statement, variable or routine name; a missing comma, quote or bracket; a statement given too few or too many arguments") \
  X(2, OUT_OF_MEMORY, "out of memory", "memory for the program, a variable or an array could not be had", \
    "an array defined far larger than memory allows; a text grown without end in a loop") \
  X(7, OUT_OF_RANGE, "out of range", \
    "an index or number lies outside what is allowed, such as an array index at or past its dimension", \
    "an index equal to its dimension (indexes run from 0 to the dimension less 1); a negative index; a position past the end of a text or memory block") \
  X(8, DIVISION_BY_ZERO, "division by zero", "the right side of / or % is zero", \
    "a divisor that is zero because its variable was never set, or was read from empty input") \
  X(9, ALREADY_DEFINED, "already defined", "a variable of that name already exists where it is defined", \
    "a DEFINE that runs a second time for the same name, as inside a loop; two DEFINEs of one name") \
  X(10, UNDEFINED_NAME, "undefined name", \
    "a name is no variable here (not defined, freed, or a parameter the call left without argument)", \
    "a misspelt variable name; a variable used before its DEFINE ran or after FREE_VAR; a routine's parameter that the call left without an argument; a member name that the record's TYPE does not have") \
  X(11, ASSIGN_TYPE, "cannot assign", "the value cannot be stored into a target of that type", \
    "a text assigned to a number variable; a record assigned from a record of another TYPE") \
  X(12, LABEL_NOT_FOUND, "label not found", "the label or routine jumped to or called is not defined", \
    "a misspelt label in GOTO, GOSUB or a call; a handler name given to WINDOW_OPEN or DIALOG_CREATE that no label has") \
  X(13, INPUT_FAILED, "input failed", "no input line could be read from the console", \
    "INPUT when the standard input has ended, as when the program's input comes from an empty file") \
  X(14, TYPE_MISMATCH, "wrong kind of argument", \
    "an argument or variable has another type than the statement takes there", \
    "a STRING given where a number variable is filled; a WINDOW variable where a DIALOG is wanted; a record where a plain variable is wanted") \
  X(15, ON_OFF, "ON or OFF expected", "the argument must be \"ON\" or \"OFF\"", \
    "a word other than ON or OFF, or ON written in a variable's text") \
  X(16, EXPR_TOO_COMPLEX, "expression too complex", "the expression holds more operators than can be worked out", \
    "a very long expression: work it out in steps through variables") \
  X(17, IF_WITHOUT_END, "IF without END IF", "a block IF has no END IF", \
    "a block IF (without THEN, or with THEN at the end of its line) whose END IF is missing or misspelt") \
  X(18, UNBALANCED, "unbalanced parentheses", "the line's parentheses do not pair up", \
    "a \"(\" or \"[\" without its partner") \
  X(19, NOT_NUMERIC, "number expected", "a number was wanted and the argument is none", \
    "a text where a number is wanted, such as a STRING variable given to a drawing statement") \
  X(20, NOT_INTEGER, "INT expected", "an INT or UINT was wanted, such as a FOR counter", \
    "a DOUBLE, INT64, WORD or CHAR variable as a FOR counter") \
  X(21, BUILTIN_VARIABLE, "built-in variable", "a built-in variable cannot be freed", \
    "FREE_VAR of DECIMAL_PREC or another built-in variable") \
  X(22, DELETE_WINDOW_VARIABLE, "window variable", "a WINDOW or DIALOG variable with storage cannot be deleted", \
    "FREE_VAR of a WINDOW or DIALOG variable that still holds its window: close the window first") \
  X(24, UNDEFINED_CONSTANT, "undefined constant", "a constant named in an expression is not defined", \
    "@NAME of a constant that DEF_CONST never defined, or defined only after the line ran") \
  X(25, NULL_WINDOW, "no window", "the window or dialog argument holds no open window", \
    "a window closed earlier, or a WINDOW variable never opened, given to a drawing, control or window statement") \
  X(26, WINDOW_ALREADY_OPEN, "window already open", "the WINDOW or DIALOG variable already holds a window", \
    "WINDOW_OPEN or DIALOG_CREATE run again on a variable whose window is still open") \
  X(29, FILE_DIALOG_FAILED, "file dialog failed", "the file dialog ended with neither OK nor Cancel", \
    "a file dialog that the system could not show, such as with a malformed filter") \
  X(30, CONTROL_NOT_FOUND, "control not found", "no control has that id in the window or dialog", \
    "a control id that no CONTROL_ADD gave in that window or dialog; the window of one control given for another's") \
  X(31, WRONG_CONTROL_CLASS, "wrong kind of control", "the control with that id is not of the kind the statement works on", \
    "a list statement used on an edit, or a text statement on a scroll bar: check the control's letter in CONTROL_ADD") \
  X(32, EXPR_STACK_OVERFLOW, "expression too deep", "the expression holds more pending operands than can be worked out", \
    "deeply nested parentheses or a long chain of operators waiting for their right sides") \
  X(34, CONTROL_STACK_FULL, "too deeply nested", "calls and loops are nested deeper than the control stack holds", \
    "a routine that calls itself without end; GOSUB or calls nested without RETURN in a loop") \
  X(35, RETURN_WITHOUT_CALL, "RETURN without a call", "a RETURN ran where no routine was called", \
    "the main program running on into its routines: an END missing before the first routine's label") \
  X(36, SELECT_WITHOUT_END, "SELECT without END SELECT", "a SELECT has no END SELECT", \
    "a SELECT whose END SELECT is missing or misspelt") \
  X(37, CASE_OUTSIDE_SELECT, "CASE outside SELECT", "a CASE or CASE ELSE ran outside a SELECT", \
    "a CASE reached by GOTO, or after its SELECT's END SELECT") \
  X(38, ENDSELECT_WITHOUT_SELECT, "END SELECT without SELECT", "an END SELECT ran outside a SELECT", \
    "an END SELECT reached by GOTO, or one too many") \
  X(39, WHILE_WITHOUT_END, "WHILE without WEND", "a WHILE has no WEND", \
    "a WHILE whose WEND is missing or misspelt") \
  X(40, WEND_WITHOUT_WHILE, "WEND without WHILE", "a WEND ran outside a WHILE loop", \
    "a GOTO into a WHILE loop; a WEND one too many") \
  X(41, CONTROL_ID_ZERO, "control id 0", "a dialog control was given the id 0", \
    "a control given the id 0 in CONTROL_ADD: dialog controls are numbered from 1") \
  X(43, ELSE_WITHOUT_END, "ELSE without END IF", "the block IF of an ELSE has no END IF", \
    "a block IF with ELSE whose END IF is missing or misspelt") \
  X(44, ISTRING_NO_SIZE, "ISTRING without size", "an ISTRING was defined without its length in brackets", \
    "DEFINE s:ISTRING without its length, as in DEFINE s[20]:ISTRING") \
  X(45, ZERO_DIMENSION, "zero dimension", "an array was defined with a dimension of 0", \
    "DEFINE a[0] or a dimension from a variable that is 0") \
  X(46, NEGATIVE_SIZE, "negative size", "a length, count or position is negative, or not positive where it must be", \
    "a negative length given to LEFT, MID or a memory statement; a count worked out from an empty input") \
  X(47, TYPE_WITHOUT_END, "TYPE without END TYPE", "a TYPE has no END TYPE, or stands inside another TYPE", \
    "an END TYPE missing or misspelt; a TYPE written inside another TYPE") \
  X(49, UNTIL_WITHOUT_DO, "UNTIL without DO", "an UNTIL ran outside a DO loop", \
    "a GOTO into a DO loop; an UNTIL one too many") \
  X(50, DO_WITHOUT_UNTIL, "DO without UNTIL", "a DO has no UNTIL", \
    "a DO whose UNTIL is missing or misspelt") \
  X(51, ALREADY_DECLARED, "already declared", "the routine's parameters were declared before", \
    "a DECLARE of a routine run a second time, as inside a loop or a routine") \
  X(52, FILE_NOT_OPEN, "file not open", "the FILE or BFILE variable holds no open file", \
    "READ, WRITE or CLOSE_FILE of a file whose OPEN_FILE failed (IO_STATUS was not 0) or that was closed already") \
  X(53, LIBRARY_NOT_LOADED, "library not loaded", "the library of a declared routine cannot be loaded", \
    "a misspelt library name; a library of the wrong bitness (a 32-bit library for the 64-bit engine); a library that is not on the search path") \
  X(54, ENTRY_NOT_FOUND, "routine not in library", "the library holds no routine of the declared (or exported) name", \
    "a misspelt routine name; a Windows function's A or W ending left off (MessageBox for MessageBoxA)") \
  X(55, UNDEFINED_TYPE, "undefined type", "a type name is neither a built-in type nor a TYPE of the program", \
    "a misspelt type name; a record variable defined before its TYPE's lines ran") \
  X(56, ARG_COUNT, "wrong number of arguments", "the statement or routine was given too few or too many arguments", \
    "a comma too many or too few; a routine called with other arguments than its DECLARE gives") \
  X(57, BAD_ARG_KIND, "argument cannot be passed", \
    "the argument cannot be passed or filled this way: a value where a variable is needed, or a type a library routine cannot take", \
    "a number or expression given where the statement fills a variable (READ, INPUT, a library routine's pointer parameter); a record or array passed to a library routine that cannot take it") \
  X(58, READ_ONLY, "read-only", "the variable is a constant and cannot be assigned", \
    "an assignment to a name defined by CONST") \
  X(60, NOT_A_BITMAP, "not a bitmap", "the handle given is no bitmap", \
    "a window or icon handle given where a bitmap handle is wanted") \
  X(61, NULL_BITMAP, "no bitmap", "the bitmap handle given is 0", \
    "the bitmap of a load that failed (0) given to an image statement") \
  X(62, BAD_PARAM_TYPE, "parameter type cannot be bound", "a routine parameter is of a type no argument can be bound to (CHAR and the like)", \
    "a routine parameter declared CHAR, or of another type no argument can be bound to") \
  X(65, INDEX_PAST_END, "past the end of the array", "the values assigned reach past the end of the array", \
    "several values assigned from an element near the end, as a[8] = 1, 2, 3 in an array of 10") \
  X(66, NO_BROWSER, "no browser", "the window holds no web browser", \
    "a browser statement on a window opened without the browser flag (WF_BROWSER)") \
  X(68, DUPLICATE_CONTROL_ID, "control id taken", "the dialog already holds a control with that id", \
    "two controls of one dialog given the same id")
