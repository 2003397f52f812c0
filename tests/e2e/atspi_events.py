"""What the running editor tells a screen reader: the events of the right side as the bus brings
them, each for what changed. An edit reports its own text, not the whole text; switching word
wrap changes neither the text nor the name, so the right side reports no text change and no new
name, which a screen reader would announce with the field again."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

failures = []
heard = []


def check(label, got, want):
    if got != want:
        failures.append(f"{label}: got {got!r}, want {want!r}")


def pump(seconds):
    """Lets the bus deliver what is on its way."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(predicate, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        pump(0.05)
        if predicate():
            return True
    return False


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def find_app(timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and (app.get_name() or "").lower() == "quillet":
                return app
        time.sleep(0.2)
    sys.exit("the editor never appeared on the accessibility bus")


def on_event(event):
    heard.append((event.type, event.source, event.any_data))


app = find_app()
nodes = list(walk(app))
right = next((n for n in nodes if n.get_role() == Atspi.Role.TEXT and n.get_name() == "Right side"),
             None)
wrap_button = next((n for n in nodes if n.get_name() == "Word Wrap" and n.get_role() in
                    (Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.CHECK_BOX)),
                   None)
if right is None or wrap_button is None:
    sys.exit("no right side or no Word Wrap button on the bus")

listener = Atspi.EventListener.new(on_event)
for kind in ("object:text-changed", "object:text-caret-moved",
             "object:property-change:accessible-name"):
    listener.register(kind)
pump(1.0)


def from_right(kind):
    return [data for (k, source, data) in heard if k.startswith(kind) and source == right]


def spoken(texts):
    # Qt's events carry a line break as the paragraph separator.
    return [str(t).replace("\u2029", "\n") for t in texts]


typed = "hello\nworld"
Atspi.EditableText.insert_text(right, 0, typed, len(typed))
wait_for(lambda: from_right("object:text-changed:insert"))
check("an edit reports its own text", spoken(from_right("object:text-changed:insert")), [typed])
check("the caret's move is reported", bool(from_right("object:text-caret-moved")), True)


def wrapped():
    return wrap_button.get_state_set().contains(Atspi.StateType.CHECKED) or \
        wrap_button.get_state_set().contains(Atspi.StateType.PRESSED)


for turn in ("on", "off"):
    before = wrapped()
    heard.clear()
    Atspi.Action.do_action(wrap_button, 0)
    check(f"word wrap switched {turn}", wait_for(lambda: wrapped() != before), True)
    pump(1.0)
    check(f"word wrap {turn}: no new name for the right side",
          from_right("object:property-change:accessible-name"), [])
    check(f"word wrap {turn}: no text change", from_right("object:text-changed"), [])
check("the text stays", Atspi.Text.get_text(right, 0, -1), typed)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("accessibility events check passed")
