#!/usr/bin/env bash
# A program run where no printer was ever installed: a Wine prefix of its own, made while the
# print server cannot be reached (so Wine lists no printer in it). The default printer is "",
# opening a printer gives 0, PRINT_WINDOW and PRINT_DIALOG show the system's "install a printer"
# box and give nothing, and the program runs to its end. Stops the prefix's server it started.
# usage: no_printer_test.sh BUILD_DIR (the win64 build, with vantor.exe, vantorc.exe, vantor-run.exe)
set -u
build=$(cd "$1" && pwd)
WINE=/usr/lib/wine/wine64
prefix=$(mktemp -d /tmp/vantor-no-printer.XXXXXX)
# Wine finds a prefix's server by the folder's device and inode. A folder made after another
# was removed may get its inode while that folder's server is still going down; our new prefix
# would then reach that server of a prefix that is gone ("could not load kernel32.dll"). So a
# server goes before its folder does, and any server of our folder's inode is ended first.
end_server() {
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  WINEPREFIX=$prefix wineserver -w 2>/dev/null
}
stop() {
  end_server
  rm -rf "$prefix"
}
trap stop EXIT
end_server
export WINEPREFIX=$prefix WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
export CUPS_SERVER=/nonexistent/cups.sock
[ -n "${DISPLAY:-}" ] || { echo "no_printer_test: needs the test run's display" >&2; exit 1; }

timeout 120 "$WINE" wineboot -i >/dev/null 2>&1
[ -d "$prefix/drive_c/windows/system32" ] || { echo "no_printer_test: the Wine prefix was not made" >&2; exit 1; }
"$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
cat >"$prefix/none.vtb" <<'PROGRAM'
DEFINE w:WINDOW
DEFINE p, from, upto, copies, collate:INT
WINDOW_OPEN w,0,0,300,200,0,0,"Nothing to print",Ev
PRINT "[", GET_DEFAULT_PRINTER(), "]"
p = OPEN_PRINTER("PDF","nothing","RAW")
PRINT p
WRITE_PRINTER p,"lost"
CLOSE_PRINTER p
PRINT_WINDOW w
PRINT "[", PRINT_DIALOG(w,from,upto,copies,collate), "]"
END
Ev:
RETURN 0
PROGRAM
win() { printf 'Z:%s' "${1//\//\\}"; }
timeout 60 "$WINE" "$build/vantorc.exe" build "$(win "$prefix/none.vtb")" -o "$(win "$prefix/none.exe")" \
  --engine "$(win "$build/vantor.exe")" || { echo "no_printer_test: compiling failed" >&2; exit 1; }
# vantor-run prints every message box on standard error ("[caption] text") and answers it
timeout 60 "$WINE" "$build/vantor-run.exe" "$(win "$prefix/none.exe")" >"$prefix/out.txt" 2>"$prefix/err.txt"
status=$?
expected=$'[]\n0 \n[]'
output=$(tr -d '\r' <"$prefix/out.txt")
# The system ends its print dialog from the dialog's first message, after the box, but shows it
# for a moment before it goes: vantor-run may catch it too, so the boxes are told by their text.
boxes=$(grep -c '^\[Print\] .*install a printer' "$prefix/err.txt")
if [ $status -ne 0 ] || [ "$output" != "$expected" ] || [ "$boxes" -ne 2 ]; then
  echo "no_printer_test: status $status, output:" >&2
  cat "$prefix/out.txt" "$prefix/err.txt" >&2
  exit 1
fi
echo "no_printer_test: no printer: \"\", 0, two boxes of the system, the program ran to its end"
