# SPDX-License-Identifier: MIT
"""Every source file of the tree names its licence in an SPDX line near its top, and the
licence it names is the one in LICENSE. Run through CTest with the tree's root (ORVANE_SOURCE_DIR)."""

import os
import re
import unittest

ROOT = os.environ["ORVANE_SOURCE_DIR"]
SOURCE_SUFFIXES = (".cpp", ".h", ".py", ".sh", ".cmake")
SOURCE_NAMES = ("CMakeLists.txt", "run")
# Folders that hold no source of ours: builds, the history of the tree, fuzzing inputs.
SKIPPED = re.compile(r"^(build[^/]*|\.git|fuzz/corpus[^/]*)(/|$)")
LINE = re.compile(r"^(//|#) SPDX-License-Identifier: MIT$")


def sources():
    for folder, folders, names in os.walk(ROOT):
        relative = os.path.relpath(folder, ROOT)
        folders[:] = [f for f in folders if not SKIPPED.match(os.path.normpath(os.path.join(relative, f)))]
        for name in names:
            if name.endswith(SOURCE_SUFFIXES) or name in SOURCE_NAMES:
                yield os.path.normpath(os.path.join(relative, name))


class Licence(unittest.TestCase):
    def test_the_tree_is_mit(self):
        with open(os.path.join(ROOT, "LICENSE")) as f:
            self.assertEqual(f.readline(), "MIT License\n")

    def test_every_source_names_its_licence_near_its_top(self):
        found = sorted(sources())
        self.assertIn("src/launcher.cpp", found)
        missing = []
        for path in found:
            with open(os.path.join(ROOT, path), errors="replace") as f:
                head = [next(f, "").rstrip("\n") for _ in range(3)]
            if not any(LINE.match(line) for line in head):
                missing.append(path)
        self.assertEqual(missing, [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
