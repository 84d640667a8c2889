#pragma once
// AccessibilityDriver: what a desktop test reads from the program's accessibility tree and does
// through it, as a screen reader's user does: find windows and controls by role and name, read
// their names, states, values, rows and texts, run their actions and give them the keyboard. It
// talks to the tree through accessibilitydriver.py (libatspi's Python bindings, from Debian),
// which runs on the program's own session bus. Nothing is remembered between two questions: a
// wait asks again until the tree shows what it waits for. (Test support.)
#include "desktop/harness/screenimage.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

// One object of the tree as a search or a listing found it: its number for later questions,
// its role (the desktop's name: "push button", "list item"), name and states then.
struct Accessible {
    int id = -1;
    std::string role;
    std::string name;
    std::vector<std::string> states;

    // Whether the object was found.
    explicit operator bool() const { return id >= 0; }
    // Whether the state ("focused", "selected", "checked", "enabled") was among its states.
    bool Has(const std::string& state) const;
};

// What the tree says of one object now.
struct AccessibleInfo {
    bool found = false; // false: the object is gone or the question failed
    std::string role;
    std::string name;
    std::string description;
    std::vector<std::string> states;
    std::vector<std::string> actions;
    bool hasText = false;
    std::string text;
    bool hasValue = false;
    double current = 0;
    double minimum = 0;
    double maximum = 0;
    int children = 0;
    // Where the object lies on the screen, as the program tells it; empty without a place.
    Rect extents;

    bool Has(const std::string& state) const;
};

class AccessibilityDriver {
public:
    // The driver of the program with the process id, on the session bus at the address; the
    // helper starts now.
    AccessibilityDriver(std::string busAddress, int pid);
    ~AccessibilityDriver();
    AccessibilityDriver(const AccessibilityDriver&) = delete;
    AccessibilityDriver& operator=(const AccessibilityDriver&) = delete;

    // The process whose tree the driver reads.
    int Pid() const { return pid_; }
    // The program's application object, once the tree shows it (empty after the time-out).
    Accessible Application(std::chrono::milliseconds timeout);
    // The first object below `within` (the application when empty) whose role is the one given
    // (any when empty) and whose whole name matches the regular expression, shown on the
    // screen when `showing`; empty when the tree holds none now.
    Accessible Find(const std::string& role, const std::string& name, bool showing = true,
                    const Accessible& within = {});
    // Every such object, in the tree's order (a parent before its children).
    std::vector<Accessible> FindAll(const std::string& role, const std::string& name,
                                    bool showing = true, const Accessible& within = {});
    // Asks Find again until it answers; empty after the time-out.
    Accessible WaitFor(const std::string& role, const std::string& name,
                       std::chrono::milliseconds timeout, bool showing = true,
                       const Accessible& within = {});
    // What the object is now.
    AccessibleInfo Info(const Accessible& object);
    // Asks Info again until the condition holds on it; whether it did within the time-out.
    bool WaitUntil(const Accessible& object, const std::function<bool(const AccessibleInfo&)>& met,
                   std::chrono::milliseconds timeout);
    // The object's children now (a list's rows, a menu's items).
    std::vector<Accessible> Children(const Accessible& object);
    // Runs the object's action of the name ("press", "toggle", "select", "expand"); whether
    // the tree took it.
    bool Do(const Accessible& object, const std::string& action);
    // Gives the object the keyboard; whether the tree took it.
    bool Focus(const Accessible& object);
    // Sets a slider's or spin control's number; whether the tree took it.
    bool SetValue(const Accessible& object, double value);
    // The tree below the object (the application when empty) as indented lines of role, name
    // and states: what a failure's message shows.
    std::string Describe(const Accessible& object = {}, int depth = 6);

private:
    struct Answer {
        bool ok = false;
        std::vector<std::pair<std::string, std::string>> fields;
        std::vector<Accessible> items;
        std::string Field(const std::string& key) const;
    };
    Answer Ask(const std::string& request);
    std::vector<Accessible> Search(const std::string& role, const std::string& name, bool showing,
                                   const Accessible& within, bool all);
    int Root();

    int pid_;
    int root_ = -1;
    struct Helper;
    std::unique_ptr<Helper> helper_;
};

} // namespace desktop
