"""Counts the Windows calls that a program of bench/windows makes per statement of each row.

Reads a Wine relay trace of the program run with WINDOW_CALLS_SCALE (the rows are marked by
calls of lstrlenA on their names) and prints, for each row given, the calls that the program
itself made (those returning into its executable, the C library's left out), divided by the row's
statement count."""
import collections, re, sys

CALL = re.compile(r'^[0-9a-f]+:Call ([\w.]+)\((.*)\) ret=([0-9a-f]+)$')
MARK = re.compile(r'"(\w+)"')


def row_calls(trace, counts):
    """row -> Counter of function -> calls per statement"""
    rows, current, calls = {}, None, collections.Counter()
    with open(trace, encoding='latin-1') as f:
        for line in f:
            m = CALL.match(line.rstrip('\n'))
            if not m:
                continue
            ret = int(m.group(3), 16)
            if not 0x140000000 <= ret < 0x150000000:
                continue  # made inside Windows itself
            name = m.group(1).lower()
            if name.startswith(('msvcrt.', 'ucrtbase.')):
                continue  # the C library, not a Windows call
            if name == 'kernel32.lstrlena':
                mark = MARK.search(m.group(2))
                if mark and mark.group(1) in counts:
                    if current == mark.group(1):
                        rows[current], current = calls, None
                    else:
                        current, calls = mark.group(1), collections.Counter()
                    continue
            if current is not None:
                calls[name] += 1
    return {row: {f: n / counts[row] for f, n in c.items()} for row, c in rows.items()}


def counts_of(output):
    result = {}
    with open(output, encoding='latin-1') as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3:
                result[parts[0]] = int(parts[1])
    return result


def main():
    ours_trace, ours_out, c_trace, c_out, *wanted = sys.argv[1:]
    ours = row_calls(ours_trace, counts_of(ours_out))
    theirs = row_calls(c_trace, counts_of(c_out))
    for row in wanted or ours:
        a, b = ours.get(row, {}), theirs.get(row, {})
        print(f"{row}: Windows calls per statement, Vantor {sum(a.values()):.1f}, C {sum(b.values()):.1f}")
        for f in sorted(set(a) | set(b), key=lambda f: -a.get(f, 0)):
            print(f"  {f:<34}{a.get(f, 0):8.2f}{b.get(f, 0):8.2f}")


main()
