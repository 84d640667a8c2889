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
from gi.repository import Atspi  # noqa: E402

# The most objects a search walks: the program's biggest windows hold a few thousand.
SEARCH_LIMIT = 20000

objects = []


def remember(accessible):
    objects.append(accessible)
    return len(objects) - 1


def fresh(accessible):
    """The object with what the tree holds now, not what the library kept from before."""
    try:
        accessible.clear_cache()
    except Exception:  # an object that went away keeps no cache either
        pass
    return accessible


def states_of(accessible):
    state_set = accessible.get_state_set()
    return sorted(Atspi.StateType(state).value_nick for state in state_set.get_states())


def role_of(accessible):
    return accessible.get_role_name()


def text_of(accessible):
    text = accessible.get_text_iface()
    if text is None:
        return None
    return text.get_text(0, text.get_character_count())


def value_of(accessible):
    value = accessible.get_value_iface()
    if value is None:
        return None
    return {
        "current": value.get_current_value(),
        "minimum": value.get_minimum_value(),
        "maximum": value.get_maximum_value(),
    }


def extents_of(accessible):
    component = accessible.get_component_iface()
    if component is None:
        return None
    place = component.get_extents(Atspi.CoordType.SCREEN)
    return [place.x, place.y, place.width, place.height]


def actions_of(accessible):
    action = accessible.get_action_iface()
    if action is None:
        return []
    return [action.get_action_name(i) for i in range(action.get_n_actions())]


def summary(accessible, number):
    return {
        "id": number,
        "role": role_of(accessible),
        "name": accessible.get_name() or "",
        "states": states_of(accessible),
    }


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


def matches(accessible, role, name, showing):
    if role and role_of(accessible) != role:
        return False
    if name is not None and re.fullmatch(name, accessible.get_name() or "") is None:
        return False
    if showing and Atspi.StateType.SHOWING not in accessible.get_state_set().get_states():
        return False
    return True


def find(start, role, name, showing, every):
    found = []
    queue = [start]
    walked = 0
    while queue and walked < SEARCH_LIMIT:
        accessible = fresh(queue.pop(0))
        walked += 1
        try:
            if accessible is not start and matches(accessible, role, name, showing):
                found.append(accessible)
                if not every:
                    return found
            count = accessible.get_child_count()
            for index in range(count):
                child = accessible.get_child_at_index(index)
                if child is not None:
                    queue.append(child)
        except Exception:  # an object that went away while it was walked
            continue
    return found


def answer(request):
    op = request.get("op")
    if op == "app":
        application = find_application(int(request["pid"]))
        if application is None:
            return {"ok": False}
        return {"ok": True, "id": remember(application)}
    target = objects[int(request["id" if "id" in request else "in"])]
    fresh(target)
    if op == "find":
        found = find(target, request.get("role", ""), request.get("name"),
                     request.get("showing", False), request.get("all", False))
        listed = [summary(accessible, remember(accessible)) for accessible in found]
        return {"ok": bool(listed), "found": listed}
    if op == "info":
        return {
            "ok": True,
            "role": role_of(target),
            "name": target.get_name() or "",
            "description": target.get_description() or "",
            "states": states_of(target),
            "text": text_of(target),
            "value": value_of(target),
            "actions": actions_of(target),
            "extents": extents_of(target),
            "children": target.get_child_count(),
        }
    if op == "children":
        listed = []
        for index in range(target.get_child_count()):
            child = target.get_child_at_index(index)
            if child is not None:
                listed.append(summary(fresh(child), remember(child)))
        return {"ok": True, "found": listed}
    if op == "parent":
        parent = target.get_parent()
        return {"ok": parent is not None, "id": remember(parent) if parent is not None else -1}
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
