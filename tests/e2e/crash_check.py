"""Kills the real editor a few seconds after typing, as a crash or a power cut would, and checks
that the typing was on disk and is offered at the next start."""
import glob
import os
import signal
import subprocess
import sys
import time

import pyatspi

binary, work = sys.argv[1], sys.argv[2]
recovery = os.path.join(os.environ["XDG_STATE_HOME"], "Quillet", "recovery")
failures = []


def check(label, got, want):
    if got != want:
        failures.append(f"{label}: got {got!r}, want {want!r}")


def wait_for(predicate, timeout):
    end = time.time() + timeout
    while time.time() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.2)
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.lower() == "quillet":
            return app
    return None


def start(*files):
    log = open(os.path.join(work, "quillet.log"), "a")
    return subprocess.Popen([binary, *files], stdout=log, stderr=log)


def right_side(app):
    for node in walk(app):
        if node.getRole() == pyatspi.ROLE_TEXT and node.name == "Right side":
            return node
    return None


first = start()
app = wait_for(find_app, 20)
editor = wait_for(lambda: right_side(app), 10) if app else None
if editor is None:
    sys.exit("the editor never appeared on the accessibility bus")
editor.queryEditableText().insertText(0, "typed before the crash", 22)

# Soon after typing stops the text is on disk, without any command.
kept = wait_for(lambda: glob.glob(os.path.join(recovery, "untitled.*")), 10)
check("recovery file written", bool(kept), True)
if kept:
    with open(kept[0], encoding="utf-8") as f:
        check("recovery file text", f.read(), "typed before the crash")
first.send_signal(signal.SIGKILL)
first.wait()

second = start()


def offer():
    app = find_app()
    if app is None:
        return None
    for node in walk(app):
        if node.getRole() == pyatspi.ROLE_LABEL and "Show it?" in (node.name or ""):
            return node
    return None


check("offered at the next start", bool(wait_for(offer, 20)), True)
second.send_signal(signal.SIGKILL)
second.wait()


# A file named on the command line: its changes reach its swap file, and after a kill the next
# start offers them before anything can be typed over them.
def read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError:
        return None


def find_node(role, wanted):
    app = find_app()
    if app is None:
        return None
    for node in walk(app):
        if node.getRole() == role and wanted(node.name or ""):
            return node
    return None


named = os.path.join(work, "a.txt")
with open(named, "w", encoding="utf-8") as f:
    f.write("a\n")
third = start(named)
editor = wait_for(lambda: right_side(find_app()) if find_app() else None, 20)
if editor is None:
    sys.exit("the editor never appeared with a file named")
editor.queryEditableText().insertText(0, "typed ", 6)
check("swap file written",
      wait_for(lambda: read(named + ".~QZ") == "typed a\n", 10), True)
third.send_signal(signal.SIGKILL)
third.wait()

fourth = start(named)
asked = wait_for(lambda: find_node(pyatspi.ROLE_LABEL, lambda n: n == "Keep Previous Changes?"),
                 20)
check("kept changes of the first file offered", bool(asked), True)
yes = wait_for(lambda: find_node(pyatspi.ROLE_PUSH_BUTTON, lambda n: n.replace("&", "") == "Yes"),
               5)
check("the question's Yes button", yes is not None, True)
if yes is not None:
    yes.queryAction().doAction(0)
    shown = wait_for(lambda: right_side(find_app()), 10)
    check("kept changes shown",
          wait_for(lambda: shown.queryText().getText(0, -1) == "typed a\n", 10) if shown else None,
          True)
check("swap file kept", read(named + ".~QZ"), "typed a\n")
fourth.send_signal(signal.SIGKILL)
fourth.wait()

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("crash check passed")
