# SPDX-License-Identifier: MIT
"""The real program in the user's language, chosen from the environment as a desktop session
sets it: the dialogs' titles, the menus' mnemonics and Qt's own Yes and No in that language,
and English under C. Run through CTest (ORVANE_BINARY names the program)."""

import os
import subprocess
import time
import unittest

from orvane_e2e import DesktopTest, today_record

# The variables a session may set for the language; each case sets LANG alone.
UNSET = {"LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": ""}

# LANG, the File menu's Quit mnemonic, Qt's Yes mnemonic, Reset's title, the usage line.
CASES = (
    ("de_DE.UTF-8", "b", "alt+j", "Nullen", "Aufruf: orvane"),
    ("fr_FR.UTF-8", "q", "alt+o", "RAZ", "Usage : orvane"),
    ("es_ES.UTF-8", "s", "alt+s", "Poner a 0", "Uso: orvane"),
    ("C", "q", "alt+y", "Reset", "Usage: orvane"),
)


class Languages(DesktopTest):
    def start_in(self, lang):
        self.write_record(today_record(AskOnConnect="OFF"))
        program = self.start(extra_env=dict(UNSET, LANG=lang))
        program.wait_title(r"^S: 00:00:00$", 10)
        return program

    def test_the_quit_question_takes_the_languages_yes_and_not_the_english(self):
        for lang, quit_key, yes, _, _ in CASES:
            with self.subTest(lang=lang):
                program = self.start_in(lang)
                self.desktop.tray_icon_click(3)
                time.sleep(0.5)
                self.desktop.xdotool("key", quit_key)
                question = program.find_window("Orvane")
                if lang != "C":
                    # English's Yes is no button of a translated box: the question stays.
                    self.desktop.key(question, "alt+y")
                    time.sleep(1)
                    self.assertIsNone(program.process.poll())
                self.desktop.key(question, yes)
                self.assertEqual(program.wait_exit(), 0)

    def test_the_reset_dialog_has_the_languages_title(self):
        for lang, _, _, title, _ in CASES:
            with self.subTest(lang=lang):
                program = self.start_in(lang)
                self.desktop.tray_icon_click(1)
                program.wait_title(r"^Orvane 2\.02$", 10)
                self.desktop.click_twips(program.main_window(), 2660, 1095 - 90, 915, 330)  # Reset
                dialog = program.find_window(title)
                self.desktop.key(dialog, "Escape")
                program.process.terminate()
                self.assertEqual(program.wait_exit(), 0)

    def test_help_without_a_display_is_in_the_language(self):
        for lang, _, _, _, usage in CASES:
            with self.subTest(lang=lang):
                env = dict(os.environ, **UNSET, LANG=lang, ORVANE_HOME=self.home)
                env.pop("DISPLAY", None)
                told = subprocess.run([os.environ["ORVANE_BINARY"], "--help"], env=env, capture_output=True,
                                      text=True, timeout=20)
                self.assertEqual(told.returncode, 0, told.stderr)
                self.assertTrue(told.stdout.startswith(usage), told.stdout[:80])


if __name__ == "__main__":
    unittest.main()
