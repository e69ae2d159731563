#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every path and name the developers' map (HACKING.md) gives must exist.

A quoted path (`src/...`, with {a,b} for several files) must be a file or folder of the
repository; a quoted C++ name (`HeldKeys`, `TForm1::keyWentDown`) must be written in the
sources; `Class::member` must be defined or declared as a member of that class."""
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


missing = []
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
