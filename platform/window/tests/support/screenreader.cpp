/*
 * Looks up an accessible object from a window title and a path of child numbers, then answers
 * questions about it. Each call searches again from the top-level windows and keeps no pointer
 * afterwards; Read copies what it finds into a plain struct. A missing window or child ends as
 * none, false or -1.
 */
#include "platform/window/tests/support/screenreader.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QWindow>

namespace screenreader {
namespace {

QAccessibleInterface* Find(const std::string& title, const std::vector<int>& path) {
    QAccessibleInterface* object = nullptr;
    // The search does not stop at a match, so with two windows of the same title the later one in
    // Qt's list is used.
    for (QWindow* view : QGuiApplication::topLevelWindows())
        if (view->title() == QString::fromStdString(title))
            object = QAccessible::queryAccessibleInterface(view);
    // The path {0, 2} goes to the window's first child and then to that one's third. A null met on
    // the way is carried to the end, and an empty path gives the window's own object.
    for (const int at : path)
        object = object ? object->child(at) : nullptr;
    return object;
}

std::string RoleName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Tree:
        return "tree";
    case QAccessible::TreeItem:
        return "tree item";
    case QAccessible::Window:
        return "window";
    default:
        return "other";
    }
}

} // namespace

std::optional<Object> Read(const std::string& title, const std::vector<int>& path) {
    QAccessibleInterface* object = Find(title, path);
    if (object == nullptr)
        return std::nullopt;
    Object read;
    read.name = object->text(QAccessible::Name).toStdString();
    read.role = RoleName(object->role());
    const QAccessible::State state = object->state();
    read.expandable = state.expandable;
    read.expanded = state.expanded;
    read.collapsed = state.collapsed;
    read.active = state.active;
    read.offersText = object->textInterface() != nullptr;
    read.offersValue = object->valueInterface() != nullptr;
    read.children = object->childCount();
    // Objects without an action interface leave the list empty.
    if (QAccessibleActionInterface* actions = object->actionInterface())
        for (const QString& name : actions->actionNames())
            read.actions.push_back(name == QAccessibleActionInterface::setFocusAction()
                                       ? "focus"
                                       : name.toStdString());
    // QRect rounds the centre in whole pixels: a left edge of 10 and a width of 20 give 19.
    const QPoint centre = object->rect().center();
    read.centreX = centre.x();
    read.centreY = centre.y();
    return read;
}

bool SameObjectTwice(const std::string& title, const std::vector<int>& path) {
    QAccessibleInterface* once = Find(title, path);
    // The null check comes first, since two failed searches would also compare equal.
    return once != nullptr && once == Find(title, path);
}

// The point is in screen coordinates, as are centreX and centreY from Read, so those can be passed
// in here for a child.
int ChildAt(const std::string& title, const std::vector<int>& path, int x, int y) {
    QAccessibleInterface* object = Find(title, path);
    QAccessibleInterface* under = object ? object->childAt(x, y) : nullptr;
    return under ? object->indexOfChild(under) : -1;
}

bool CastsToText(const std::string& title, const std::vector<int>& path) {
    QAccessibleInterface* object = Find(title, path);
    return object != nullptr && object->interface_cast(QAccessible::TextInterface) != nullptr;
}

} // namespace screenreader
