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


def start():
    log = open(os.path.join(work, "quillet.log"), "a")
    return subprocess.Popen([binary], stdout=log, stderr=log)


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

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("crash check passed")
