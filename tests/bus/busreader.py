"""Reads windows of a running program from the accessibility bus (pyatspi,
as a screen reader does) into the plain trees of a11ycheck."""

import re
import time

import pyatspi
from gi.repository import Atspi, GLib

STATE_NAMES = {
    pyatspi.STATE_SHOWING: "showing",
    pyatspi.STATE_VISIBLE: "visible",
    pyatspi.STATE_ENABLED: "enabled",
    pyatspi.STATE_FOCUSABLE: "focusable",
}


def find_application_of(pid, timeout=60):
    """The application of process pid on the bus."""
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    # Read everything afresh: the program changes under us.
                    app.set_cache_mask(Atspi.Cache.NONE)
                    return app
            except GLib.GError:
                continue
        time.sleep(0.2)
    raise RuntimeError("process %d never appeared on the accessibility bus" % pid)


def find_window(app, title_end, timeout=15):
    """The shown top-level window whose title ends with title_end."""
    end = time.time() + timeout
    while time.time() < end:
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is None:
                continue
            states = window.getState()
            if (window.name or "").endswith(title_end) and states.contains(pyatspi.STATE_SHOWING):
                return window
        time.sleep(0.2)
    raise RuntimeError('no window "...%s" on the bus' % title_end)


def text_of(acc):
    try:
        text = acc.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def ancestors(acc):
    found = []
    parent = acc.parent
    while parent is not None and len(found) < 64:
        found.append(parent)
        parent = parent.parent
    return found


def value_of(acc):
    try:
        return acc.queryValue().currentValue
    except NotImplementedError:
        return None


def labels_of(acc):
    """The names of the labels tied to acc. A group box's title labels every
    control in it; a screen reader speaks it when the focus enters the group,
    not as the control's name, so labels that contain acc do not count."""
    names = []
    around = None
    for relation in acc.getRelationSet():
        if relation.getRelationType() != pyatspi.RELATION_LABELLED_BY:
            continue
        for i in range(relation.getNTargets()):
            target = relation.getTarget(i)
            if target is None or not target.name:
                continue
            if around is None:
                around = ancestors(acc)
            if target not in around:
                names.append(target.name)
    return names


def table_of(acc):
    try:
        table = acc.queryTable()
    except NotImplementedError:
        return None

    def name(header):
        return header.name if header is not None else None

    return {
        "columns": [name(table.getColumnHeader(c)) for c in range(table.nColumns)],
        "rows": [name(table.getRowHeader(r)) for r in range(table.nRows)],
        "cell": name(table.getAccessibleAt(0, 1)) if table.nRows and table.nColumns > 1 else None,
    }


def record(acc, path=()):
    states = acc.getState()
    node = {
        "role": acc.getRoleName(),
        "name": acc.name or "",
        "description": acc.description or "",
        "labels": labels_of(acc),
        "text": text_of(acc),
        "value": value_of(acc) if acc.getRoleName() == "label" else None,
        "states": [n for s, n in STATE_NAMES.items() if states.contains(s)],
        "path": list(path),
        "children": [],
    }
    if node["role"] == "table":
        # Its cells are read through its table interface, not one by one.
        node["table"] = table_of(acc)
        return node
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            node["children"].append(record(child, path + (i,)))
    return node


def find(acc, predicate):
    if predicate(acc):
        return acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        found = find(child, predicate)
        if found is not None:
            return found
    return None


def find_named(window, name, role=None):
    return find(window, lambda a: a.name == name and (role is None or a.getRoleName() == role))


def press(window, name, timeout=30):
    """Presses a button as a screen reader user does, through its action, once
    it is enabled (the panel disables buttons while an axis is busy)."""
    end = time.time() + timeout
    while True:
        button = find_named(window, name, "push button")
        if button is None:
            raise RuntimeError('no button "%s" in "%s"' % (name, window.name))
        if button.getState().contains(pyatspi.STATE_ENABLED):
            break
        if time.time() > end:
            raise RuntimeError('button "%s" stays disabled' % name)
        time.sleep(0.3)
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)


def enabled(window, name):
    button = find_named(window, name, "push button")
    return button is not None and button.getState().contains(pyatspi.STATE_ENABLED)


def record_every_tab(window):
    """The window as seen on each page of its tab widgets, merged: what is
    on screen on any page, once."""
    views = []
    def tab_list():
        return find(window, lambda a: a.getRoleName() == "page tab list")

    tabs = tab_list()
    if tabs is None:
        views.append(record(window))
    else:
        for i in range(tabs.childCount):
            choose_tab(tab_list, i)
            views.append(record(window))
        choose_tab(tab_list, 0)
    return merge(views)


def choose_tab(tab_list, index):
    """As a click on the tab. Qt makes the tabs anew when the page changes, so
    the tab is looked up each time, and the answer to the click may come from
    a tab already gone."""
    try:
        tab_list().getChildAtIndex(index).queryAction().doAction(0)
    except GLib.GError:
        pass
    time.sleep(0.4)


def merge(views):
    seen = {}

    def visit(node):
        if "showing" not in node["states"]:
            return
        key = tuple(node["path"])
        if key not in seen:
            flat = dict(node)
            flat["children"] = []
            seen[key] = flat
        for child in node["children"]:
            visit(child)

    for view in views:
        visit(view)
    root = seen.pop((), None) or {"role": "frame", "name": "", "description": "", "labels": [],
                                  "text": None, "states": ["showing", "visible"], "path": []}
    root = dict(root)
    root["children"] = list(seen.values())
    return root


def count_events(kind, seconds):
    """Events of `kind` ("object:text-changed") heard in the next seconds, by
    the name of the object that raised them."""
    counts = {}

    def heard(event):
        try:
            name = event.source.name or "?"
        except Exception:  # the source may be gone by now
            name = "?"
        counts[name] = counts.get(name, 0) + 1

    pyatspi.Registry.registerEventListener(heard, kind)
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(heard, kind)
    return counts


def wait_for_text(window, name, wanted, timeout):
    end = time.time() + timeout
    text = None
    while time.time() < end:
        display = find_named(window, name)
        text = text_of(display) if display is not None else None
        if text == wanted:
            return
        time.sleep(0.3)
    raise RuntimeError('"%s" reads %r, not "%s"' % (name, text, wanted))


def wait_for_change(window, name, before, timeout):
    end = time.time() + timeout
    text = before
    while time.time() < end:
        text = text_of(find_named(window, name))
        if text != before:
            return text
        time.sleep(0.2)
    return text


def wait_for_motion(log, timeout=30):
    """Until the simulator reports a speed on an axis."""
    end = time.time() + timeout
    while time.time() < end:
        lines = open(log, encoding="utf-8", errors="replace").read().splitlines()[-20:]
        if any(" > SPD " in l and not l.endswith("SPD 00000000,00000000") for l in lines):
            return
        time.sleep(0.2)
    raise RuntimeError("the axes never moved")


def wait_for_description(window, name, pattern, timeout):
    """(True, description) once the named control's description matches the
    regular expression; (False, what it said last) when it never did."""
    end = time.time() + timeout
    said = None
    while time.time() < end:
        display = find_named(window, name)
        said = display.description if display is not None else None
        if said is not None and re.search(pattern, said):
            return True, said
        time.sleep(0.3)
    return False, said
