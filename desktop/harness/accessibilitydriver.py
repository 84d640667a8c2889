#!/usr/bin/python3
"""The desktop suite's accessibility driver: reads the program's windows and controls from the
desktop's accessibility tree (AT-SPI, through Debian's libatspi and its Python bindings, the
ones pyatspi wraps) and works them as a screen reader's user does.

It runs beside one program, on that program's own session bus (DBUS_SESSION_BUS_ADDRESS), and
answers requests from the harness: each request is a JSON object on one line of standard input;
each answer is lines of standard output, "ok" or "fail<TAB>why" first, then "key<TAB>value"
lines and "item<TAB>id<TAB>role<TAB>name<TAB>states" lines of objects found, then "end". Tabs,
line breaks and backslashes inside values are written as \t, \n and \\. Objects found are
numbered; later requests name them by that number. Nothing is cached between requests: every
answer reads the tree as it stands then.

Each question to the program is a round trip over the accessibility bus, which the program
answers between its other work: tens of milliseconds on a busy machine. A search and a listing
of children therefore send their questions level by level of the tree, all of one level at once
(the children and role of every object of the level, then the name and states of those that
may match), and wait for the answers together: a walk of a few hundred objects takes as many
round trips as the tree has levels. What one object is (info) takes two rounds: what every
object has with the interfaces it offers, then what those tell. The objects found are named by
their place on the bus; libatspi's object for one, which the requests that work the program
use (do, focus, value, parent), is reached from its parent's when such a request needs it.

Requests ("op"):
  app      {"pid": n}                       the program's application object, when it is there
  find     {"in": id, "role": r, "name": re, "showing": bool, "all": bool}
           the first (or every) object below `in` whose role is r (any when empty) and whose
           name matches the regular expression re (whole name), showing on the screen when asked
  info     {"id": id}                       role, name, description, states, value, text, actions,
                                            the place on the screen (x, y, width, height)
  children {"id": id}                       the children's role, name and states, with their ids
  parent   {"id": id}                       the parent's id
  do       {"id": id, "action": name}       runs the object's action of that name
  focus    {"id": id}                       gives the object the keyboard
  value    {"id": id, "value": v}           sets the value of a slider or spin control
"""

import json
import re
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# The most objects a search walks: the program's biggest windows hold a few thousand.
SEARCH_LIMIT = 20000
# How long one question on the bus may go unanswered, in milliseconds.
ANSWER_WAIT = 30000
ACCESSIBLE = "org.a11y.atspi.Accessible"
PROPERTIES = "org.freedesktop.DBus.Properties"
TEXT = "org.a11y.atspi.Text"
VALUE = "org.a11y.atspi.Value"
ACTION = "org.a11y.atspi.Action"
COMPONENT = "org.a11y.atspi.Component"


class Node:
    """An object of the tree by its place on the bus (its owner's bus name and its path), with
    its parent and its index among the parent's children as the walk found them; libatspi's
    object once a request needed it."""

    def __init__(self, bus_name, path, parent=None, index=-1, accessible=None):
        self.bus_name = bus_name
        self.path = path
        self.parent = parent
        self.index = index
        self.accessible = accessible
        self.placed = False


objects = []
bus = []


def remember(node):
    objects.append(node)
    return len(objects) - 1


def node_of(accessible):
    return Node(accessible.app.bus_name, accessible.path, accessible=accessible)


def accessibility_bus():
    """The connection to the accessibility bus, whose address the session bus gives."""
    if not bus:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                    "GetAddress", None, GLib.VariantType("(s)"),
                                    Gio.DBusCallFlags.NONE, ANSWER_WAIT, None).unpack()[0]
        bus.append(Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None))
    return bus[0]


def ask_all(questions):
    """Sends the questions (node, interface, method, arguments) at once and waits for every
    answer; the answers in the same order, each unpacked, None where the question failed (an
    object that went away)."""
    connection = accessibility_bus()
    answers = [None] * len(questions)
    waiting = [len(questions)]

    def answered(source, result, index):
        try:
            answers[index] = source.call_finish(result).unpack()
        except GLib.Error:
            answers[index] = None
        waiting[0] -= 1

    for index, (node, interface, method, arguments) in enumerate(questions):
        connection.call(node.bus_name, node.path, interface, method, arguments, None,
                        Gio.DBusCallFlags.NONE, ANSWER_WAIT, None, answered, index)
    context = GLib.MainContext.default()
    while waiting[0] > 0:
        context.iteration(True)
    return answers


def children_and_roles_of(nodes):
    """The children of each node, as lists of nodes, and the name of its role; None for both
    of a node that went away."""
    answers = ask_all([(node, ACCESSIBLE, "GetChildren", None) for node in nodes] +
                      [(node, ACCESSIBLE, "GetRole", None) for node in nodes])
    children, roles = [], []
    for node, listed, role in zip(nodes, answers[:len(nodes)], answers[len(nodes):]):
        if listed is None or role is None:
            children.append(None)
            roles.append(None)
            continue
        children.append([Node(bus_name, path, node, index)
                         for index, (bus_name, path) in enumerate(listed[0])])
        roles.append(role_name(role[0]))
    return children, roles


def role_name(number):
    """The desktop's name of the role's number, as libatspi names it."""
    try:
        return Atspi.role_get_name(Atspi.Role(number))
    except ValueError:  # a role newer than the library
        return "unknown"


def described_of(nodes, with_roles):
    """The name and the states' names of each node, its role's name first when asked; None
    for a node that went away."""
    questions = [property_question(node, ACCESSIBLE, "Name") for node in nodes] + \
        [(node, ACCESSIBLE, "GetState", None) for node in nodes]
    if with_roles:
        questions += [(node, ACCESSIBLE, "GetRole", None) for node in nodes]
    answers = ask_all(questions)
    count = len(nodes)
    described = []
    for index in range(count):
        parts = answers[index::count]
        if any(part is None for part in parts):
            described.append(None)
            continue
        details = (parts[0][0] or "", state_names(parts[1][0]))
        described.append((role_name(parts[2][0]),) + details if with_roles else details)
    return described


def state_names(words):
    """The names of the states set in the state set's bits (32 to a word), sorted."""
    names = []
    for word, bits in enumerate(words):
        for bit in range(32):
            if bits & (1 << bit):
                try:
                    names.append(Atspi.StateType(32 * word + bit).value_nick)
                except ValueError:  # a state newer than the library
                    continue
    return sorted(names)


def accessible_of(node):
    """libatspi's object of the node, reached from its parent's the first time it is asked."""
    if node.accessible is None:
        if node.parent is None:
            raise LookupError("the object is not in the tree")
        parent = fresh(accessible_of(node.parent))
        child = parent.get_child_at_index(node.index)
        if child is None or child.path != node.path:
            # The parent's children changed since the walk: the object is looked for among
            # them.
            child = None
            for index in range(parent.get_child_count()):
                candidate = parent.get_child_at_index(index)
                if candidate is not None and candidate.path == node.path:
                    child = candidate
                    break
        if child is None:
            raise LookupError("the object went away")
        node.accessible = child
    return node.accessible


def fresh(accessible):
    """The object with what the tree holds now, not what the library kept from before."""
    try:
        accessible.clear_cache()
    except Exception:  # an object that went away keeps no cache either
        pass
    return accessible


def placed(node):
    """Whether the node is still where the walk that found it saw it: each object on the way
    up to one a request already reached is still its parent's child. The first request about a
    found object asks this once, every step in one round; later ones trust it."""
    steps = []
    at = node
    while at.accessible is None and not at.placed:
        if at.parent is None:
            raise LookupError("the object is not in the tree")
        steps.append(at)
        at = at.parent
    if not steps:
        return True
    answers = ask_all([(step.parent, ACCESSIBLE, "GetChildAtIndex",
                        GLib.Variant("(i)", (step.index,))) for step in steps])
    moved = [step for step, answer in zip(steps, answers)
             if answer is None or answer[0][1] != step.path]
    # A child whose parent's children changed since the walk is looked for among them.
    listed = ask_all([(step.parent, ACCESSIBLE, "GetChildren", None) for step in moved])
    for step, children in zip(moved, listed):
        paths = [path for _, path in children[0]] if children is not None else []
        if step.path not in paths:
            return False
        step.index = paths.index(step.path)
    for step in steps:
        step.placed = True
    return True


def info_of(node):
    """What the tree says of the node now, in two rounds of questions: first what every object
    has and which interfaces it offers, then what those interfaces tell."""
    if not placed(node):
        return {"ok": False, "error": "the object went away"}
    basics = ask_all([
        (node, ACCESSIBLE, "GetInterfaces", None),
        (node, ACCESSIBLE, "GetRole", None),
        property_question(node, ACCESSIBLE, "Name"),
        property_question(node, ACCESSIBLE, "Description"),
        (node, ACCESSIBLE, "GetState", None),
        property_question(node, ACCESSIBLE, "ChildCount"),
    ])
    if any(basic is None for basic in basics):
        return {"ok": False, "error": "the object went away"}
    interfaces, role, name, description, states, children = basics
    offered = set(interfaces[0])
    questions = {}
    if TEXT in offered:
        questions["text"] = (node, TEXT, "GetText", GLib.Variant("(ii)", (0, -1)))
    if VALUE in offered:
        for part, key in (("current", "CurrentValue"), ("minimum", "MinimumValue"),
                          ("maximum", "MaximumValue")):
            questions[part] = property_question(node, VALUE, key)
    if ACTION in offered:
        questions["actions"] = (node, ACTION, "GetActions", None)
    if COMPONENT in offered:
        questions["extents"] = (node, COMPONENT, "GetExtents",
                                GLib.Variant("(u)", (int(Atspi.CoordType.SCREEN),)))
    told = dict(zip(questions, ask_all(list(questions.values()))))
    if any(answer is None for answer in told.values()):
        return {"ok": False, "error": "the object went away"}
    return {
        "ok": True,
        "role": role_name(role[0]),
        "name": name[0] or "",
        "description": description[0] or "",
        "states": state_names(states[0]),
        "text": told["text"][0] if "text" in told else None,
        "value": {part: told[part][0] for part in ("current", "minimum", "maximum")}
        if "current" in told else None,
        "actions": [action[0] for action in told["actions"][0]] if "actions" in told else [],
        "extents": list(told["extents"][0]) if "extents" in told else None,
        "children": children[0],
    }


def property_question(node, interface, name):
    return (node, PROPERTIES, "Get", GLib.Variant("(ss)", (interface, name)))


def actions_of(accessible):
    action = accessible.get_action_iface()
    if action is None:
        return []
    return [action.get_action_name(i) for i in range(action.get_n_actions())]


def find_application(pid):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is None:
            continue
        try:
            if application.get_process_id() == pid:
                application.set_cache_mask(Atspi.Cache.NONE)
                return application
        except Exception:  # an application that left the bus meanwhile
            continue
    return None


def find(start, role, name, showing, every):
    """The objects below the start node that match, in the tree's order (a parent before its
    children, each level in turn), as (node, role, name, states); the first alone unless
    every one is asked for."""
    found = []
    level = [start]
    walked = 0
    while level and walked < SEARCH_LIMIT:
        level = level[:SEARCH_LIMIT - walked]
        walked += len(level)
        children, roles = children_and_roles_of(level)
        candidates = [(node, node_role) for node, node_role in zip(level, roles)
                      if node is not start and node_role is not None and
                      (not role or node_role == role)]
        described = described_of([node for node, _ in candidates], False)
        for (node, node_role), details in zip(candidates, described):
            if details is None:
                continue
            node_name, states = details
            if name is not None and re.fullmatch(name, node_name) is None:
                continue
            if showing and "showing" not in states:
                continue
            found.append((node, node_role, node_name, states))
            if not every:
                return found
        level = [child for listed in children if listed is not None for child in listed]
    return found


def listed_children(target):
    """The children of the node with their roles, names and states, in their order."""
    answer = ask_all([(target, ACCESSIBLE, "GetChildren", None)])[0]
    if answer is None:
        return None
    children = [Node(bus_name, path, target, index)
                for index, (bus_name, path) in enumerate(answer[0])]
    return [(child,) + details for child, details in zip(children, described_of(children, True))
            if details is not None]


def summary(node, role, name, states):
    return {"id": remember(node), "role": role, "name": name, "states": states}


def answer(request):
    op = request.get("op")
    if op == "app":
        application = find_application(int(request["pid"]))
        if application is None:
            return {"ok": False}
        return {"ok": True, "id": remember(node_of(application))}
    node = objects[int(request["id" if "id" in request else "in"])]
    if op == "find":
        found = find(node, request.get("role", ""), request.get("name"),
                     request.get("showing", False), request.get("all", False))
        listed = [summary(*entry) for entry in found]
        return {"ok": bool(listed), "found": listed}
    if op == "children":
        children = listed_children(node)
        if children is None:
            return {"ok": False, "error": "the object went away"}
        return {"ok": True, "found": [summary(*entry) for entry in children]}
    if op == "info":
        return info_of(node)
    target = fresh(accessible_of(node))
    if op == "parent":
        parent = target.get_parent()
        return {"ok": parent is not None,
                "id": remember(node_of(parent)) if parent is not None else -1}
    if op == "do":
        action = target.get_action_iface()
        wanted = request["action"].lower()
        names = actions_of(target)
        for index, name in enumerate(names):
            if name.lower() == wanted:
                return {"ok": bool(action.do_action(index))}
        return {"ok": False, "error": "no action %s among %s" % (wanted, names)}
    if op == "focus":
        component = target.get_component_iface()
        return {"ok": component is not None and bool(component.grab_focus())}
    if op == "value":
        value = target.get_value_iface()
        return {"ok": value is not None and bool(value.set_current_value(float(request["value"])))}
    return {"ok": False, "error": "unknown request %s" % op}


def escaped(value):
    if value is None:
        return ""
    if isinstance(value, (list, tuple)):
        value = ",".join(str(part) for part in value)
    return str(value).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def written(reply):
    if not reply.get("ok"):
        lines = ["fail\t" + escaped(reply.get("error", ""))]
    else:
        lines = ["ok"]
    for key, value in reply.items():
        if key in ("ok", "error"):
            continue
        if key == "found":
            for item in value:
                lines.append("\t".join(["item", str(item["id"]), escaped(item["role"]),
                                        escaped(item["name"]), escaped(item["states"])]))
        elif key == "value" and isinstance(value, dict):
            for part, number in value.items():
                lines.append("value." + part + "\t" + repr(float(number)))
        elif value is not None:
            lines.append(key + "\t" + escaped(value))
    lines.append("end")
    return "\n".join(lines) + "\n"


def main():
    Atspi.init()
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        try:
            reply = answer(json.loads(line))
        except Exception as error:  # a dead object, a bus that went away: the request failed
            reply = {"ok": False, "error": str(error)}
        sys.stdout.write(written(reply))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
