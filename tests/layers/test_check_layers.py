#!/usr/bin/env python3
"""The layer check passes on a tree that points down and fails, naming file and
line, on every kind of include that points up or across and on a Qt Widgets
header outside ui/ folders, widgets/ and main.cpp."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
CHECK = HERE.parent.parent / "scripts" / "check-layers"
FIXTURE = HERE / "fixture" / "src"

# (file added to the clean tree, the include it carries on line 3, what it breaks)
WRONG = [
    ("link/Poller.cpp", "app/Host.h", "upward: link below app"),
    ("base/Settings.cpp", "link/Link.h", "upward: base below link"),
    ("operation/Jog2.cpp", "parameters/ParamMap.h", "across: one floor"),
    ("parameters/ui/Editor.cpp", "operation/ui/Panel.h", "across in ui/"),
    ("parameters/Transfer.cpp", "parameters/ui/Editor.h", "core includes ui/"),
    ("operation/Drive.cpp", "widgets/Lamp.h", "core includes widgets/"),
    ("widgets/Label.cpp", "link/Link.h", "widgets/ above base"),
    ("files/Run.cpp", "app/Menus.h", "upward: files below app"),
]

# (file added to the clean tree, the system header on line 3, what it breaks):
# only ui/ folders, widgets/ and main.cpp use Qt Widgets.
WIDGETS_BELOW_UI = [
    ("operation/PanelModel.cpp", "QLabel", "a widget in a core floor"),
    ("link/Poller.h", "QWidget", "the widget base class in the link"),
    ("parameters/Store.cpp", "QtWidgets/QSpinBox", "a module path in a core floor"),
    ("base/Prompt.cpp", "QtWidgets", "the whole module in base"),
    ("app/Menus.cpp", "QApplication", "the widget application outside ui/"),
]


def run(src):
    return subprocess.run([sys.executable, str(CHECK), str(src)], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_clean_tree_passes(self):
        result = run(FIXTURE)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")

    def test_each_wrong_include_fails_with_file_and_line(self):
        for name, include, what in WRONG:
            with self.subTest(what), tempfile.TemporaryDirectory() as tmp:
                src = pathlib.Path(tmp) / "src"
                shutil.copytree(FIXTURE, src)
                bad = src / name
                bad.parent.mkdir(parents=True, exist_ok=True)
                bad.write_text(f'#include "base/Messages.h"\n\n#include "{include}"\n')
                result = run(src)
                self.assertEqual(result.returncode, 1, result.stdout)
                lines = result.stdout.splitlines()
                self.assertEqual(len(lines), 1, result.stdout)
                self.assertTrue(lines[0].startswith(f'{bad}:3: includes "{include}": '), lines[0])

    def test_widgets_include_below_ui_fails_with_file_and_line(self):
        for name, header, what in WIDGETS_BELOW_UI:
            with self.subTest(what), tempfile.TemporaryDirectory() as tmp:
                src = pathlib.Path(tmp) / "src"
                shutil.copytree(FIXTURE, src)
                bad = src / name
                bad.parent.mkdir(parents=True, exist_ok=True)
                bad.write_text(f'#include "base/Messages.h"\n\n#include <{header}>\n')
                result = run(src)
                self.assertEqual(result.returncode, 1, result.stdout)
                lines = result.stdout.splitlines()
                self.assertEqual(len(lines), 1, result.stdout)
                self.assertTrue(lines[0].startswith(f"{bad}:3: includes <{header}>: "), lines[0])


if __name__ == "__main__":
    unittest.main()
