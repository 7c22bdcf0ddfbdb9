#!/usr/bin/env bash
# scripts/run as a user runs it: Ctrl+C (SIGINT to the script) on a window program waiting for
# events lets its close handler save its file and gives the program's own status; the example
# with its picture resource saves a screenshot; PROGRAM_FOLDER() is the source's folder; a clean
# run prints nothing but the program's output; a run-time error is explained on standard error.
# usage: run_script_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
run="$source_dir/scripts/run"
work=$(mktemp -d /tmp/vantor-run-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "run_script_test: $*" >&2
  failures=$((failures + 1))
}
# Waits for a file, 120 s at most.
wait_for() {
  local tries=0
  while [ ! -e "$1" ] && [ $tries -lt 1200 ]; do sleep 0.1; tries=$((tries + 1)); done
  [ -e "$1" ]
}

# Ctrl+C: the window is asked to close, the handler saves, the program ends by itself.
mkdir "$work/close"
cat >"$work/close/close.vtb" <<'PROGRAM'
DEFINE win:WINDOW
DEFINE closed, status:INT
DEFINE f:FILE
WINDOW_OPEN win,100,100,300,200,0,0,"Closing",OnWindow
status = OPEN_FILE(f, PROGRAM_FOLDER() + "waiting.txt", "W")
CLOSE_FILE f
WAIT_UNTIL closed
PRINT "ended"
END
OnWindow:
  IF EV_MESSAGE = EVT_CLOSE_REQUEST
    status = OPEN_FILE(f, PROGRAM_FOLDER() + "saved.txt", "W")
    WRITE f, "saved"
    CLOSE_FILE f
    WINDOW_CLOSE win
    closed = 1
  END IF
RETURN
PROGRAM
# job control, so that the script in the background takes SIGINT as from a terminal
set -m
env -u DISPLAY "$run" "$work/close/close.vtb" >"$work/close/out.txt" 2>"$work/close/err.txt" &
runner=$!
set +m
if wait_for "$work/close/waiting.txt"; then kill -INT "$runner"; else kill -TERM "$runner"; fi
status=0
wait "$runner" || status=$?
[ $status -eq 0 ] || fail "Ctrl+C: status $status"
[ -f "$work/close/saved.txt" ] || fail "Ctrl+C: the close handler saved nothing"
[ "$(tr -d '\r' <"$work/close/out.txt")" = "ended" ] || fail "Ctrl+C: the program did not end by itself"
if grep -v '^run: ' "$work/close/err.txt" >/dev/null; then fail "Ctrl+C: noise on standard error"; fi
grep -q "^run: Ctrl+C: the program's windows are asked to close" "$work/close/err.txt" ||
  fail "Ctrl+C: no word of it on standard error"
[ $failures -eq 0 ] || cat "$work/close/out.txt" "$work/close/err.txt" >&2

# The example with its picture resource, as its comment builds it, through --res.
mkdir "$work/picture"
cp "$source_dir/examples/picture.vtb" "$work/picture/"
status=0
env -u DISPLAY "$run" --res RTIMAGE PHOTO "$source_dir/examples/picture.jpg" \
  --screenshot "$work/picture/shot.png" "$work/picture/picture.vtb" >/dev/null 2>"$work/picture/err.txt" ||
  status=$?
[ $status -eq 0 ] || { fail "picture: status $status"; cat "$work/picture/err.txt" >&2; }
[ "$(head -c 8 "$work/picture/shot.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "picture: no PNG saved"

# PROGRAM_FOLDER() is where the source is, as Wine sees it; standard error stays empty.
mkdir "$work/folder"
printf 'PRINT PROGRAM_FOLDER()\r\n' >"$work/folder/folder.vtb"
status=0
"$run" "$work/folder/folder.vtb" >"$work/folder/out.txt" 2>"$work/folder/err.txt" || status=$?
expected="Z:${work//\//\\}\\folder\\"
[ $status -eq 0 ] || fail "folder: status $status"
[ "$(tr -d '\r' <"$work/folder/out.txt")" = "$expected" ] ||
  fail "folder: printed $(cat "$work/folder/out.txt"), not $expected"
[ ! -s "$work/folder/err.txt" ] || { fail "folder: standard error not empty:"; cat "$work/folder/err.txt" >&2; }

# A run-time error: after its box, where and why the program stopped, from the compiler's table.
mkdir "$work/errors"
explained=0
while IFS='|' read -r program explanation; do
  printf '%b' "$program" >"$work/errors/prog.vtb"
  status=0
  env -u DISPLAY "$run" "$work/errors/prog.vtb" >/dev/null 2>"$work/errors/err.txt" || status=$?
  [ $status -eq 1 ] || fail "error: status $status for $explanation"
  if grep -qxF "$work/errors/prog.vtb:$explanation" <(tr -d '\r' <"$work/errors/err.txt"); then
    explained=$((explained + 1))
  else
    fail "error: no explanation $explanation:"
    cat "$work/errors/err.txt" >&2
  fi
done <<'CASES'
DEFINE f:FILE\nDEFINE n:INT\nOPEN_FILE f, n, "R"\n|3: error 14, wrong kind of argument: OPEN_FILE f, n, "R"
DEFINE a[3]:INT\n' caf\xc3\xa9\n  a[3] = 1\n|3: error 7, out of range: a[3] = 1
x = 1 / 0\n|1: error 8, division by zero: x = 1 / 0
CASES

[ $failures -eq 0 ] || exit 1
echo "run_script_test: $explained errors explained; Ctrl+C saved and ended with status 0; picture saved; PROGRAM_FOLDER() $expected"
