// Run-time error codes, written once: the number reported to the user, its name in the code,
// the few words that name it for a programmer and what it means. The engine's explanations,
// the reference and the guide's table of errors are all made from this list.
//
// X(code, NAME, "words", "meaning")   NAME is used as E_NAME in the code.
#define VANTOR_ERRORS(X) \
  X(1, SYNTAX, "syntax", \
    "the line or one of its arguments is malformed: a wrong argument count, a missing bracket or " \
    "quote, a word that is no statement, variable or routine") \
  X(2, OUT_OF_MEMORY, "out of memory", "memory for the program, a variable or an array could not be had") \
  X(7, OUT_OF_RANGE, "out of range", \
    "an index or number lies outside what is allowed, such as an array index at or past its dimension") \
  X(8, DIVISION_BY_ZERO, "division by zero", "the right side of / or % is zero") \
  X(9, ALREADY_DEFINED, "already defined", "a variable of that name already exists where it is defined") \
  X(10, UNDEFINED_NAME, "undefined name", \
    "a name is no variable here (not defined, freed, or a parameter the call left without argument)") \
  X(11, ASSIGN_TYPE, "cannot assign", "the value cannot be stored into a target of that type") \
  X(12, LABEL_NOT_FOUND, "label not found", "the label or routine jumped to or called is not defined") \
  X(13, INPUT_FAILED, "input failed", "no input line could be read from the console") \
  X(14, TYPE_MISMATCH, "wrong kind of argument", \
    "an argument or variable has another type than the statement takes there") \
  X(15, ON_OFF, "ON or OFF expected", "the argument must be \"ON\" or \"OFF\"") \
  X(16, EXPR_TOO_COMPLEX, "expression too complex", "the expression holds more operators than can be worked out") \
  X(17, IF_WITHOUT_END, "IF without END IF", "a block IF has no END IF") \
  X(18, UNBALANCED, "unbalanced parentheses", "the line's parentheses do not pair up") \
  X(19, NOT_NUMERIC, "number expected", "a number was wanted and the argument is none") \
  X(20, NOT_INTEGER, "INT expected", "an INT or UINT was wanted, such as a FOR counter") \
  X(21, BUILTIN_VARIABLE, "built-in variable", "a built-in variable cannot be freed") \
  X(22, DELETE_WINDOW_VARIABLE, "window variable", "a WINDOW or DIALOG variable with storage cannot be deleted") \
  X(24, UNDEFINED_CONSTANT, "undefined constant", "a constant named in an expression is not defined") \
  X(25, NULL_WINDOW, "no window", "the window or dialog argument holds no open window") \
  X(26, WINDOW_ALREADY_OPEN, "window already open", "the WINDOW or DIALOG variable already holds a window") \
  X(29, FILE_DIALOG_FAILED, "file dialog failed", "the file dialog ended with neither OK nor Cancel") \
  X(30, CONTROL_NOT_FOUND, "control not found", "no control has that id in the window or dialog") \
  X(31, WRONG_CONTROL_CLASS, "wrong kind of control", "the control with that id is not of the kind the statement works on") \
  X(32, EXPR_STACK_OVERFLOW, "expression too deep", "the expression holds more pending operands than can be worked out") \
  X(34, CONTROL_STACK_FULL, "too deeply nested", "calls and loops are nested deeper than the control stack holds") \
  X(35, RETURN_WITHOUT_CALL, "RETURN without a call", "a RETURN ran where no routine was called") \
  X(36, SELECT_WITHOUT_END, "SELECT without END SELECT", "a SELECT has no END SELECT") \
  X(37, CASE_OUTSIDE_SELECT, "CASE outside SELECT", "a CASE or CASE ELSE ran outside a SELECT") \
  X(38, ENDSELECT_WITHOUT_SELECT, "END SELECT without SELECT", "an END SELECT ran outside a SELECT") \
  X(39, WHILE_WITHOUT_END, "WHILE without WEND", "a WHILE has no WEND") \
  X(40, WEND_WITHOUT_WHILE, "WEND without WHILE", "a WEND ran outside a WHILE loop") \
  X(41, CONTROL_ID_ZERO, "control id 0", "a dialog control was given the id 0") \
  X(43, ELSE_WITHOUT_END, "ELSE without END IF", "the block IF of an ELSE has no END IF") \
  X(44, ISTRING_NO_SIZE, "ISTRING without size", "an ISTRING was defined without its length in brackets") \
  X(45, ZERO_DIMENSION, "zero dimension", "an array was defined with a dimension of 0") \
  X(46, NEGATIVE_SIZE, "negative size", "a length, count or position is negative, or not positive where it must be") \
  X(47, TYPE_WITHOUT_END, "TYPE without END TYPE", "a TYPE has no END TYPE, or stands inside another TYPE") \
  X(49, UNTIL_WITHOUT_DO, "UNTIL without DO", "an UNTIL ran outside a DO loop") \
  X(50, DO_WITHOUT_UNTIL, "DO without UNTIL", "a DO has no UNTIL") \
  X(51, ALREADY_DECLARED, "already declared", "the routine's parameters were declared before") \
  X(52, FILE_NOT_OPEN, "file not open", "the FILE or BFILE variable holds no open file") \
  X(53, LIBRARY_NOT_LOADED, "library not loaded", "the library of a declared routine cannot be loaded") \
  X(54, ENTRY_NOT_FOUND, "routine not in library", "the library holds no routine of the declared (or exported) name") \
  X(55, UNDEFINED_TYPE, "undefined type", "a type name is neither a built-in type nor a TYPE of the program") \
  X(56, ARG_COUNT, "wrong number of arguments", "the statement or routine was given too few or too many arguments") \
  X(57, BAD_ARG_KIND, "argument cannot be passed", \
    "the argument cannot be passed or filled this way: a value where a variable is needed, or a type a library routine cannot take") \
  X(58, READ_ONLY, "read-only", "the variable is a constant and cannot be assigned") \
  X(60, NOT_A_BITMAP, "not a bitmap", "the handle given is no bitmap") \
  X(61, NULL_BITMAP, "no bitmap", "the bitmap handle given is 0") \
  X(62, BAD_PARAM_TYPE, "parameter type cannot be bound", "a routine parameter is of a type no argument can be bound to (CHAR and the like)") \
  X(65, INDEX_PAST_END, "past the end of the array", "the values assigned reach past the end of the array") \
  X(66, NO_BROWSER, "no browser", "the window holds no web browser") \
  X(68, DUPLICATE_CONTROL_ID, "control id taken", "the dialog already holds a control with that id")
