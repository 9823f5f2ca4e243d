#!/usr/bin/env python3
# Line coverage of C# sources from the script runtime's coverage profiler (the managed-*.xml files a fuzz
# target writes beside its native profile), as rows of llvm-cov's report: file, then lines and missed lines
# in the 8th and 9th columns. A line counts as reached when any statement on it ran in any of the files.
# Usage: managed-coverage.py FOLDER SOURCE...
import glob, os, sys
import xml.etree.ElementTree as ET

folder, sources = sys.argv[1], [s for s in sys.argv[2:] if s.endswith(".cs")]
lines = {}
for path in glob.glob(os.path.join(folder, "managed-*.xml")):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError:
        # A process that ended before its runtime shut down wrote no whole file.
        print(f"{path}: not a whole coverage file, left out", file=sys.stderr)
        continue
    for method in root.iter("method"):
        name = method.get("filename") or ""
        if not any(name == s or name.endswith("/" + s) for s in sources):
            continue
        counts = lines.setdefault(name, {})
        for statement in method.iter("statement"):
            line = int(statement.get("line"))
            counts[line] = counts.get(line, False) or int(statement.get("counter")) > 0
for name, counts in sorted(lines.items()):
    total, missed = len(counts), sum(1 for reached in counts.values() if not reached)
    print(f"{name} 0 0 - 0 0 - {total} {missed} {100.0 * (total - missed) / total:.2f}% 0 0 -")
