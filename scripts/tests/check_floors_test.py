#!/usr/bin/env python3
"""Tests of scripts/check-floors.py: it runs on small source trees made in a scratch folder,
each with a floors table, the floors tables of docs/architecture.md and CONTRIBUTING.md,
sources under app/ and their CMakeLists.txt files, and its exit code and messages are checked."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check-floors.py")

# Three floors: base at the bottom, then mid with two folders (left may include right), then top.
TABLE = """\
floor base: base
floor mid: left right
allow left -> right
floor top: top
"""
DOCUMENT = """\
| floor | folders | notes |
|---|---|---|
| base | `base` | |
| mid | `left`, `right` | |
| top | `top` | |
"""


class Tree:
    """A scratch source tree: the table and documents above unless given, and the files."""

    def __init__(self, folder, files, table=TABLE, readme=DOCUMENT):
        self.root = folder
        contents = {"cmake/floors.txt": table, "docs/architecture.md": readme, "CONTRIBUTING.md": DOCUMENT}
        contents.update({f"app/{name}/CMakeLists.txt": "" for name in ("base", "left", "right", "top")})
        contents.update(files)
        for path, text in contents.items():
            full = os.path.join(folder, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(textwrap.dedent(text))

    def check(self, *arguments):
        """The script's exit code and the lines it printed."""
        run = subprocess.run([sys.executable, SCRIPT, "--root", self.root, *arguments],
                             capture_output=True, text=True, check=False)
        return run.returncode, run.stdout.splitlines()


class FloorsTestCase(unittest.TestCase):
    def check(self, files, *arguments, **tree):
        with tempfile.TemporaryDirectory(prefix="check-floors-") as folder:
            return Tree(folder, files, **tree).check(*arguments)


class Includes(FloorsTestCase):
    def test_each_include_is_judged_by_the_floors_of_its_two_folders(self):
        cases = [
            # (case, file, included file, the finding or None)
            ("own folder", "app/left/a.cpp", "app/left/b.h", None),
            ("lower floor", "app/top/a.cpp", "app/base/b.h", None),
            ("allowed pair", "app/left/a.cpp", "app/right/b.h", None),
            ("main above every floor", "app/main.cpp", "app/top/b.h", None),
            ("a folder's test keeps its folder's rule", "app/base/tests/a_test.cpp", "app/top/b.h",
             "app/base/tests/a_test.cpp:1: folder 'base' (floor base) includes from folder 'top' "
             "(floor top), above it"),
            ("no folder", "app/top/a.cpp", "app/mid/b.h",
             "app/top/a.cpp:1: includes from app/mid, which is no folder"),
            ("upward", "app/base/sub/a.cpp", "app/top/b.h",
             "app/base/sub/a.cpp:1: folder 'base' (floor base) includes from folder 'top' "
             "(floor top), above it"),
            ("pair not allowed", "app/right/a.h", "app/left/b.h",
             "app/right/a.h:1: folder 'right' (floor mid) includes from folder 'left' (floor mid), "
             "on the same floor, a pair the table does not allow"),
        ]
        for case, path, included, finding in cases:
            with self.subTest(case):
                code, lines = self.check({path: f'#include "{included}"\n'})
                if finding is None:
                    self.assertEqual((code, lines), (0, []))
                else:
                    self.assertEqual(code, 1)
                    self.assertEqual(lines, [finding, "1 finding(s) against the floors of cmake/floors.txt"])

    def test_figures_name_the_include_cycles_and_the_pairs_against_the_table(self):
        code, lines = self.check({"app/base/a.cpp": '#include "app/top/b.h"\n#include "app/top/c.h"\n',
                                  "app/top/b.h": '#include "app/base/a.h"\n'}, "--figures")
        self.assertEqual(code, 1)
        self.assertEqual(lines[:5], ["folders in include cycles: 2", "  base top",
                                     "folder pairs against the table: 1 (2 include lines)",
                                     "  base -> top: 2", "library link cycles: 0"])


class Table(FloorsTestCase):
    def test_a_table_that_does_not_fit_the_folders_fails_before_any_include_is_read(self):
        cases = [
            ("folder on no floor", TABLE.replace("floor top: top\n", ""),
             "app/top sits on no floor of the table"),
            ("folder that is not there", TABLE + "floor roof: roof\n",
             "the table names folder 'roof', which app/ does not hold"),
            ("allowed pair across floors", TABLE + "allow top -> base\n",
             "allow top -> base: the two folders are not on one floor"),
            ("allowed pairs in a cycle", TABLE + "allow right -> left\n",
             "the allowed pairs form a cycle: left -> right"),
            ("unreadable line", TABLE + "permit base -> top\n",
             "cannot read 'permit base -> top'"),
        ]
        for case, table, message in cases:
            with self.subTest(case):
                code, lines = self.check({"app/base/a.cpp": '#include "app/top/b.h"\n'}, table=table)
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].endswith(message), lines)

    def test_a_document_must_show_the_floors_of_the_table(self):
        readme = DOCUMENT.replace("| `left`, `right` |", "| `left` |")
        code, lines = self.check({}, readme=readme)
        self.assertEqual(code, 1)
        self.assertTrue(lines[0].startswith("docs/architecture.md: its floors table does not show the floors"), lines)
        self.assertIn("mid: left right", lines[0])


class Inside(FloorsTestCase):
    INSIDE = TABLE + "inside base\n"

    def test_subfolders_of_a_folder_named_inside_include_each_other_without_a_cycle(self):
        upward = {"app/base/low/a.h": "", "app/base/high/b.cpp": '#include "app/base/low/a.h"\n'}
        cases = [
            # (case, files besides the high subfolder's include of the low one, the finding or None)
            ("downward only", {}, None),
            ("the folder's own files and tests sit above its subfolders",
             {"app/base/base.cpp": '#include "app/base/high/b.h"\n',
              "app/base/tests/a_test.cpp": '#include "app/base/high/b.h"\n',
              "app/base/low/tests/helper.h": '#include "app/base/tests/shared.h"\n'}, None),
            ("a subfolder's test keeps its subfolder's rule",
             {"app/base/low/tests/a_test.cpp": '#include "x.h"\n#include "app/base/high/b.h"\n'},
             "the subfolders of app/base include each other in a cycle: "
             "high (app/base/high/b.cpp:1) -> low (app/base/low/tests/a_test.cpp:2) -> high"),
        ]
        for case, files, finding in cases:
            with self.subTest(case):
                code, lines = self.check({**upward, **files}, table=self.INSIDE)
                if finding is None:
                    self.assertEqual((code, lines), (0, []))
                else:
                    self.assertEqual(code, 1)
                    self.assertEqual(lines, [finding, "1 finding(s) against the floors of cmake/floors.txt"])

    def test_a_folder_not_named_inside_is_not_checked_but_its_figures_can_be_asked_for(self):
        files = {"app/top/one/a.cpp": '#include "app/top/two/b.h"\n',
                 "app/top/two/b.cpp": '#include "app/top/one/a.h"\n'}
        code, lines = self.check(files, "--figures", "--inside", "top", table=self.INSIDE)
        self.assertEqual(code, 0)
        self.assertEqual(lines[-3:], ["subfolders of app/base in include cycles: 0",
                                      "subfolders of app/top in include cycles: 2", "  one two"])

    def test_an_inside_line_names_a_folder_of_app(self):
        code, lines = self.check({}, table=TABLE + "inside roof\n")
        self.assertEqual((code, lines), (1, ["inside roof: app/ holds no folder 'roof'"]))


class Links(FloorsTestCase):
    def test_libraries_that_link_round_fail_named_in_link_order_with_their_files(self):
        code, lines = self.check({
            "app/base/CMakeLists.txt": "ardenix_add_library(lib_base LIBS lib_top Qt6::Core)\n",
            "app/left/CMakeLists.txt": """\
                ardenix_add_library(lib_left LIBS
                                    lib_right)
                """,
            "app/right/CMakeLists.txt": "ardenix_add_library(lib_right LIBS lib_base)\n",
            "app/top/CMakeLists.txt": """\
                add_library(lib_top STATIC top.cpp)
                target_link_libraries(lib_top PUBLIC lib_left)
                """,
        })
        self.assertEqual(code, 1)
        self.assertEqual(lines[0], "the libraries of app/ link in a cycle: "
                         "lib_base (app/base/CMakeLists.txt) -> lib_top (app/top/CMakeLists.txt) -> "
                         "lib_left (app/left/CMakeLists.txt) -> lib_right (app/right/CMakeLists.txt) "
                         "-> lib_base")

    def test_downward_links_tests_comments_and_names_made_of_variables_make_no_cycle(self):
        code, lines = self.check({
            "app/base/CMakeLists.txt": """\
                ardenix_add_library(lib_base LIBS Qt6::Core)
                target_link_libraries(lib_base PUBLIC
                                      # lib_top
                                      Qt6::Gui)
                if(TARGET lib_base_tests)
                    target_link_libraries(lib_base_tests PRIVATE lib_top)
                endif()
                add_library(lib_plugin_${variant} MODULE plugin.cpp)
                target_link_libraries(lib_plugin_${variant} PRIVATE lib_top)
                """,
            "app/top/CMakeLists.txt": """\
                ardenix_add_library(lib_top LIBS lib_base)
                target_link_libraries(lib_top PUBLIC lib_base lib_plugin_${variant})
                """,
        }, "--figures")
        self.assertEqual(code, 0)
        self.assertEqual(lines[-1], "library link cycles: 0")


if __name__ == "__main__":
    unittest.main()
