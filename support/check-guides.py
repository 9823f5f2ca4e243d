#!/usr/bin/env python3
"""check-guides.py ROOT BUILD [README...]: the READMEs name only what is there.

Reads every README.md of the tree (or the files given) and checks:
- Each path it names in backticks or links to. A word counts as a path when it holds a '/' or ends in a file
  extension of the tree (.txt, .json, .cpp, ...); words with placeholders or patterns (<x>, *, {}, $, #, =, |)
  and addresses (https://...) are not paths. A path exists relative to the repository root, the README's folder,
  the build folder (`build/...` is the build folder), the bundle, `Content/` or `scripts/`. A part of a path under `build/`
  that the build does not make (what a run leaves: `build/run.log`, the sandbox) must be a name the code uses.
  A bare file name (no '/') is the name of a file of the tree or the build, or one the code uses.
- Each command: a backticked text whose first word is `./<program>`, a path under `build/`, or a `vantle-...`
  program; the first word must be a program of the tree or one the build made. Lines of fenced code starting with `./`
  too.
- Each setting a table whose first column is headed "setting" names (one or more in backticks) is one the
  device file's reader knows (Platform/Device/DeviceFacts.cpp, and the audio kit's "audio." keys of
  Platform/AudioKit/AudioKitConfig.cpp); where its `Classes/Device.txt` column gives a value, that file holds it.
Prints one line per fault and exits 1 when there is any."""
import os
import re
import sys

EXTENSIONS = (".txt", ".md", ".json", ".jsonl", ".cpp", ".h", ".c", ".cs", ".cmake", ".sh", ".py", ".xml", ".png",
              ".jpg", ".gltf", ".obj", ".shader", ".dll", ".so", ".pem", ".ttf", ".wav", ".ogg", ".ogv", ".exe")
CODE_EXTENSIONS = (".cpp", ".h", ".c", ".cs", ".cmake", ".sh", ".py")
NOT_A_PATH = re.compile(r"[<>*{}$#=|\"'(),;\[\]@\\]|://|\.\.\.")
SKIPPED_FOLDERS = {".git", "__pycache__"}


def tree_files(root, build):
    """Every file of the tree (not the build folders inside it), by path from the root."""
    out = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in SKIPPED_FOLDERS and not (
            folder == root and (d.startswith("build") or d.startswith(".")))
            and os.path.join(folder, d) != build]
        out += [os.path.relpath(os.path.join(folder, f), root) for f in files]
    return out


class Tree:
    def __init__(self, root, build):
        self.root, self.build = root, build
        self.files = tree_files(root, build)
        self.names = {os.path.basename(f) for f in self.files}
        for folder, dirs, files in os.walk(build):
            dirs[:] = [d for d in dirs if d not in ("roads", "pictures", "Testing", "CMakeFiles", "jumbo")]
            self.names.update(files)
            self.names.update(dirs)
        self._code = None

    def code_text(self):
        """The text of every code file of the tree (not its READMEs), where the names a run makes are used."""
        if self._code is None:
            parts = []
            for f in self.files:
                # This check and its fixture name missing things on purpose.
                if f == "support/check-guides.py" or f.startswith("support/Tests/"):
                    continue
                if f.endswith(CODE_EXTENSIONS) or os.path.basename(f) in ("CMakeLists.txt", "run", "test", "bench",
                                                                            "fuzz"):
                    try:
                        parts.append(open(os.path.join(self.root, f), encoding="utf-8", errors="replace").read())
                    except OSError:
                        pass
            self._code = "\n".join(parts)
        return self._code

    def used_by_code(self, name):
        return re.search(r"(?<![A-Za-z0-9_.-])" + re.escape(name) + r"(?![A-Za-z0-9_-])", self.code_text()) is not None

    def path_exists(self, word, readme_dir):
        word = word.rstrip("/")
        if word.startswith("build/"):
            return self.build_path_exists(word[len("build/"):])
        bases = [self.root, readme_dir, self.build, os.path.join(self.build, "bundle"),
                 os.path.join(self.root, "Content"), os.path.join(self.root, "scripts")]
        if any(os.path.exists(os.path.join(base, word)) for base in bases):
            return True
        if "/" not in word:
            return word in self.names or self.used_by_code(word)
        return False

    def build_path_exists(self, rest):
        """A path under the build folder: what the build made, and past that only names the code uses."""
        path = self.build
        for part in rest.split("/"):
            path = os.path.join(path, part)
            if not os.path.exists(path) and not self.used_by_code(part):
                return False
        return True

    def program_exists(self, word, readme_dir):
        if word.startswith("vantle-"):
            for folder in ("tools", "", "bundle", "tests"):
                if os.access(os.path.join(self.build, folder, word), os.X_OK):
                    return True
            return False
        if word.startswith("./"):
            return any(os.access(os.path.join(base, word[2:]), os.X_OK) for base in (self.root, readme_dir))
        if word.startswith("build/"):
            return os.access(os.path.join(self.build, word[len("build/"):]), os.X_OK)
        return self.path_exists(word, readme_dir)


def spans(text):
    """The backticked texts, link targets and fenced command lines of a README, with their line numbers."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if fenced:
            if line.lstrip().startswith("./"):
                yield number, line.split("#")[0].strip(), "code"
            continue
        for m in re.finditer(r"`([^`]+)`", line.replace("\\|", "|")):
            yield number, m.group(1).strip(), "code"
        for m in re.finditer(r"\]\(([^)\s]+)\)", line):
            yield number, m.group(1), "link"


def check_word(tree, word, kind, readme_dir):
    """None when the word is fine (or no path), else the fault."""
    if kind == "link":
        if re.match(r"[a-z]+:", word) or word.startswith("#"):
            return None
        word = word.split("#")[0]
        return None if tree.path_exists(word, readme_dir) else f"links to `{word}`, which is not there"
    words = word.split()
    first = words[0]
    if len(words) > 1:
        if not (first.startswith("./") or first.startswith("build/") or re.fullmatch(r"vantle-[a-z-]+", first)):
            return None
        if NOT_A_PATH.search(first):
            return None
        return None if tree.program_exists(first, readme_dir) else f"names the command `{first}`, which is not there"
    if re.fullmatch(r"vantle-[a-z-]+", first):
        return None if tree.program_exists(first, readme_dir) else f"names the program `{first}`, which is not built"
    if first.startswith("./"):
        return None if tree.program_exists(first, readme_dir) else f"names the command `{first}`, which is not there"
    if NOT_A_PATH.search(first) or first.startswith("-") or first.startswith("/"):
        return None
    if "/" not in first and not first.endswith(EXTENSIONS):
        return None
    if "/" in first and not re.fullmatch(r"[A-Za-z0-9_./+-]+", first):
        return None
    return None if tree.path_exists(first, readme_dir) else f"names `{first}`, which is not in the tree or the build"


def device_settings(root):
    """The keys the device file's reader knows, and the shipped device file's lines."""
    facts = open(os.path.join(root, "Platform/Device/DeviceFacts.cpp"), encoding="utf-8").read()
    setters = facts[facts.index("Setters()"):]
    setters = setters[:setters.index("return setters;")]
    keys = set(re.findall(r'\{"([A-Za-z]+)",', setters))
    audio = open(os.path.join(root, "Platform/AudioKit/AudioKitConfig.cpp"), encoding="utf-8").read()
    keys.update("audio." + k for k in re.findall(r'key == "([A-Za-z]+)"', audio))
    if "frameCount" not in keys or "audio.output" not in keys:
        sys.exit("check-guides: the device file's reader no longer reads as this check expects; mend the check")
    shipped = {}
    for line in open(os.path.join(root, "Classes/Device.txt"), encoding="utf-8"):
        line = line.split("#")[0]
        if "=" in line:
            key, value = line.split("=", 1)
            shipped[key.strip()] = value.strip()
    return keys, shipped


def check_settings(text, keys, shipped):
    faults = []
    columns = None
    for number, line in enumerate(text.splitlines(), 1):
        if not line.startswith("|"):
            columns = None
            continue
        cells = [c.strip() for c in line.replace("\\|", "\0").strip().strip("|").split("|")]
        cells = [c.replace("\0", "|") for c in cells]
        if columns is None:
            columns = cells if cells and cells[0].lower() == "setting" else []
            continue
        if not columns or re.fullmatch(r"[-: ]*", "".join(cells)):
            continue
        names = re.findall(r"`([^`]+)`", cells[0])
        if not names:
            faults.append((number, f"the settings table's row names no setting: {cells[0]}"))
        for name in names:
            if name not in keys:
                faults.append((number, f"names the device-file setting `{name}`, which the device file's reader "
                                       "does not know"))
        if "`Classes/Device.txt`" in columns and len(names) == 1:
            cell = cells[columns.index("`Classes/Device.txt`")].strip("`")
            if cell and shipped.get(names[0]) != cell:
                faults.append((number, f"says Classes/Device.txt sets `{names[0]}` to {cell}; it holds "
                                       f"{shipped.get(names[0], 'no such line')}"))
    return faults


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: check-guides.py ROOT BUILD [README...]")
    root, build = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2])
    tree = Tree(root, build)
    readmes = [os.path.realpath(f) for f in sys.argv[3:]] or \
        sorted(os.path.join(root, f) for f in tree.files if os.path.basename(f) == "README.md")
    keys, shipped = device_settings(root)
    faults = []
    for readme in readmes:
        text = open(readme, encoding="utf-8").read()
        name = os.path.relpath(readme, root)
        for number, word, kind in spans(text):
            fault = check_word(tree, word, kind, os.path.dirname(readme))
            if fault:
                faults.append(f"{name}:{number}: {fault}")
        faults += [f"{name}:{n}: {fault}" for n, fault in check_settings(text, keys, shipped)]
    for fault in faults:
        print(fault)
    print(f"check-guides: {len(readmes)} READMEs, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
