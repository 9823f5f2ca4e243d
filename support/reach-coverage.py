#!/usr/bin/env python3
# The line coverage a fuzz target's run reached of the readers it names, from the profiles in FOLDER (its
# native run-*.profraw and the script runtime's managed-*.xml). A reader is a source (every line of the file)
# or SOURCE:FUNCTION, the lines of the functions of that qualified name in that source (every overload and
# template instance; "Type::Transfer<StreamReadTransfer>" one instance only). Paths are from the source root.
# Prints a row per reader (lines, missed, cover), then "TOTAL percent".
# Usage: reach-coverage.py BINARY FOLDER READER...
import glob, json, os, subprocess, sys

binary, folder, readers = sys.argv[1], sys.argv[2], sys.argv[3:]
here = os.path.dirname(os.path.abspath(__file__))


def same_file(path, source):
    path = os.path.normpath(path)
    return path == source or path.endswith("/" + source)


def split(reader):
    source, _, function = reader.partition(":")
    return source, function


def qualified(demangled):
    """The name before the parameter list, without a return type or an anonymous namespace."""
    demangled = demangled.replace("(anonymous namespace)::", "")
    depth, cut = 0, 0
    for i, c in enumerate(demangled):
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif depth == 0 and c == "(":
            return demangled[cut:i]
        elif depth == 0 and c == " ":
            # A template instance's demangled name starts with its return type.
            cut = i + 1
    return demangled[cut:]


def without_arguments(name):
    out, depth = "", 0
    for c in name:
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif depth == 0:
            out += c
    return out


def function_lines(functions, source):
    """Line -> reached, for the lines the functions' regions map in the source (as llvm-cov counts a line:
    the largest count of the regions starting on it, else the count of the innermost region around it; a
    line where a skipped region starts is not mapped)."""
    lines = {}
    for f in functions:
        regions = [r for r in f["regions"] if r[7] in (0, 1, 2, 3) and same_file(f["filenames"][r[5]], source)]
        if not regions:
            continue
        first, last = min(r[0] for r in regions), max(r[2] for r in regions)
        for line in range(first, last + 1):
            starting = [r for r in regions if r[0] == line]
            if any(r[7] == 2 for r in starting if r[1] == min(s[1] for s in starting)):
                continue
            counted = [r[4] for r in starting if r[7] in (0, 1)]
            if counted:
                count = max(counted)
            else:
                around = [r for r in regions if (r[0], r[1]) < (line, 0) and r[2] >= line]
                if not around:
                    continue
                inner = max(around, key=lambda r: ((r[0], r[1]), (-r[2], -r[3])))
                if inner[7] == 2:
                    continue
                count = inner[4]
            lines[line] = lines.get(line, False) or count > 0
    return lines


native = [r for r in readers if not split(r)[0].endswith(".cs")]
managed = [r for r in readers if split(r)[0].endswith(".cs")]
rows = []
profraw = glob.glob(os.path.join(folder, "run-*.profraw"))
if native and profraw:
    merged = os.path.join(folder, "reach.profdata")
    subprocess.run(["llvm-profdata-14", "merge", "-sparse", *profraw, "-o", merged], check=True)
    data = json.loads(subprocess.run(["llvm-cov-14", "export", binary, "-instr-profile=" + merged],
                                     stdout=subprocess.PIPE, check=True).stdout)["data"][0]
    names = [f["name"].split(":", 1)[-1] if f["name"].count(":") == 1 else f["name"] for f in data["functions"]]
    demangled = subprocess.run(["llvm-cxxfilt-14"], input="\n".join(names), stdout=subprocess.PIPE, text=True,
                               check=True).stdout.splitlines()
    for reader in native:
        source, function = split(reader)
        if not function:
            files = [f for f in data["files"] if same_file(f["filename"], source)]
            if files:
                summary = files[0]["summary"]["lines"]
                rows.append((reader, summary["count"], summary["count"] - summary["covered"]))
            continue
        chosen = [f for f, name in zip(data["functions"], demangled)
                  if function in (qualified(name), without_arguments(qualified(name))) and
                  any(same_file(path, source) for path in f["filenames"])]
        lines = function_lines(chosen, source)
        if lines:
            rows.append((reader, len(lines), sum(1 for reached in lines.values() if not reached)))
if managed:
    out = subprocess.run([os.path.join(here, "managed-coverage.py"), folder, *managed], stdout=subprocess.PIPE,
                         text=True, check=True).stdout
    for row in out.splitlines():
        cols = row.split()
        rows.append((cols[0], int(cols[7]), int(cols[8])))
# A named function the run does not have is a mistake in its name; a source may map no lines.
found = {r[0] for r in rows}
unknown = [r for r in readers if split(r)[1] and r not in found]
for reader in unknown:
    print(f"{reader}: no such function in the run's coverage")
total = sum(r[1] for r in rows)
missed = sum(r[2] for r in rows)
for reader, count, miss in rows:
    print(f"{reader} {count} {miss} {100.0 * (count - miss) / count:.2f}%")
print(f"TOTAL {100.0 * (total - missed) / total:.2f}" if total and not unknown else "TOTAL ?")
