#!/usr/bin/env python3
"""Checks the layering of src/: every folder includes only folders of a lower
layer (or itself), so no folder includes one that includes it back, and no
file outside src/ui includes Qt. Prints each violation and exits 1."""
import pathlib
import re
import sys

# Bottom to top. Folders on one line form one layer and must not include each
# other; a new folder needs a place here.
LAYERS = [
    ["platform"],
    ["resources"],
    ["postprocess"],
    ["template"],
    ["links"],
    ["records"],
    ["generation", "synonyms"],
    ["output", "project"],
    ["datatable"],
    ["cli", "synonyms/tools"],
    ["ui/kit"],
    ["ui/editor", "ui/links", "ui/tools"],
    ["ui/results", "ui/synonyms"],
    ["ui/main_window"],
]
RANK = {folder: rank for rank, line in enumerate(LAYERS) for folder in line}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)


def folder_of(path: str):
    """The layer folder of a path relative to src/ (longest known prefix)."""
    parts = path.split("/")[:-1]
    for n in range(len(parts), 0, -1):
        candidate = "/".join(parts[:n])
        if candidate in RANK:
            return candidate
    return None


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    faults = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        relative = file.relative_to(src).as_posix()
        own = folder_of(relative)
        if own is None:
            faults.append(f"{relative}: folder has no layer in tests/layers/check_layers.py")
            continue
        for target in INCLUDE.findall(file.read_text(encoding="utf-8")):
            if target.startswith("Q") and not own.startswith("ui/"):
                faults.append(f"{relative}: includes Qt <{target}> outside src/ui")
                continue
            other = folder_of(target)
            if other is None or other == own:
                continue
            if RANK[other] >= RANK[own]:
                faults.append(f"{relative}: {own} includes {target} of the layer above or beside it")
    for fault in faults:
        print(fault)
    print(f"layers: {len(faults)} violations")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
