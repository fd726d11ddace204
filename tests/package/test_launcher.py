# SPDX-License-Identifier: MIT
"""The `orvane` executable loads its libraries only from where the program lives, never from the
current folder, and tells which file it could not load and why instead of crashing on it. Runs
the built executable (ORVANE_BUILD_DIR); without /proc, it runs in a private mount namespace,
which needs root."""

import os
import shutil
import struct
import subprocess
import tempfile
import unittest

BUILD = os.environ["ORVANE_BUILD_DIR"]
INSTALLED = os.environ["ORVANE_INSTALLED_LIBRARIES"]
ORVANE = os.path.join(BUILD, "orvane")
COMMANDS = "liborvane-commands.so"

# A library under the commands' name that leaves a marker when it is loaded at all.
PLANTED = r"""
#include <stdio.h>
#include <stdlib.h>
__attribute__((constructor)) static void planted(void)
{
    FILE* marker = fopen(getenv("PLANTED_MARKER"), "w");
    if (marker)
        fclose(marker);
}
int OrvaneCommandMain(int argc, char** argv) { (void)argc; (void)argv; return 0; }
"""


# Where the code of a 64-bit library begins in its file: its first loaded, executable segment.
def code_offset(library):
    phoff, = struct.unpack_from("<Q", library, 32)
    entry_size, count = struct.unpack_from("<HH", library, 54)
    for i in range(count):
        kind, flags, offset = struct.unpack_from("<IIQ", library, phoff + i * entry_size)
        if kind == 1 and flags & 1:
            return offset
    raise AssertionError("no code in the library")


def run(command, cwd, **kwargs):
    return subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=60, **kwargs)


def can_unmount_proc():
    if os.geteuid() != 0 or not shutil.which("unshare"):
        return False
    unmounted = run(["unshare", "-m", "sh", "-c", "mount --make-rprivate / && umount -l /proc"], "/")
    return unmounted.returncode == 0


# Inside its own mount namespace, without /proc, from `folder`: what is mounted or made there
# is gone when it ends.
def run_without_proc(folder, arguments, prepare=""):
    script = f"mount --make-rprivate / && {prepare} umount -l /proc && cd \"$1\" && exec \"$2\" {arguments}"
    return run(["unshare", "-m", "sh", "-c", script, "sh", folder, ORVANE], "/",
               env=dict(os.environ, LANG="C"))


class WithoutProc(unittest.TestCase):
    def setUp(self):
        if not can_unmount_proc():
            self.skipTest("needs root to unmount /proc in a private mount namespace")
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        self.marker = os.path.join(self.folder, "loaded")
        os.environ["PLANTED_MARKER"] = self.marker
        source = os.path.join(self.folder, "planted.c")
        with open(source, "w") as f:
            f.write(PLANTED)
        library = os.path.join(self.folder, COMMANDS)
        subprocess.run(["cc", "-shared", "-fPIC", "-o", library, source], check=True)

    def test_a_library_in_the_current_folder_is_never_loaded(self):
        result = run_without_proc(self.folder, "--version")
        self.assertFalse(os.path.exists(self.marker), "the current folder's library was loaded")
        self.assertEqual(result.returncode, 127, result.stderr)
        self.assertEqual(result.stderr, f"orvane: {COMMANDS} is missing from {INSTALLED}\n")

    def test_the_installed_libraries_are_found(self):
        # The installed folder, made in a throwaway file system over its nearest parent that
        # exists; never over a folder the program itself needs.
        parent = os.path.dirname(INSTALLED)
        while not os.path.isdir(parent):
            parent = os.path.dirname(parent)
        if parent.count("/") < 2 and not parent.startswith("/opt"):
            self.skipTest(f"would hide {parent}, which the program needs")
        prepare = (f"mount -t tmpfs none '{parent}' && mkdir -p '{INSTALLED}' && "
                   f"cp '{os.path.join(BUILD, COMMANDS)}' '{INSTALLED}/' &&")
        result = run_without_proc(self.folder, "--version", prepare)
        self.assertFalse(os.path.exists(self.marker), "the current folder's library was loaded")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(result.stdout.startswith("Orvane "), result.stdout)


class LibraryBesideACopy(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        shutil.copy(ORVANE, self.folder)
        self.library = os.path.join(self.folder, COMMANDS)

    def run_copy(self):
        return run([os.path.join(self.folder, "orvane"), "--version"], self.folder,
                   env=dict(os.environ, LANG="C"))

    def test_a_whole_library_loads(self):
        shutil.copy(os.path.join(BUILD, COMMANDS), self.library)
        result = self.run_copy()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(result.stdout.startswith("Orvane "), result.stdout)

    def test_a_library_that_cannot_load_is_named_with_why(self):
        with open(os.path.join(BUILD, COMMANDS), "rb") as f:
            whole = f.read()
        cases = {
            # Loaded, it would end in a bus error at the first use of what is missing.
            "cut short inside its code": (whole[: code_offset(whole) + 4096], "cut short"),
            "cut short after its headers": (whole[: len(whole) // 2], "cut short"),
            "cut short at its end": (whole[:-1], "cut short"),
            "cut short in its first bytes": (whole[:40], "not a shared library"),
            "empty": (b"", "not a shared library"),
            "text": (b"#!/bin/sh\necho planted\n", "not a shared library"),
        }
        for case, (content, why) in cases.items():
            with self.subTest(case):
                with open(self.library, "wb") as f:
                    f.write(content)
                result = self.run_copy()
                self.assertEqual(result.returncode, 127, result.stderr)
                self.assertTrue(result.stderr.startswith(f"orvane: cannot load {self.library}: {why}"),
                                result.stderr)

    def test_a_folder_in_its_place_is_named(self):
        os.mkdir(self.library)
        result = self.run_copy()
        self.assertEqual(result.returncode, 127, result.stderr)
        self.assertEqual(result.stderr, f"orvane: cannot load {self.library}: not a regular file\n")


if __name__ == "__main__":
    unittest.main(verbosity=2)
