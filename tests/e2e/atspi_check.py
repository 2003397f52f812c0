"""Reads the running editor through AT-SPI: what a screen reader user hears."""
import sys
import time

import pyatspi

failures = []


def check(label, got, want):
    if got != want:
        failures.append(f"{label}: got {got!r}, want {want!r}")


def find_app(timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower() == "quillet":
                return app
        time.sleep(0.2)
    sys.exit("the editor never appeared on the accessibility bus")


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def by_role(app, role):
    return [n for n in walk(app) if n.getRole() == role]


def wait_for(predicate, timeout=5.0):
    end = time.time() + timeout
    while time.time() < end:
        if predicate():
            return True
        time.sleep(0.1)
    return False


app = find_app()
frames = by_role(app, pyatspi.ROLE_FRAME)
check("window title", frames[0].name if frames else None, "Scrivora")

texts = {n.name: n for n in by_role(app, pyatspi.ROLE_TEXT)}
right = texts.get("Right side")
check("right editor found", right is not None, True)
check("left editor found", "Left side" in texts, True)


def panels():
    return {n.description: n.name for n in walk(app)
            if n.getRole() == pyatspi.ROLE_LABEL and n.description in
            ("Position", "Modified", "Mode", "File")}


wait_for(lambda: panels().get("Position") == "1: 1")
start = panels()
check("position panel", start.get("Position"), "1: 1")
check("mode panel", start.get("Mode"), "INS")
check("file panel", start.get("File"), "(Untitled)")
check("modified panel", start.get("Modified"), "")

button_roles = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX)
buttons = {n.name for n in walk(app) if n.getRole() in button_roles}
for name in ("New File", "Open", "Save File", "Close File", "Print", "Cut", "Copy", "Paste",
             "Selected Previous", "Selected Next", "Auto Indent", "Word Wrap", "Split Window"):
    check(f"button {name}", name in buttons, True)

if right is not None:
    right.queryEditableText().insertText(0, "hello\nworld", 11)
    wait_for(lambda: panels().get("Modified") == "Modified")
    check("modified after typing", panels().get("Modified"), "Modified")
    check("text read back", right.queryText().getText(0, -1), "hello\nworld")



def choose(menu_item):
    """Runs a main-menu item through its accessible action, as a screen reader does."""
    for n in walk(app):
        if n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == menu_item:
            n.queryAction().doAction(0)
            return True
    return False


def press(button):
    """Works a tool-bar button through its first accessible action (Press, or Toggle)."""
    for n in walk(app):
        if n.getRole() in button_roles and n.name == button:
            n.queryAction().doAction(0)
            return n
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


# The split window, opened by its tool-bar button and closed from the Format menu: the left side
# shows the right side's text, read-only, until it closes.
left = texts.get("Left side")
if right is not None and left is not None:
    check("left side hidden at start", showing(left), False)
    split_button = press("Split Window")
    check("Split Window button pressed", split_button is not None, True)
    wait_for(lambda: showing(left))
    check("left side shown by Split Window", showing(left), True)
    check("left side holds the right side's text", left.queryText().getText(0, -1),
          "hello\nworld")
    check("left side not editable", left.getState().contains(pyatspi.STATE_EDITABLE), False)
    if split_button is not None:
        check("Split Window button down", split_button.getState().contains(pyatspi.STATE_CHECKED)
              or split_button.getState().contains(pyatspi.STATE_PRESSED), True)
    check("Split Window chosen", choose("Split Window"), True)
    wait_for(lambda: not showing(left))
    check("left side hidden again", showing(left), False)
    check("right side keeps its text", right.queryText().getText(0, -1), "hello\nworld")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("accessibility check passed")
