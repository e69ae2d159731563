#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every path and name the developers' map (HACKING.md) gives must exist, where it says.

A quoted path (`src/...`, with {a,b} for several files) must be a file or folder of the
repository; a quoted C++ name (`HeldKeys`, `TForm1::keyWentDown`) must be written in the
sources; `Class::member` must be defined or declared as a member of that class. A name the map
places in a file ("`name` in `src/...`", "`name` (`src/...`", or a table row that starts with the
files and names what they hold) must be defined or declared in one of those files, not merely
used there."""
import itertools
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[1])
text = (root / "HACKING.md").read_text(encoding="utf-8")

sources = {}
for folder in ("src", "tests", "bench", "fuzz", "tools", "scripts", "packaging"):
    for path in (root / folder).rglob("*"):
        if path.is_file() and path.suffix in {".h", ".cpp", ".ui", ".py", ".txt", ".cmake", ""}:
            try:
                sources[path] = path.read_text(encoding="utf-8")
            except UnicodeDecodeError:
                pass
sources[root / "CMakeLists.txt"] = (root / "CMakeLists.txt").read_text(encoding="utf-8")
everything = "\n".join(sources.values())

path_start = re.compile(r"^(src|tests|scripts|bench|fuzz|packaging|docs|tools)/")
name = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_~][A-Za-z0-9_]*)?$")


def expanded(path):
    parts = re.split(r"\{([^}]*)\}", path)
    choices = [[p] if i % 2 == 0 else p.split(",") for i, p in enumerate(parts)]
    return ["".join(c) for c in itertools.product(*choices)]


def member_written(cls, member):
    if re.match(r"^Q[A-Z]", cls):  # Qt's own: the game must use it
        return re.search(rf"\b{member}\(", everything) is not None
    if re.search(rf"\b{cls}::{member}\b", everything):
        return True
    # Declared in the class's own header, defined inline or elsewhere.
    for path, body in sources.items():
        if path.suffix == ".h" and re.search(rf"\bclass {cls}\b", body) and re.search(
            rf"\b{member}\b", body
        ):
            return True
    return False


def defined_in(item, body):
    """Whether the file defines or declares the name: a class, a function, a variable, a member,
    a namespace, a constant or a control of a form; a call or a use is not enough."""
    if "::" in item:
        cls, member = item.split("::")
        return re.search(rf"\b{cls}::{member}\b", body) is not None or (
            re.search(rf"\bclass {cls}\b", body) is not None
            and re.search(rf"\b{member}\b", body) is not None
        )
    word = re.escape(item)
    patterns = [
        rf"\b(class|struct|enum|enum class|namespace|using)\s+{word}\b",
        rf"name=\"{word}\"",  # a control of a .ui form
        rf"\b{word}\s*=\s*[^=]",  # a variable or constant given a value
        rf"[\w>*&]\s+\**{word}\s*[;,\[{{]",  # a variable declared
        rf"^\s*(?!return\b|else\b|case\b|delete\b|new\b)(?:[\w:<>,*&]+\s+)*[\w:<>,*&]+[\s*&]+{word}\s*\(",
        rf"^[\w:<>,*& ]*\b\w+::{word}\s*\(",  # a member defined outside its class
        rf"^#define\s+{word}\b",
    ]
    return any(re.search(pattern, body, re.MULTILINE) for pattern in patterns)


def placed_names(text):
    """(name, [files]) for every name the map says is in given files."""
    pairs = []
    path_item = r"`((?:src|tests|bench|fuzz|tools|scripts)/[^`\s]+)`"
    for match in re.finditer(rf"`([A-Za-z_][\w:]*)` (?:in |\()" + path_item, text):
        pairs.append((match.group(1), expanded(match.group(2))))
    for line in text.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")] if line.startswith("|") else []
        if len(cells) < 2:
            continue
        files = [f for p in re.findall(path_item, cells[0]) for f in expanded(p)]
        if not files:
            continue
        for cell in cells[1:]:
            for named in re.findall(r"`([A-Za-z_][\w:]*)`", cell):
                pairs.append((named, files))
    return pairs


missing = []
for item, files in placed_names(text):
    if not name.match(item):
        continue
    bodies = [sources.get(root / f, "") for f in files]
    if not any(defined_in(item, body) for body in bodies):
        missing.append(f"{item} in {', '.join(files)}")

quoted = set(re.findall(r"`([^`\n]+)`", text))
for item in sorted(quoted):
    if path_start.match(item):
        for path in expanded(item.split(" ")[0]):
            if not (root / path).exists():
                missing.append(f"path {path}")
    elif name.match(item):
        if "::" in item:
            cls, member = item.split("::")
            if not member_written(cls, member):
                missing.append(f"member {item}")
        elif not re.search(rf"\b{item}\b", everything):
            missing.append(f"name {item}")

for entry in missing:
    print(f"HACKING.md names what does not exist: {entry}")
print(f"{len(quoted)} quoted items, {len(missing)} missing")
sys.exit(1 if missing else 0)
