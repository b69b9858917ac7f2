#!/usr/bin/python3
"""Works the running panel through the desktop's accessibility bus, as a screen
reader does. Run inside a D-Bus session of its own (dbus-run-session) on a
display: starts the panel, walks the main window and every other window of the
program (opened as an operator opens it), reads VFO A,
presses XMT by its accessible action and listens for the announcement.

Usage: atspi_panel.py PANEL WORKDIR
Prints one finding a line: "UNNAMED <window> <role> <index path>",
"CHECKED <window> <count>", "VFOA <name>", "XMT pressed",
"ANNOUNCED <text>", "ERROR <text>"."""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

CHECKED_ROLES = {
    "push button", "toggle button", "combo box", "scroll bar", "slider", "spin button",
    "check box", "radio button", "text", "entry", "label", "progress bar", "list",
}

# Each window: what an operator chooses to open it (a menu path, or a button of
# the main window by its name), the text its title starts or ends with, and the
# button that closes it (None: Escape). Frequency Select is titled by its list
# file once one is read. Scan Bands opens the Band Map beside it, which stays
# open; the Band Map's menu entry brings it up again.
DIALOGS = [
    ("Port Setup", ["Setup", "Port Setup"], ["Port Setup"], "Cancel"),
    ("CAT Setup", ["Setup", "CAT Setup"], ["CAT Setup"], "Cancel"),
    ("Audio Setup", ["Setup", "Audio Setup"], ["Audio Setup"], "Exit"),
    ("Channel Setup", ["Setup", "Channels"], ["Channel Setup"], "Exit Setup"),
    ("About QD-6250", ["Help", "About"], ["About QD-6250"], "OK"),
    ("Frequency Select", "40 metres band", ["Frequency Select", "M40List.txt"], "Exit"),
    ("Scan Freqs", ["Scan", "Scan Freqs"], ["Scan Freqs"], None),
    ("Scan Bands", ["Scan", "Scan Bands"], ["Scan Bands"], None),
    ("Band Map", ["Scan", "Band Map"], ["Band Map"], None),
]

events = []
context = GLib.MainContext.default()


def say(*words):
    print(*words, flush=True)


def pump(seconds):
    end = time.time() + seconds
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(find, seconds):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found:
            return found
        pump(0.2)
    return None


def children(o):
    out = []
    for i in range(o.get_child_count()):
        c = o.get_child_at_index(i)
        if c is not None:
            out.append(c)
    return out


def walk(o, path=()):
    yield o, path
    if o.get_role_name() == "combo box":
        # Its popup list belongs to the box; its entry field is checked.
        for i, c in enumerate(children(o)):
            if c.get_role_name() == "text":
                yield c, path + (i,)
        return
    for i, c in enumerate(children(o)):
        yield from walk(c, path + (i,))


def find(root, role, test):
    for o, _ in walk(root):
        if o.get_role_name() == role and test(o.get_name() or ""):
            return o
    return None


def label_of(o):
    for r in o.get_relation_set():
        if r.get_relation_type() == Atspi.RelationType.LABELLED_BY and r.get_n_targets():
            return r.get_target(0).get_name() or ""
    return ""


def check_names(window, title):
    count = 0
    for o, path in walk(window):
        role = o.get_role_name()
        if role not in CHECKED_ROLES:
            continue
        count += 1
        name = (o.get_name() or "").strip()
        # A combo box's name is its text; a screen reader names it by its label.
        if role == "combo box":
            name = label_of(o).strip()
        if not name:
            say("UNNAMED", title, role.replace(" ", "_"), "/".join(map(str, path)))
    say("CHECKED", title.replace(" ", "_"), count)


def the_app():
    desktop = Atspi.get_desktop(0)
    for a in children(desktop):
        if a.get_name() == "qd6250":
            return a
    return None


def window_titled(app, titles):
    for w in children(app):
        name = w.get_name() or ""
        if (any(name.startswith(t) or name.endswith(t) for t in titles)
                and w.get_role_name() in ("frame", "dialog", "window")):
            return w
    return None


def press(o):
    o.do_action(0)


def open_dialog(main, how):
    if isinstance(how, str):
        button = find(main, "push button", lambda n: n == how)
        if button is None:
            return False
        press(button)
        return True
    item = main
    for step in how:
        item = find(item, "menu item", lambda n, s=step: n == s)
        if item is None:
            return False
    press(item)
    return True


def on_event(event):
    try:
        if event.source.get_role_name() == "notification":
            events.append(event.source.get_name() or "")
    except GLib.Error:
        pass


def main():
    panel_path, work = sys.argv[1], sys.argv[2]
    listener = Atspi.EventListener.new(on_event)
    listener.register("object:property-change:accessible-name")
    listener.register("object:state-changed:showing")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    panel = subprocess.Popen([panel_path], cwd=work, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    try:
        app = wait_for(the_app, 30)
        main_window = app and wait_for(lambda: window_titled(app, ["QD-6250"]), 30)
        # Ready once the REMOTE set-up has enabled XMT.
        xmt = main_window and wait_for(
            lambda: (lambda b: b if b and b.get_state_set().contains(Atspi.StateType.ENABLED)
                     else None)(find(main_window, "push button", lambda n: n.startswith("XMT"))),
            40)
        if not xmt:
            say("ERROR the panel never became ready")
            return
        check_names(main_window, "main window")

        for title, how, titles, close in DIALOGS:
            if not open_dialog(main_window, how):
                say("ERROR cannot open", title)
                continue
            dialog = wait_for(lambda t=titles: window_titled(app, t), 10)
            if not dialog:
                say("ERROR no window", title)
                continue
            pump(0.5)
            check_names(dialog, title)
            if close:
                button = find(dialog, "push button", lambda n, c=close: n == c)
                press(button)
            else:
                Atspi.generate_keyboard_event(0xFF1B, None, Atspi.KeySynthType.SYM)
            if wait_for(lambda t=titles: window_titled(app, t) is None or None, 10) is None:
                say("ERROR still open", title)

        vfo = find(main_window, "filler", lambda n: n.startswith("VFO A,"))
        say("VFOA", vfo.get_name() if vfo else "missing")

        pump(1)
        del events[:]
        xmt = find(main_window, "push button", lambda n: n.startswith("XMT"))
        press(xmt)
        say("XMT pressed")
        if wait_for(lambda: [e for e in events if "Transmitting" in e], 15):
            say("ANNOUNCED", [e for e in events if "Transmitting" in e][0])
        press(find(main_window, "push button", lambda n: n.startswith("XMT")))
        pump(2)
    finally:
        panel.terminate()
        panel.wait(20)


if __name__ == "__main__":
    main()
