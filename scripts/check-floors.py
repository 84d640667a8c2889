#!/usr/bin/env python3
"""Checks that the folders of app/ include each other only downward, floor by floor, and that
the libraries of app/ link without a cycle.

The table (cmake/floors.txt) puts every top folder of app/ on a named floor, bottom floor
first. A source file under app/<folder>/ may include from its own folder, from any folder
on a lower floor, and from a folder on its own floor only where the table allows that pair.
Files directly in app/ (the program's main) sit above every floor. Tests, benchmarks and
fuzz targets of a folder are held to their folder's rule.

Every include that breaks the rule is named with its file, line and both folders, and the
check fails.

Inside the folders the table names on an "inside" line, the subfolders include each other
without a cycle: a cycle among the subfolders of such a folder fails the check, named in the
order the subfolders include each other with one include line of each step. The folder's own
files and its tests, bench and fuzz subfolders sit above its subfolders and take no part; a
subfolder's own tests keep to their subfolder's rule.

The CMakeLists.txt files under app/ declare the libraries (ardenix_add_library, add_library)
and what each links (its LIBS, target_link_libraries). Libraries that link each other round
in a cycle fail the check, named in the order they link with the file that declares each.

The floors tables of docs/architecture.md and CONTRIBUTING.md (rows "| <floor> | `folder`, ... | ...")
must list the table's floors in its order with the same folders, so that what a reader sees
is what the check enforces.

Usage: check-floors.py [--root DIR] [--table FILE] [--figures] [--inside FOLDER ...]
  --figures  also prints the folders in include cycles, the folder pairs whose includes run
             against the table, the library link cycles and, for each folder the table names
             inside, the subfolders in include cycles, for the record of a change.
  --inside   the figures of the subfolders of these folders of app/ too, checked or not.
"""

import argparse
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"app/([^/"]+)/[^"]*"')
SOURCE_ENDINGS = (".h", ".cpp")


class Table:
    """The floors and the allowed same-floor pairs of cmake/floors.txt."""

    def __init__(self):
        self.floor_names = []  # bottom first
        self.floor_of = {}  # folder -> index into floor_names
        self.allowed = set()  # (from folder, to folder) on one floor
        self.inside = []  # folders whose subfolders include each other without a cycle
        self.errors = []

    def read(self, path):
        with open(path, encoding="utf-8") as lines:
            for number, line in enumerate(lines, 1):
                self._read_line(path, number, line.split("#", 1)[0].strip())
        return self

    def _read_line(self, path, number, text):
        where = f"{path}:{number}"
        if not text:
            return
        keyword, _, rest = text.partition(" ")
        if keyword == "floor" and ":" in rest:
            name, _, folders = rest.partition(":")
            self.floor_names.append(name.strip())
            for folder in folders.split():
                if folder in self.floor_of:
                    self.errors.append(f"{where}: folder '{folder}' sits on two floors")
                self.floor_of[folder] = len(self.floor_names) - 1
        elif keyword == "allow" and "->" in rest:
            left, _, right = (part.strip() for part in rest.partition("->"))
            self.allowed.add((left, right))
        elif keyword == "inside" and rest:
            self.inside.extend(rest.split())
        else:
            self.errors.append(f"{where}: cannot read '{text}'")

    def validate(self, folders):
        """Every folder on a floor, every floor folder present, allowed pairs acyclic."""
        for folder in sorted(folders - self.floor_of.keys()):
            self.errors.append(f"app/{folder} sits on no floor of the table")
        for folder in sorted(self.floor_of.keys() - folders):
            self.errors.append(f"the table names folder '{folder}', which app/ does not hold")
        for folder in self.inside:
            if folder not in folders:
                self.errors.append(f"inside {folder}: app/ holds no folder '{folder}'")
        for left, right in sorted(self.allowed):
            if self.floor_of.get(left) != self.floor_of.get(right):
                self.errors.append(f"allow {left} -> {right}: the two folders are not on one floor")
        graph = defaultdict(set)
        for left, right in self.allowed:
            graph[left].add(right)
        for cycle in cycles(graph):
            self.errors.append("the allowed pairs form a cycle: " + " -> ".join(cycle))

    def may_include(self, source, target):
        if source == target or source == "":
            return True
        if self.floor_of[target] < self.floor_of[source]:
            return True
        return (source, target) in self.allowed

    def describe(self, folder):
        return f"'{folder}' (floor {self.floor_names[self.floor_of[folder]]})"


def app_includes(root):
    """(path, line, source folder, target folder) of every app/ include of every app/ source."""
    app = os.path.join(root, "app")
    for folder, subfolders, files in os.walk(app):
        subfolders.sort()
        relative = os.path.relpath(folder, root).replace(os.sep, "/")
        parts = relative.split("/")
        source = parts[1] if len(parts) > 1 else ""
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = f"{relative}/{name}"
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as lines:
                for number, line in enumerate(lines, 1):
                    match = INCLUDE.match(line)
                    if match:
                        yield path, number, source, match.group(1)


DOCUMENT_ROW = re.compile(r"^\|\s*([a-z]+)\s*\|\s*((?:`[a-z]+`(?:,\s*)?)+)\s*\|")


def document_floors(path):
    """[(floor, [folders])] of the floors table rows of a Markdown file, in their order."""
    rows = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            match = DOCUMENT_ROW.match(line)
            if match:
                rows.append((match.group(1), re.findall(r"`([a-z]+)`", match.group(2))))
    return rows


def check_documents(root, table):
    """Messages for each document whose floors table differs from the table's floors."""
    expected = [(name, sorted(f for f, i in table.floor_of.items() if i == index))
                for index, name in enumerate(table.floor_names)]
    messages = []
    for name in ("docs/architecture.md", "CONTRIBUTING.md"):
        shown = [(floor, sorted(folders)) for floor, folders in document_floors(os.path.join(root, name))
                 if floor in table.floor_names]
        if shown != expected:
            messages.append(f"{name}: its floors table does not show the floors of the table "
                            f"(bottom first: {'; '.join(f + ': ' + ' '.join(d) for f, d in expected)})")
    return messages


def cycles(graph):
    """The strongly connected components with more than one node (Tarjan), each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for succ in sorted(graph.get(node, ())):
            if succ not in index:
                visit(succ)
                low[node] = min(low[node], low[succ])
            elif succ in on_stack:
                low[node] = min(low[node], index[succ])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def check_includes(root, table):
    """The findings on app/'s includes, the folder graph they make, and the include lines of
    each folder pair that runs against the table."""
    findings, graph = [], defaultdict(set)
    against = defaultdict(int)
    for path, number, source, target in app_includes(root):
        if target not in table.floor_of:
            findings.append(f"{path}:{number}: includes from app/{target}, which is no folder")
            continue
        if source and source != target:
            graph[source].add(target)
        if table.may_include(source, target):
            continue
        against[(source, target)] += 1
        why = ("on the same floor, a pair the table does not allow"
               if table.floor_of[source] == table.floor_of[target] else "above it")
        findings.append(f"{path}:{number}: folder {table.describe(source)} includes from "
                        f"folder {table.describe(target)}, {why}")
    return findings, graph, against


# Subfolders of a folder that sit above its other subfolders, as the folder's own files do.
ABOVE_SUBFOLDERS = ("tests", "bench", "fuzz")


def subfolder_includes(root, folder):
    """{(source subfolder, target subfolder): first "path:line"} of the includes between the
    subfolders of app/<folder>/, without its own files and its tests, bench and fuzz."""
    pattern = re.compile(r'^\s*#\s*include\s*"app/' + re.escape(folder) + r'/([^/"]+)/[^"]*"')
    base = os.path.join(root, "app", folder)
    subfolders = {entry.name for entry in os.scandir(base)
                  if entry.is_dir() and entry.name not in ABOVE_SUBFOLDERS}
    first = {}
    for source in sorted(subfolders):
        for place, nested, files in os.walk(os.path.join(base, source)):
            nested.sort()
            relative = os.path.relpath(place, root).replace(os.sep, "/")
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = f"{relative}/{name}"
                with open(os.path.join(place, name), encoding="utf-8", errors="replace") as lines:
                    for number, line in enumerate(lines, 1):
                        match = pattern.match(line)
                        if match and match.group(1) != source and match.group(1) in subfolders:
                            first.setdefault((source, match.group(1)), f"{path}:{number}")
    return first


def subfolder_cycles(root, folder):
    """The cycles among the subfolders of app/<folder>/: (the group's members, one cycle
    through them as [(subfolder, the include line that leads on)])."""
    first = subfolder_includes(root, folder)
    graph = defaultdict(set)
    for source, target in first:
        graph[source].add(target)
    found = []
    for members in cycles(graph):
        path = cycle_path(members, graph)
        found.append((members, [(step, first[(step, following)])
                                for step, following in zip(path, path[1:])]))
    return found


def check_subfolders(root, table):
    """A finding for each cycle among the subfolders of the folders the table names inside."""
    findings = []
    for folder in table.inside:
        for _, steps in subfolder_cycles(root, folder):
            named = " -> ".join(f"{step} ({where})" for step, where in steps)
            findings.append(f"the subfolders of app/{folder} include each other in a cycle: "
                            f"{named} -> {steps[0][0]}")
    return findings


CMAKE_COMMENT = re.compile(r"#[^\n]*")
ARDENIX_LIBRARY = re.compile(r"\bardenix_add_library\(\s*([^\s)]+)([^)]*)\)")
PLAIN_LIBRARY = re.compile(r"\badd_library\(\s*([^\s)]+)")
LINK = re.compile(r"\btarget_link_libraries\(\s*([^\s)]+)([^)]*)\)")


def library_links(root):
    """{library: (its CMakeLists.txt, {libraries of app/ it links})} of the libraries that the
    CMakeLists.txt files under app/ declare. Names made of variables are left out."""
    declared, links = {}, defaultdict(set)
    for folder, subfolders, files in os.walk(os.path.join(root, "app")):
        subfolders.sort()
        if "CMakeLists.txt" not in files:
            continue
        path = os.path.join(folder, "CMakeLists.txt")
        with open(path, encoding="utf-8") as lines:
            text = CMAKE_COMMENT.sub("", lines.read())
        where = os.path.relpath(path, root).replace(os.sep, "/")
        for match in ARDENIX_LIBRARY.finditer(text):
            declared[match.group(1)] = where
            links[match.group(1)].update(match.group(2).split())
        for match in PLAIN_LIBRARY.finditer(text):
            declared.setdefault(match.group(1), where)
        for match in LINK.finditer(text):
            links[match.group(1)].update(match.group(2).split())
    named = {library: where for library, where in declared.items() if "$" not in library}
    return {library: (where, {linked for linked in links[library]
                              if linked in named and linked != library})
            for library, where in named.items()}


def cycle_path(members, graph):
    """One cycle through the first of the members, a group that links round, as the list of
    libraries in link order with the first again at its end (a breadth-first search inside the
    group, which always comes back to its start)."""
    start = members[0]
    came_from = {start: None}
    queue = [start]
    for node in queue:
        for succ in sorted(graph[node]):
            if succ == start:
                path = [node]
                while came_from[path[-1]] is not None:
                    path.append(came_from[path[-1]])
                return list(reversed(path)) + [start]
            if succ in members and succ not in came_from:
                came_from[succ] = node
                queue.append(succ)


def check_links(root):
    """A finding for each group of libraries of app/ that link each other round in a cycle."""
    libraries = library_links(root)
    graph = {library: linked for library, (where, linked) in libraries.items()}
    findings = []
    for members in cycles(graph):
        path = cycle_path(members, graph)
        named = " -> ".join(f"{library} ({libraries[library][0]})" for library in path[:-1])
        findings.append(f"the libraries of app/ link in a cycle: {named} -> {path[-1]}")
    return findings


def print_figures(graph, against, link_findings, root, inside):
    in_cycles = cycles(graph)
    print(f"folders in include cycles: {sum(len(c) for c in in_cycles)}")
    for component in in_cycles:
        print("  " + " ".join(component))
    print(f"folder pairs against the table: {len(against)} ({sum(against.values())} include lines)")
    for (source, target), lines in sorted(against.items(), key=lambda item: -item[1]):
        print(f"  {source} -> {target}: {lines}")
    print(f"library link cycles: {len(link_findings)}")
    for folder in inside:
        groups = subfolder_cycles(root, folder)
        print(f"subfolders of app/{folder} in include cycles: "
              f"{sum(len(members) for members, _ in groups)}")
        for members, _ in groups:
            print("  " + " ".join(members))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--table")
    parser.add_argument("--figures", action="store_true")
    parser.add_argument("--inside", nargs="*", default=[])
    options = parser.parse_args()
    root = options.root
    table_path = options.table or os.path.join(root, "cmake", "floors.txt")
    table = Table().read(table_path)
    table.validate({entry.name for entry in os.scandir(os.path.join(root, "app")) if entry.is_dir()})
    if table.errors:
        print("\n".join(table.errors))
        return 1
    findings, graph, against = check_includes(root, table)
    link_findings = check_links(root)
    findings += link_findings + check_subfolders(root, table) + check_documents(root, table)
    if options.figures:
        inside = table.inside + [folder for folder in options.inside if folder not in table.inside]
        print_figures(graph, against, link_findings, root, inside)
    if findings:
        print("\n".join(findings))
        print(f"{len(findings)} finding(s) against the floors of {os.path.relpath(table_path, root)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
