# SPDX-License-Identifier: MIT
"""The install tree and the Debian package, checked from outside: what `cmake --install` and
`cpack -G DEB` make, validated with the desktop's own tools, and the packaged program run
from a throwaway root. Run through CTest, which names the build folder (ORVANE_BUILD_DIR),
the version (ORVANE_VERSION) and the pictures drawn at build time (ORVANE_ART_DIR);
everything is made in a temporary folder of its own."""

import configparser
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from orvane_e2e import TWIPS_PER_PIXEL, DesktopTest, today_record, wait_for  # noqa: E402

BUILD = os.environ["ORVANE_BUILD_DIR"]
VERSION = os.environ["ORVANE_VERSION"]
ART = os.environ["ORVANE_ART_DIR"]
HERE = os.path.dirname(os.path.abspath(__file__))
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
AUTOSTART = "xdg/autostart/orvane.desktop"
# Under the prefix, whatever it is.
PREFIX_FILES = [
    "bin/orvane",
    # What bin/orvane loads: the commands without a display, and the program proper.
    "libexec/orvane/liborvane-commands.so",
    "libexec/orvane/liborvane-program.so",
    "share/applications/orvane.desktop",
    "share/metainfo/orvane.metainfo.xml",
    "share/man/man1/orvane.1.gz",
    "share/orvane/ORV_EN.HLP",
    "share/doc/orvane/copyright",
    "share/doc/orvane/changelog.gz",
    "share/orvane/translations/orvane_de.qm",
    "share/orvane/translations/orvane_es.qm",
    "share/orvane/translations/orvane_fr.qm",
    "share/icons/hicolor/scalable/apps/orvane.svg",
] + [f"share/icons/hicolor/{n}x{n}/apps/orvane.png" for n in ICON_SIZES]
# (prefix, where GNUInstallDirs puts the configuration folder for it)
PREFIXES = [
    ("/usr", "/etc"),
    ("/usr/local", "/usr/local/etc"),
    ("/opt/orvane", "/etc/opt/orvane"),
]
# The main window's client area without its menu bar, in pixels.
MAIN_HEIGHT = 2070 // TWIPS_PER_PIXEL
MAN_SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "ENVIRONMENT", "SIGNALS", "SEE ALSO"]
# The lintian warnings that the README's "Installing" section explains.
LINTIAN_WARNINGS_EXPLAINED = []
WORK = None  # the temporary folder of this run


def setUpModule():
    global WORK
    WORK = tempfile.mkdtemp(prefix="orvane-package-")
    os.chdir(WORK)


def tearDownModule():
    os.chdir("/")
    shutil.rmtree(WORK, ignore_errors=True)


def run(*command, env=None, check=True, timeout=120):
    result = subprocess.run([str(part) for part in command], capture_output=True, text=True,
                            env=env, timeout=timeout)
    if check and result.returncode != 0:
        raise AssertionError(f"{command} exited {result.returncode}:\n{result.stdout}{result.stderr}")
    return result


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        found.update(os.path.relpath(os.path.join(folder, name), root) for name in names)
    return found


def install(prefix):
    """Installs the build into a fresh DESTDIR; gives the DESTDIR and what cmake printed."""
    destdir = os.path.join(WORK, "destdir" + prefix.replace("/", "_"))
    env = dict(os.environ, DESTDIR=destdir)
    output = run("cmake", "--install", BUILD, "--prefix", prefix, env=env).stdout
    return destdir, output


def expected_tree(prefix, sysconfdir):
    return {os.path.join(prefix, path).lstrip("/") for path in PREFIX_FILES} | {
        os.path.join(sysconfdir, AUTOSTART).lstrip("/")}


def desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str  # keys are case-sensitive
    parser.read(path)
    return parser["Desktop Entry"]


def same_pixels(a, b, fuzz="0%"):
    """True when no pixel of a and b differs by more than fuzz (ImageMagick's compare)."""
    return run("compare", "-metric", "AE", "-fuzz", fuzz, a, b, "null:", check=False).returncode == 0


class InstallTree(unittest.TestCase):
    """`cmake --install` with DESTDIR: the files where the desktop looks for them, and
    nothing outside DESTDIR."""

    @classmethod
    def setUpClass(cls):
        cls.installs = {prefix: install(prefix) for prefix, _ in PREFIXES}
        cls.root = cls.installs["/usr"][0]

    def path(self, relative):
        return os.path.join(self.root, "usr", relative)

    def test_every_file_in_its_place_and_nothing_outside_destdir(self):
        for prefix, sysconfdir in PREFIXES:
            with self.subTest(prefix=prefix):
                destdir, output = self.installs[prefix]
                self.assertEqual(files_under(destdir), expected_tree(prefix, sysconfdir))
                written = re.findall(r"^-- (?:Installing|Up-to-date): (.*)$", output, re.M)
                self.assertEqual(len(written), len(PREFIX_FILES) + 1, output)
                outside = [path for path in written if not path.startswith(destdir + "/")]
                self.assertEqual(outside, [])

    def test_binary_is_stripped(self):
        for relative in ("bin/orvane", "libexec/orvane/liborvane-commands.so", "libexec/orvane/liborvane-program.so"):
            with self.subTest(file=relative):
                description = run("file", "-b", self.path(relative)).stdout
                self.assertIn("ELF", description)
                self.assertRegex(description, r"(^|, )stripped")

    def test_icons_have_their_sizes(self):
        for size in ICON_SIZES:
            with self.subTest(size=size):
                description = run("file", "-b", self.path(f"share/icons/hicolor/{size}x{size}/apps/orvane.png")).stdout
                self.assertIn(f"PNG image data, {size} x {size},", description)

    def test_program_pictures_and_32_pixel_icon_unchanged(self):
        # The program's own icon and logo (built into it) and the theme's 32-pixel icon are
        # the pictures it has always shown, pixel for pixel.
        cases = [
            (os.path.join(ART, "orvane.png"), "orvane-32.png"),
            (os.path.join(ART, "logo.png"), "logo.png"),
            (self.path("share/icons/hicolor/32x32/apps/orvane.png"), "orvane-32.png"),
        ]
        for picture, reference in cases:
            with self.subTest(picture=picture):
                self.assertTrue(same_pixels(os.path.join(HERE, reference), picture))

    def test_scalable_icon_draws_the_same_stopwatch(self):
        svg = self.path("share/icons/hicolor/scalable/apps/orvane.svg")
        root = ElementTree.parse(svg).getroot()
        self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")
        self.assertEqual(root.get("viewBox"), "0 0 32 32")
        # Rendered at 256 pixels and averaged over the 32 units, the SVG must give the same
        # picture as the 256-pixel PNG: a shape moved or missing changes whole cells, while
        # the two renderers' smoothing of the rim stays well within the fuzz.
        rendered, drawn = os.path.join(WORK, "svg-256.png"), self.path("share/icons/hicolor/256x256/apps/orvane.png")
        run("rsvg-convert", "-w", 256, "-h", 256, "-b", "magenta", svg, "-o", rendered)
        cells = []
        for source in (rendered, drawn):
            cell = os.path.join(WORK, f"cells-{len(cells)}.png")
            run("convert", source, "-background", "magenta", "-flatten", "-filter", "box", "-resize", "32x32", cell)
            cells.append(cell)
        self.assertTrue(same_pixels(*cells, fuzz="10%"))

    def test_desktop_entries_and_metainfo_validate(self):
        checks = [
            ("desktop-file-validate", self.path("share/applications/orvane.desktop")),
            ("desktop-file-validate", os.path.join(self.root, "etc", AUTOSTART)),
            ("appstreamcli", "validate", "--no-net", self.path("share/metainfo/orvane.metainfo.xml")),
        ]
        for command in checks:
            with self.subTest(command=command[0], file=os.path.basename(command[-1])):
                result = run(*command, check=False)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                # desktop-file-validate prints warnings and still exits 0.
                if command[0] == "desktop-file-validate":
                    self.assertFalse(result.stdout + result.stderr, result.stdout + result.stderr)

    def test_desktop_entries_launch_the_program_with_its_icon(self):
        entries = [
            (self.path("share/applications/orvane.desktop"),
             {"Name": "Orvane", "Exec": "orvane --show", "Icon": "orvane", "Type": "Application"}),
            (os.path.join(self.root, "etc", AUTOSTART),
             {"Name": "Orvane", "Exec": "orvane", "Icon": "orvane", "X-GNOME-Autostart-enabled": "true"}),
        ]
        for path, expected in entries:
            with self.subTest(entry=path):
                entry = desktop_entry(path)
                self.assertEqual({key: entry.get(key) for key in expected}, expected)
                # Hidden=true would mean "deleted": no autostart and no menu entry.
                self.assertNotEqual(entry.get("Hidden", "false"), "true")
        menu = desktop_entry(self.path("share/applications/orvane.desktop"))
        self.assertLessEqual({"Network", "Dialup"}, set(menu["Categories"].split(";")))
        for key in ("GenericName", "Comment", "Keywords"):
            self.assertTrue(menu.get(key), key)

    def test_metainfo_names_the_menu_entry_and_this_release(self):
        root = ElementTree.parse(self.path("share/metainfo/orvane.metainfo.xml")).getroot()
        self.assertEqual(root.get("type"), "desktop-application")
        launchable = root.find("launchable[@type='desktop-id']")
        self.assertTrue(os.path.isfile(self.path("share/applications/" + launchable.text)))
        self.assertEqual([r.get("version") for r in root.findall("releases/release")][:1], [VERSION])

    def test_licence_everywhere_it_is_read(self):
        root = ElementTree.parse(self.path("share/metainfo/orvane.metainfo.xml")).getroot()
        self.assertEqual(root.findtext("project_license"), "MIT")
        # A placeholder web address is worse than none: the software centre would offer it.
        for path in ("share/metainfo/orvane.metainfo.xml", "share/applications/orvane.desktop"):
            with self.subTest(file=path), open(self.path(path)) as f:
                self.assertNotRegex(f.read(), r"https?://[^\s\"<]*example\.")
        with open(os.path.join(HERE, "..", "..", "LICENSE")) as f:
            licence = f.read()
        self.assertTrue(licence.startswith("MIT License\n"), licence[:40])
        # The machine-readable copyright file: every paragraph's fields, and the licence's
        # own text the same as the tree's LICENSE, word for word.
        with open(self.path("share/doc/orvane/copyright")) as f:
            paragraphs = [p for p in f.read().split("\n\n") if p.strip()]
        self.assertTrue(paragraphs[0].startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        self.assertIn("Files: *\nCopyright: 2026 The Orvane developers\nLicense: Expat", paragraphs[1])
        text = paragraphs[2].split("\n", 1)[1].replace("\n .\n", "\n\n").replace("\n ", "\n")
        self.assertEqual(paragraphs[2].split("\n", 1)[0], "License: Expat")
        self.assertIn(" ".join(text.split()), " ".join(licence.split()))

    def test_changelog(self):
        with gzip.open(self.path("share/doc/orvane/changelog.gz"), "rt") as f:
            first = f.readline()
        self.assertEqual(first, f"orvane ({VERSION}) unstable; urgency=medium\n")

    def test_manual_page(self):
        page = self.path("share/man/man1/orvane.1.gz")
        with open(page, "rb") as f:
            header = f.read(10)
        # gzip -n: no file name (FLG bit 3) and no time stamp, so the bytes are reproducible.
        self.assertEqual(header[3] & 0x08, 0)
        self.assertEqual(header[4:8], b"\0\0\0\0")
        with gzip.open(page, "rt") as f:
            source = f.read()
        result = subprocess.run(["groff", "-man", "-ww", "-z"], input=source, capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        sections = [line[4:].strip('"') for line in source.splitlines() if line.startswith(".SH ")]
        self.assertEqual([s for s in sections if s in MAN_SECTIONS], MAN_SECTIONS)


_package = None


def package():
    """The .deb that cpack makes from the build, made once per run."""
    global _package
    if _package is None:
        output = os.path.join(WORK, "cpack")
        run("cpack", "-G", "DEB", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", output,
            timeout=600)
        _package = sorted(name for name in os.listdir(output) if name.endswith(".deb"))
        _package = [os.path.join(output, name) for name in _package]
    return _package


class DebianPackage(unittest.TestCase):
    """cpack -G DEB: its name, its dependencies read from the binary, its contents, and no
    maintainer scripts."""

    def setUp(self):
        self.assertEqual(len(package()), 1, package())
        self.deb = package()[0]

    def field(self, name):
        return run("dpkg-deb", "-f", self.deb, name).stdout.strip()

    def test_file_name(self):
        architecture = run("dpkg", "--print-architecture").stdout.strip()
        self.assertEqual(os.path.basename(self.deb), f"orvane_{VERSION}_{architecture}.deb")

    def test_control_fields(self):
        depends = [d.strip().split(" ")[0] for d in self.field("Depends").split(",")]
        for needed in ("libqt6widgets6", "libc6", "qt6-qpa-plugins"):
            with self.subTest(depends=needed):
                self.assertIn(needed, depends)
        self.assertEqual(self.field("Maintainer"), "Orvane developers <orvane@example.org>")
        # Qt's own Yes, No and Cancel in the user's language.
        self.assertIn("qt6-translations-l10n", self.field("Recommends"))
        for name in ("Section", "Priority", "Description"):
            with self.subTest(field=name):
                self.assertTrue(self.field(name))

    def test_contents(self):
        listing = run("dpkg", "-c", self.deb).stdout
        files = {line.split()[-1].lstrip("./") for line in listing.splitlines() if not line.startswith("d")}
        self.assertEqual(files, expected_tree("/usr", "/etc"))

    def test_only_the_autostart_entry_is_a_conffile_and_no_scripts_run(self):
        control = os.path.join(WORK, "control")
        shutil.rmtree(control, ignore_errors=True)
        run("dpkg-deb", "-e", self.deb, control)
        # No maintainer script: installing or removing the package touches nobody's home.
        self.assertEqual(sorted(os.listdir(control)), ["conffiles", "control", "md5sums"])
        with open(os.path.join(control, "conffiles")) as f:
            self.assertEqual(f.read().split(), ["/etc/" + AUTOSTART])

    def test_lintian_finds_no_error(self):
        result = run("lintian", "--no-tag-display-limit", "--display-info", self.deb, check=False, timeout=600)
        tags = [line for line in result.stdout.splitlines() if re.match(r"^[EWIP]: ", line)]
        self.assertEqual([line for line in tags if line.startswith("E: ")], [], result.stdout + result.stderr)
        # Each warning left is one the README explains; a new one fails here until it is
        # fixed or explained there.
        warnings = sorted({line.split()[2] for line in tags if line.startswith("W: ")})
        self.assertEqual(warnings, sorted(LINTIAN_WARNINGS_EXPLAINED), result.stdout)

    @unittest.skipUnless(os.geteuid() == 0, "apt-get --simulate resolves only as root")
    def test_apt_resolves_its_dependencies(self):
        result = run("apt-get", "install", "--simulate", "--no-install-recommends", self.deb, check=False)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertRegex(result.stdout, r"(?m)^Inst orvane ")


class PackagedProgram(unittest.TestCase):
    """The program out of the package, unpacked into a throwaway root."""

    root = None

    @classmethod
    def setUpClass(cls):
        cls.root = os.path.join(WORK, "unpacked")
        shutil.rmtree(cls.root, ignore_errors=True)
        run("dpkg", "-x", package()[0], cls.root)

    def test_command_line_without_a_display(self):
        # (arguments, exit status, standard output, standard error), as regular expressions
        cases = [
            (["--version"], 0, rf"\AOrvane {re.escape(VERSION)}\n\Z", r"\A\Z"),
            (["--help"], 0, r"\AUsage: orvane .*/C.*/DEBUG", r"\A\Z"),
            (["-h"], 0, r"\AUsage: orvane ", r"\A\Z"),
            (["--bogus"], 2, r"\A\Z", r"--bogus"),
            (["/C", "--bogus"], 2, r"\A\Z", r"--bogus"),
            # The installed executable finds the program's library to read the saved totals.
            (["--status"], 0, r"\AOrvane is not running and has no saved totals\.\n\Z", r"\A\Z"),
            (["--status", "--follow", "--once"], 0, r"\AOrvane is not running\n\Z", r"\A\Z"),
        ]
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env["ORVANE_HOME"] = tempfile.mkdtemp(dir=WORK)
        env["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(dir=WORK)
        binary = os.path.join(self.root, "usr/bin/orvane")
        for arguments, status, stdout, stderr in cases:
            with self.subTest(arguments=arguments):
                result = run(binary, *arguments, env=env, check=False, timeout=30)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertRegex(result.stdout, re.compile(stdout, re.S))
                self.assertRegex(result.stderr, stderr)
        # The installed translations, found from the installed executable.
        german = dict(env, LANG="de_DE.UTF-8", LC_ALL="", LC_MESSAGES="", LANGUAGE="")
        result = run(binary, "--help", env=german, check=False, timeout=30)
        self.assertRegex(result.stdout, r"\AAufruf: orvane ")


    def test_help_file_and_manual_page_name_every_switch(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(LC_ALL="C", LANGUAGE="")  # the switches as the English usage lists them
        usage = run(os.path.join(self.root, "usr/bin/orvane"), "--help", env=env, timeout=30).stdout
        switches = set(re.findall(r"(?<![\w-])(--[a-z][a-z-]*|/[A-Z]+)\b", usage))
        self.assertLessEqual({"/C", "/DEBUG", "--report", "--status", "--follow", "--last-month"}, switches)
        with open(os.path.join(self.root, "usr/share/orvane/ORV_EN.HLP")) as f:
            help_file = f.read()
        with gzip.open(os.path.join(self.root, "usr/share/man/man1/orvane.1.gz"), "rt") as f:
            manual = f.read().replace("\\-", "-")
        for name, text in (("help file", help_file), ("manual page", manual)):
            with self.subTest(document=name):
                self.assertEqual(sorted(s for s in switches if s not in text), [])

    def test_help_file_tells_every_window_and_file(self):
        with open(os.path.join(self.root, "usr/share/orvane/ORV_EN.HLP")) as f:
            help_file = f.read()
        for needed in ("Options...", "History...", "F10", "Orvane.conf", "Orvane.data", "Orvane.plan",
                       "history/", "already holds\n<tt>ORV.DAT</tt>"):
            with self.subTest(needed=needed):
                self.assertIn(needed, help_file)


class PackagedHelp(DesktopTest):
    """Help, Contents in the packaged program finds the help file it was shipped with."""

    def setUp(self):
        root = os.path.join(WORK, "unpacked-help")
        shutil.rmtree(root, ignore_errors=True)
        run("dpkg", "-x", package()[0], root)
        os.environ["ORVANE_BINARY"] = os.path.join(root, "usr/bin/orvane")
        super().setUp()

    def test_contents_opens_the_installed_help_file(self):
        self.write_record(today_record(AskOnConnect="OFF", OnTop="OFF"))
        program = self.start()
        program.wait_title(r"^S: 00:00:00$", 10)
        self.desktop.tray_icon_click(1)
        program.wait_title(rf"^Orvane {re.escape(VERSION)}$", 10)
        window = program.main_window()
        # The menu bar shows while the pointer is at the window's top edge.
        self.desktop.xdotool("mousemove", "--window", window, 40, 1)
        wait_for(lambda: self.desktop.geometry(window)[3] > MAIN_HEIGHT, 5, "the menu bar")
        self.desktop.key(window, "alt+h")
        self.desktop.xdotool("key", "c")
        program.find_window("Orvane Help")
        with open(program.log.name, errors="replace") as log:
            self.assertNotIn("help file not found", log.read())


if __name__ == "__main__":
    unittest.main(verbosity=2)
