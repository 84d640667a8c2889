#!/usr/bin/env python3
"""Counts how big the play kernel, the lobby and their joins are, read-only, over one tree.

Prints, for the sources under --root (default: this checkout) or for a commit (--rev, read
with git archive into a temporary folder that is removed afterwards):

- the methods each class of the kernel chain and LobbyManager declares itself (constructors,
  destructor, operators and member templates included; implicit ones not), read from clang's
  syntax tree of the header's own source file;
- the kernel chain's std::function slots, and how many of them a file on a window floor of
  cmake/floors.txt (the toolkit floor and above, and app/main.cpp) assigns;
- the operations of the play frame's command target, and how many of them are pure;
- the operations of each lobby host interface that LobbyManager's adapters implement, and how
  many calls the adapters make into the manager;
- the global accessors (free functions "T* GetX()" or "T& GetX()" declared in a header of
  app/), how often app/ calls them outside tests, and the installers app/main.cpp calls;
- the commands whose name and number more than one file declares (a command's constructor
  arguments or declaration value: "Name", number, ...).

The adapters' calls, the accessors, the installers and the commands are counted by pattern,
not by the compiler; the patterns stay the same before and after a change, so the figures
compare. Needs clang++ (Debian's clang package).
"""

import argparse
import collections
import json
import pathlib
import re
import subprocess
import sys
import tempfile

KERNEL_CHAIN = ["MiniGameKernel", "GameKernel", "PlayGameKernel", "PlayQuarnGameKernel"]
LOBBY = ["LobbyManager"]
COMMAND_TARGET = "PlayQuarnCommandTarget"
# Where the classes above are defined (other folders hold classes of the same names).
HEADERS = {
    "MiniGameKernel": "app/game/kernel/minigamekernel.h",
    "GameKernel": "app/game/gamekernel/gamekernel.h",
    "PlayGameKernel": "app/play/playgamekernel.h",
    "PlayQuarnGameKernel": "app/play/quarn/playquarngamekernel.h",
    "LobbyManager": "app/online/lobby/lobbymanager.h",
    "PlayQuarnCommandTarget": "app/playwindow/quarnframe/playquarncommandtarget.h",
}
# The first floor whose folders hold windows; it and every floor above count as windows.
FIRST_WINDOW_FLOOR = "toolkit"
METHOD_KINDS = {
    "CXXMethodDecl",
    "CXXConstructorDecl",
    "CXXDestructorDecl",
    "CXXConversionDecl",
    "FunctionTemplateDecl",
}


def source_files(root, suffixes):
    """The files of app/ with the suffixes, tests, benchmarks and fuzz targets left out."""
    for path in sorted((root / "app").rglob("*")):
        if path.suffix not in suffixes:
            continue
        parts = path.relative_to(root).parts
        if "tests" in parts or "bench" in parts or "fuzz" in parts:
            continue
        yield path


def header_of(root, class_name):
    """The header that defines the class (a line "class Name" that is no declaration)."""
    if class_name in HEADERS:
        return root / HEADERS[class_name]
    pattern = re.compile(r"^class " + re.escape(class_name) + r"\b[^;]*$", re.M)
    for path in source_files(root, {".h"}):
        if pattern.search(path.read_text(errors="replace")):
            return path
    raise SystemExit(f"no header defines {class_name}")


def syntax_tree(root, header, class_name):
    """The clang syntax tree of the class's definition, as JSON. The header's own source file
    is read where there is one, since it includes what the header only declares."""
    source = header.with_suffix(".cpp")
    command = ["clang++", "-fsyntax-only", "-std=c++20", "-I.", "-Xclang",
               "-ast-dump=json", "-Xclang", f"-ast-dump-filter={class_name}",
               str((source if source.exists() else header).relative_to(root))]
    if not source.exists():
        command[1:1] = ["-x", "c++"]
    result = subprocess.run(command, capture_output=True, text=True, cwd=root)
    if result.returncode != 0:
        print(f"warning: clang++ reports errors in {source if source.exists() else header}",
              file=sys.stderr)
    decoder = json.JSONDecoder()
    text = result.stdout
    wanted = str(header.relative_to(root))
    at = 0
    while at < len(text):
        while at < len(text) and text[at] not in "{":
            at += 1
        if at >= len(text):
            break
        node, at = decoder.raw_decode(text, at)
        if (node.get("kind") == "CXXRecordDecl" and node.get("name") == class_name
                and node.get("completeDefinition")
                and node.get("loc", {}).get("file", "").endswith(wanted)):
            return node
    raise SystemExit(f"clang++ shows no definition of {class_name} in {header}")


def is_pure(node):
    if node.get("kind") == "FunctionTemplateDecl":
        return False
    return bool(node.get("pure"))


def members(root, class_name):
    """The class's own methods (non-implicit) and fields, from its syntax tree."""
    tree = syntax_tree(root, header_of(root, class_name), class_name)
    methods = [n for n in tree.get("inner", [])
               if n.get("kind") in METHOD_KINDS and not n.get("isImplicit")]
    fields = [n for n in tree.get("inner", []) if n.get("kind") == "FieldDecl"]
    return methods, fields


def is_function_slot(field):
    kind = field.get("type", {})
    text = kind.get("desugaredQualType", "") + " " + kind.get("qualType", "")
    return "std::function<" in text


def window_folders(root):
    """The app/ folders on the first window floor and above, from cmake/floors.txt."""
    folders = []
    seen_first = False
    for line in (root / "cmake" / "floors.txt").read_text().splitlines():
        match = re.match(r"floor (\w+):(.*)", line)
        if not match:
            continue
        seen_first = seen_first or match.group(1) == FIRST_WINDOW_FLOOR
        if seen_first:
            folders += match.group(2).split()
    return folders


def filled_slots(root, slot_names):
    """The slots that a file on a window floor (or app/main.cpp) assigns."""
    folders = set(window_folders(root))
    texts = [path.read_text(errors="replace") for path in source_files(root, {".cpp", ".h"})
             if path.relative_to(root).parts[1] in folders]
    texts.append((root / "app" / "main.cpp").read_text(errors="replace"))
    everything = "\n".join(texts)
    filled = []
    for name in slot_names:
        if re.search(r"(?:\.|->)\s*" + re.escape(name) + r"\s*=(?!=)", everything):
            filled.append(name)
    return filled


def host_interfaces(root):
    """The host interfaces LobbyManager's adapters implement, by adapter header."""
    found = {}
    for path in sorted((root / "app" / "online" / "lobby").glob("*hostadapter.h")):
        match = re.search(r"class LobbyManager::(\w+) final : public (\w+)",
                          path.read_text(errors="replace"))
        if match:
            found[match.group(2)] = path.with_suffix(".cpp")
    return found


def manager_calls(adapter_source):
    text = adapter_source.read_text(errors="replace") if adapter_source.exists() else ""
    return len(re.findall(r"\bmanager_\s*(?:\.|->)\s*\w+", text))


ACCESSOR = re.compile(
    r"^(?:const\s+)?[A-Za-z_][\w:]*(?:<[^;()]*>)?\s*[*&]\s*(Get[A-Z]\w*)\s*\(\s*\)\s*(?:noexcept\s*)?;",
    re.M)


def global_accessors(root):
    names = set()
    for path in source_files(root, {".h"}):
        names.update(ACCESSOR.findall(path.read_text(errors="replace")))
    return sorted(names)


def accessor_calls(root, names):
    """Calls of the accessors in app/ outside tests, their declarations and definitions left out."""
    counts = collections.Counter()
    call = re.compile(r"\b(" + "|".join(map(re.escape, names)) + r")\s*\(\s*\)")
    for path in source_files(root, {".cpp", ".h"}):
        for line in path.read_text(errors="replace").splitlines():
            if ACCESSOR.match(line) or re.match(r"^[A-Za-z_].*\bGet[A-Z]\w*\s*\(\s*\)\s*\{?\s*$",
                                                line):
                continue
            for match in call.finditer(line):
                counts[match.group(1)] += 1
    return counts


COMMAND_DECLARATION = re.compile(r'[({]\s*"(\w[\w ]*)"\s*,\s*(\d{3,5})\s*,')


def doubled_commands(root):
    """Command names with their numbers that more than one file of app/ declares."""
    files = collections.defaultdict(set)
    for path in source_files(root, {".cpp", ".h"}):
        for name, number in COMMAND_DECLARATION.findall(path.read_text(errors="replace")):
            files[(name, int(number))].add(str(path.relative_to(root)))
    return {key: sorted(paths) for key, paths in files.items() if len(paths) > 1}


def installers(root):
    text = (root / "app" / "main.cpp").read_text(errors="replace")
    return re.findall(r"^\s+(?:::)?(?:[A-Za-z_]\w*::)*((?:Install|Set)\w*)\s*\(", text, re.M)


def report(root):
    print(f"tree: {root}")
    slots = []
    print("methods of their own:")
    for name in KERNEL_CHAIN + LOBBY:
        methods, fields = members(root, name)
        own_slots = [f["name"] for f in fields if is_function_slot(f)]
        if name in KERNEL_CHAIN:
            slots += own_slots
        print(f"  {name}: {len(methods)}")
    filled = filled_slots(root, slots)
    print(f"kernel chain std::function slots: {len(slots)}, assigned by windows: {len(filled)}")
    left = [s for s in slots if s not in filled]
    print(f"  not assigned by a window: {', '.join(left) if left else 'none'}")
    methods, _ = members(root, COMMAND_TARGET)
    operations = [m for m in methods if m.get("kind") == "CXXMethodDecl" and m.get("virtual")]
    pure = [m for m in operations if is_pure(m)]
    print(f"{COMMAND_TARGET} operations: {len(operations)}, pure: {len(pure)}, "
          f"with a default body: {len(operations) - len(pure)}")
    total_calls = 0
    print("lobby host interfaces (operations; adapter calls into the manager):")
    for interface, adapter in host_interfaces(root).items():
        methods, _ = members(root, interface)
        operations = [m for m in methods if m.get("kind") == "CXXMethodDecl"]
        calls = manager_calls(adapter)
        total_calls += calls
        print(f"  {interface}: {len(operations)}; {calls}")
    print(f"  adapter calls into the manager in all: {total_calls}")
    names = global_accessors(root)
    counts = accessor_calls(root, names)
    print(f"global accessors: {len(names)}, called {sum(counts.values())} times outside tests")
    print(f"installers called by app/main.cpp: {len(installers(root))}")
    doubled = doubled_commands(root)
    print(f"commands declared in more than one file (name and number): {len(doubled)}")
    for (name, number), paths in sorted(doubled.items()):
        print(f"  {name} {number}: {', '.join(paths)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent)
    parser.add_argument("--rev", help="count this commit of --root's repository instead")
    args = parser.parse_args()
    if not args.rev:
        report(args.root.resolve())
        return
    with tempfile.TemporaryDirectory() as folder:
        # The sources only: the program's resources and the test data are not read.
        archive = subprocess.run(["git", "-C", str(args.root), "archive", args.rev, "--", ".",
                                  ":(exclude)resources", ":(exclude)testdata"],
                                 capture_output=True)
        if archive.returncode != 0:
            sys.exit(archive.stderr.decode())
        subprocess.run(["tar", "-x", "-C", folder], input=archive.stdout, check=True)
        report(pathlib.Path(folder))


if __name__ == "__main__":
    main()
