"""The screen reader of access_bench: it listens on the accessibility bus for what a screen reader
listens for and reads as one reads. On a focus or a caret move it asks the text object for the
caret, the line at the caret and the text attributes there (a reader checks them for a
misspelling); on a text change it takes the changed text from the event and asks for the caret;
a new name of the object with the focus it speaks with that object again, as on a focus (names
of other objects it leaves, as a reader does).

It handles the events one at a time, in the order they came, never inside another's call. The
benchmark sets a hidden line edit's text to "access-bench-mark N" after each measured step; when
the reader reaches that change, everything before it has been read, and it prints "N" on its
standard output.
"""
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)  # the text calls Qt's bridge answers
MARK = "access-bench-mark "
TEXT_EVENTS = ("object:text-changed", "object:text-caret-moved", "object:text-selection-changed")
LISTENED = TEXT_EVENTS + ("object:state-changed:focused", "focus:",
                          "object:property-change:accessible-name")

queue = []
busy = False
focused = None


def text_of(source):
    try:
        return source if source.get_text_iface() is not None else None
    except GLib.Error:
        return None


def read_around_caret(source):
    caret = Atspi.Text.get_caret_offset(source)
    Atspi.Text.get_text_at_offset(source, caret, Atspi.TextBoundaryType.LINE_START)
    Atspi.Text.get_attribute_run(source, caret, False)
    return caret


def read(event):
    global focused
    kind = event.type
    if kind == "object:text-changed:insert" and str(event.any_data).startswith(MARK):
        print(str(event.any_data)[len(MARK):], flush=True)
        return
    renamed = kind == "object:property-change:accessible-name"
    if renamed and event.source != focused:
        return
    entered = kind == "focus:" or (kind == "object:state-changed:focused" and event.detail1 == 1)
    if entered:
        focused = event.source
    if renamed:
        event.source.get_name()
    source = text_of(event.source)
    if source is None:
        return
    if renamed or entered or kind == "object:text-caret-moved":
        read_around_caret(source)
    elif kind.startswith("object:text-changed"):
        # The changed text comes with the event.
        str(event.any_data)
        Atspi.Text.get_caret_offset(source)
    elif kind == "object:text-selection-changed":
        Atspi.Text.get_n_selections(source)


def drain():
    global busy
    if busy:
        return False
    busy = True
    while queue:
        event = queue.pop(0)
        try:
            read(event)
        except GLib.Error:
            pass  # the object went away meanwhile
    busy = False
    return False


def heard(event):
    queue.append(event)
    if len(queue) == 1:
        GLib.idle_add(drain)


# A busy editor answers late, never not at all: wait for it as long as it takes.
Atspi.set_timeout(600_000, 600_000)
listener = Atspi.EventListener.new(heard)
for kind in LISTENED:
    listener.register(kind)
print("listening", flush=True)
GLib.MainLoop().run()
