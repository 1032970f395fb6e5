"""The checks of the bus test find what they are there to find.

Runs them on windows recorded from the bus (tests/bus/recorded.json, written
by `tst_bus.py BUILD MODEL FILE`): as recorded they pass; with one fault put in
(a label's tie taken away, a display's text gone, a name given twice) they
fail and name the window and the control.
"""

import copy
import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import a11ycheck  # noqa: E402

with open(os.path.join(HERE, "recorded.json"), encoding="utf-8") as f:
    RECORDED = json.load(f)

ON_LINE = {"Link state": a11ycheck.exactly("On Line")}


def faults(window, tree):
    # The joystick window has no link label.
    expected = {} if window == "joystick window" else ON_LINE
    return a11ycheck.window_faults(window, tree, expected)


def node_called(tree, spoken):
    for node in a11ycheck.walk(tree):
        if a11ycheck.spoken_name(node) == spoken:
            return node
    raise KeyError(spoken)


class RecordedWindows(unittest.TestCase):
    def test_recorded_windows_pass(self):
        for window, tree in RECORDED.items():
            with self.subTest(window=window):
                self.assertEqual(faults(window, tree), [])

    def test_a_choice_box_without_its_label_is_named_by_its_choice(self):
        tree = copy.deepcopy(RECORDED["parameter window"])
        box = a11ycheck.untie_label(tree, "Limit Active Level of Y")
        found = faults("parameter window", tree)
        self.assertEqual(len(found), 1, found)
        self.assertIn("parameter window: combo box at %s" % "/".join(map(str, box["path"])), found[0])
        self.assertIn('is named by its value "%s"' % box["name"], found[0])

    def test_a_speed_rate_box_without_its_label(self):
        tree = copy.deepcopy(RECORDED["main window"])
        a11ycheck.untie_label(tree, "Speed5 rate of X")
        found = faults("main window", tree)
        self.assertEqual(len(found), 1, found)
        self.assertIn("main window: combo box", found[0])

    def test_a_display_without_text(self):
        for text, complaint in ((None, "carries no text"), ("", "has an empty text"),
                                ("Off Line", 'reads "Off Line" where the window shows "On Line"')):
            with self.subTest(text=text):
                tree = copy.deepcopy(RECORDED["program editor"])
                a11ycheck.find_display(tree, "Link state")["text"] = text
                self.assertEqual(faults("program editor", tree),
                                 ['program editor: value display "Link state" ' + complaint])

    def test_two_controls_with_one_name(self):
        tree = copy.deepcopy(RECORDED["main window"])
        node_called(tree, "Speed5 rate of Y")["labels"] = ["Speed5 rate of X"]
        found = faults("main window", tree)
        self.assertEqual(len(found), 1, found)
        self.assertIn('are both called "Speed5 rate of X"', found[0])

    def test_a_grid_column_without_its_axis(self):
        tree = copy.deepcopy(RECORDED["program editor"])
        grid = next(n for n in a11ycheck.walk(tree) if n["role"] == "table")
        grid["table"]["columns"][7] = grid["table"]["columns"][1]
        found = faults("program editor", tree)
        self.assertEqual(len(found), 1, found)
        self.assertIn("columns headers twice", found[0])


if __name__ == "__main__":
    unittest.main()
