"""What a screen reader hears of a window, as a tree recorded from the
accessibility bus, and the faults in it.

The tree is plain data (dicts and lists), so the checks run alike on a tree
read from the bus just now and on one recorded earlier (see tst_bus_checker.py).

A node: {"role", "name", "description", "labels" (names of the labels tied to
it), "text" (None when it has no text interface), "states", "path",
"children"}.
"""

# Roles a screen reader treats as controls: each needs a name of its own.
CONTROL_ROLES = {
    "push button", "toggle button", "check box", "radio button", "combo box", "text",
    "spin button", "scroll bar", "slider", "page tab", "table", "menu item",
}
# Roles of value displays (labels that show a position, a state, an error; lamps).
DISPLAY_ROLES = {"label", "static", "indicator"}


def spoken_name(node):
    """The name a screen reader says: the labels tied to the control, else its
    own name (on Linux a choice box's own name is the item it shows)."""
    if node["labels"]:
        return " ".join(node["labels"]).strip()
    return (node["name"] or "").strip()


def current_value(node):
    """What the control holds now: a choice box's item, a text box's text."""
    if node["role"] == "combo box":
        # Qt names a choice box by its item, or by its label while it shows none.
        name = (node["name"] or "").strip()
        return "" if name in node["labels"] else name
    if node["role"] in ("text", "spin button") and node["text"] is not None:
        return node["text"].strip()
    return None


def shown(node):
    return "showing" in node["states"] and "visible" in node["states"]


def says_something(name):
    return sum(1 for c in name if c.isalpha()) >= 2


def control_id(node):
    """How a fault names a control: its role, its path in the window and what
    it is called or holds."""
    bits = [node["role"], "at", "/".join(str(i) for i in node["path"]) or "window"]
    name = spoken_name(node)
    if name:
        bits.append('"%s"' % name)
    value = current_value(node)
    if value and value != name:
        bits.append("(holding \"%s\")" % value)
    return " ".join(bits)


def walk(node):
    yield node
    for child in node["children"]:
        yield from walk(child)


def controls(tree):
    """The controls and displays on screen, not the parts Qt builds inside a
    table (its cells and headers are checked as a table)."""
    found = []

    def visit(node, in_table):
        if not shown(node):
            return
        if not in_table and (node["role"] in CONTROL_ROLES or node["role"] in DISPLAY_ROLES):
            found.append(node)
        for child in node["children"]:
            visit(child, in_table or node["role"] == "table")

    visit(tree, False)
    return found


def name_faults(window, tree):
    """A control without a spoken name, a control named by what it holds, two
    controls of one window with one name."""
    faults = []
    owner = {}
    for node in controls(tree):
        if node["role"] in DISPLAY_ROLES and not node["labels"] and node["text"] is None:
            continue  # a caption: its name is its text
        name = spoken_name(node)
        value = current_value(node)
        if not says_something(name):
            faults.append("%s: %s has no spoken name" % (window, control_id(node)))
            continue
        if value is not None and value == name:
            faults.append("%s: %s is named by its value \"%s\"" % (window, control_id(node), value))
            continue
        if name in owner:
            faults.append('%s: %s and %s are both called "%s"' % (window, owner[name], control_id(node), name))
        else:
            owner[name] = control_id(node)
    return faults


def table_faults(window, tree):
    """Tables: every column and every row has a header with a name of its own."""
    faults = []
    for node in walk(tree):
        if node["role"] != "table" or not shown(node):
            continue
        table = node.get("table")
        if table is None:
            faults.append("%s: %s has no table interface" % (window, control_id(node)))
            continue
        for kind in ("columns", "rows"):
            headers = table[kind]
            if not headers:
                faults.append("%s: %s has no %s" % (window, control_id(node), kind))
            missing = [i for i, h in enumerate(headers) if not says_something(h or "")]
            if missing:
                faults.append("%s: %s has %s without a header: %s" % (window, control_id(node), kind, missing[:5]))
            doubled = sorted({h for h in headers if h and headers.count(h) > 1})
            if doubled:
                faults.append("%s: %s has %s headers twice: %s" % (window, control_id(node), kind, doubled[:5]))
    return faults


def find_display(tree, name):
    for node in walk(tree):
        if node["role"] in DISPLAY_ROLES and node["name"] == name and shown(node):
            return node
    return None


def display_faults(window, tree, expected):
    """expected: display name -> a function of the text on the bus that returns
    None when the text is what the window shows, else what it should be."""
    faults = []
    for name, judge in expected.items():
        node = find_display(tree, name)
        if node is None:
            faults.append('%s: no value display "%s" on screen' % (window, name))
        elif node["text"] is None:
            faults.append('%s: value display "%s" carries no text' % (window, name))
        elif not node["text"].strip():
            faults.append('%s: value display "%s" has an empty text' % (window, name))
        else:
            wrong = judge(node["text"])
            if wrong:
                faults.append('%s: value display "%s" reads "%s" where the window shows %s'
                              % (window, name, node["text"], wrong))
    return faults


def window_faults(window, tree, expected_displays):
    return (name_faults(window, tree) + table_faults(window, tree)
            + display_faults(window, tree, expected_displays))


def exactly(wanted):
    return lambda text: None if text == wanted else '"%s"' % wanted


def one_of(choices):
    return lambda text: None if text in choices else "one of %s" % sorted(choices)


def untie_label(tree, spoken):
    """The tree with the label of the control called `spoken` taken away, as
    if the window had never tied one to it."""
    for node in walk(tree):
        if node["labels"] and spoken_name(node) == spoken:
            node["labels"] = []
            return node
    raise KeyError(spoken)
