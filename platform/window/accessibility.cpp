/*
 * Answers the questions of Qt's accessibility layer about the program's windows and passes their
 * changes on to it. Nearly every answer goes through QueryAccessible, which fills in defaults and
 * lets the window complete them in WM_GETOBJECT, so the objects hold no copy of a window's state.
 * Top-level windows get their objects through the factory that InstallAccessibility registers;
 * child windows and the items a window draws get theirs on demand, with the ids kept in one
 * registry. NotifyWinEvent turns window events into Qt updates and drops registered objects when
 * their window or item goes. Actions travel back to the window as messages.
 */
#include "platform/window/accessibility.h"

#include "platform/system/programtext.h"
#include "platform/window/screenview_qt.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace plat {

namespace {

// A window's text (UTF-8, or the code page's bytes of older files) as Qt keeps texts.
QString Text(const std::string& text) {
    const std::u16string units = ProgramTextToUtf16(text);
    // The length is passed along, so a zero inside the text does not end it.
    return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

// The characters before a place counted in the text's bytes.
int CharactersBefore(const std::string& text, int offset) {
    // Clamps the offset to 0 up to the text's length, so a negative one counts nothing and one
    // past the end counts the whole text.
    const std::size_t end = std::min(text.size(), static_cast<std::size_t>(std::max(0, offset)));
    // Counts UTF-16 units, as QString's positions do: in the UTF-8 text "é1" the offset 2 gives 1,
    // because é takes two bytes but one unit. A character outside the basic plane counts as 2.
    return static_cast<int>(ProgramTextToUtf16(std::string_view(text).substr(0, end)).size());
}

// The way back from Text, for what an accessibility tool enters.
std::string ProgramText(const QString& text) {
    return Utf16ToProgramText(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                  static_cast<std::size_t>(text.size())));
}

// Moves only the corner to the screen and keeps the size. With the client area at (100, 200), the
// rectangle 10, 20, 40, 50 becomes x 110, y 220, width 30 and height 30.
QRect ScreenRectOf(HWND hwnd, const RECT& client) {
    POINT topLeft{client.left, client.top};
    ClientToScreen(hwnd, &topLeft);
    return QRect(topLeft.x, topLeft.y, client.right - client.left, client.bottom - client.top);
}

QAccessible::Role RoleOf(AccessibleRole role) {
    // There is no default case, so a compiler that checks switches over enumerations can point out
    // a role without an entry.
    switch (role) {
    case AccessibleRole::Window:
        return QAccessible::Window;
    case AccessibleRole::Dialog:
        return QAccessible::Dialog;
    case AccessibleRole::Pane:
        return QAccessible::Pane;
    case AccessibleRole::PushButton:
        return QAccessible::Button;
    case AccessibleRole::CheckBox:
        return QAccessible::CheckBox;
    case AccessibleRole::RadioButton:
        return QAccessible::RadioButton;
    case AccessibleRole::Grouping:
        return QAccessible::Grouping;
    case AccessibleRole::StaticText:
        return QAccessible::StaticText;
    case AccessibleRole::EditableText:
        return QAccessible::EditableText;
    case AccessibleRole::ComboBox:
        return QAccessible::ComboBox;
    case AccessibleRole::List:
        return QAccessible::List;
    case AccessibleRole::ListItem:
        return QAccessible::ListItem;
    case AccessibleRole::Table:
        return QAccessible::Table;
    case AccessibleRole::Row:
        return QAccessible::Row;
    case AccessibleRole::Tree:
        return QAccessible::Tree;
    case AccessibleRole::TreeItem:
        return QAccessible::TreeItem;
    case AccessibleRole::PageTabList:
        return QAccessible::PageTabList;
    case AccessibleRole::PageTab:
        return QAccessible::PageTab;
    case AccessibleRole::ToolBar:
        return QAccessible::ToolBar;
    case AccessibleRole::StatusBar:
        return QAccessible::StatusBar;
    case AccessibleRole::MenuBar:
        return QAccessible::MenuBar;
    case AccessibleRole::PopupMenu:
        return QAccessible::PopupMenu;
    case AccessibleRole::MenuItem:
        return QAccessible::MenuItem;
    case AccessibleRole::ProgressBar:
        return QAccessible::ProgressBar;
    case AccessibleRole::Slider:
        return QAccessible::Slider;
    case AccessibleRole::ScrollBar:
        return QAccessible::ScrollBar;
    case AccessibleRole::SpinBox:
        return QAccessible::SpinBox;
    case AccessibleRole::Graphic:
        return QAccessible::Graphic;
    case AccessibleRole::Canvas:
        return QAccessible::Canvas;
    case AccessibleRole::Cell:
        return QAccessible::Cell;
    case AccessibleRole::ToolTip:
        return QAccessible::ToolTip;
    case AccessibleRole::Separator:
        return QAccessible::Separator;
    case AccessibleRole::ColumnHeader:
        return QAccessible::ColumnHeader;
    }
    // Reached only by a value outside the cases above.
    return QAccessible::Pane;
}

// Uses Qt's own names where the cases take them from QAccessibleActionInterface and plain words
// for select, expand and collapse. ActionOf compares against these results, so each action needs a
// name of its own.
QString ActionName(int action) {
    switch (action) {
    case AccessiblePress:
        return QAccessibleActionInterface::pressAction();
    case AccessibleToggle:
        return QAccessibleActionInterface::toggleAction();
    case AccessibleSelect:
        return QStringLiteral("select");
    case AccessibleFocus:
        return QAccessibleActionInterface::setFocusAction();
    case AccessibleExpand:
        return QStringLiteral("expand");
    case AccessibleCollapse:
        return QStringLiteral("collapse");
    case AccessibleIncrease:
        return QAccessibleActionInterface::increaseAction();
    case AccessibleDecrease:
        return QAccessibleActionInterface::decreaseAction();
    case AccessibleShowMenu:
        return QAccessibleActionInterface::showMenuAction();
    default:
        return QString();
    }
}

// Inverts ActionName by trying each action in turn. An action that is given a name above but left
// out of this list would be offered to tools, yet doAction would ignore it.
int ActionOf(const QString& name) {
    for (const int action :
         {AccessiblePress, AccessibleToggle, AccessibleSelect, AccessibleFocus, AccessibleExpand,
          AccessibleCollapse, AccessibleIncrease, AccessibleDecrease, AccessibleShowMenu})
        if (ActionName(action) == name)
            return action;
    // doAction takes 0 as an unknown name, so no action may have the value 0.
    return 0;
}

// Roles of whole controls that take the keyboard. Item roles such as ListItem fall to the default,
// because the focus belongs to the window that draws them. A new role is not focusable until it is
// listed here.
bool IsFocusableRole(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::PushButton:
    case AccessibleRole::CheckBox:
    case AccessibleRole::RadioButton:
    case AccessibleRole::EditableText:
    case AccessibleRole::ComboBox:
    case AccessibleRole::List:
    case AccessibleRole::Table:
    case AccessibleRole::Tree:
    case AccessibleRole::PageTabList:
    case AccessibleRole::Slider:
    case AccessibleRole::SpinBox:
    case AccessibleRole::Canvas:
        return true;
    default:
        return false;
    }
}

// Direct children only, from the first sibling to the last. The list is built anew at each call,
// so a child's place shifts when windows before it come or go.
std::vector<HWND> Children(HWND hwnd) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

class WindowAccessible;

// The accessibility objects of the windows without a Qt window of their own (child windows)
// and of the windows' items: made on first demand, kept by Qt's cache under their ids, and
// dropped when their window goes.
struct Registry {
    std::map<HWND, QAccessible::Id> windows;
    // The key sorts by window and then by item, counted from 0, so one window's items lie side by
    // side and ForgetItems can erase them as a run.
    std::map<std::pair<HWND, int>, QAccessible::Id> items;
    // The text each window held when the tree was last told of a change, so that the next
    // change says what went and what came.
    std::map<HWND, QString> toldTexts;
};

// Made once and never deleted, so a window that reports its end while static objects are being
// destroyed still finds it.
Registry& Objects() {
    static Registry* registry = new Registry;
    return *registry;
}

// Declared ahead because the two classes call these makers, and the makers construct the classes.
QAccessibleInterface* WindowInterface(HWND hwnd);
QAccessibleInterface* ItemInterface(HWND hwnd, int item);

// Drops the objects of the window's items from the one at `from` on.
void ForgetItems(HWND hwnd, int from) {
    Registry& registry = Objects();
    // Starts at the first key not below the given item and stops at the next window's entries.
    // With items 0 to 4 and `from` 3, items 3 and 4 go.
    for (auto it = registry.items.lower_bound({hwnd, from});
         it != registry.items.end() && it->first.first == hwnd;) {
        // Object and entry must go together: an id left in the map would make ItemInterface look
        // up a deleted object.
        QAccessible::deleteAccessibleInterface(it->second);
        it = registry.items.erase(it);
    }
}

void ForgetWindow(HWND hwnd) {
    ForgetItems(hwnd, 0);
    Registry& registry = Objects();
    // Without this a later window with the same handle value would be compared with the old
    // window's text.
    registry.toldTexts.erase(hwnd);
    // A top-level window has no entry here, since its object is made for its QWindow by the
    // factory.
    if (const auto found = registry.windows.find(hwnd); found != registry.windows.end()) {
        QAccessible::deleteAccessibleInterface(found->second);
        registry.windows.erase(found);
    }
}

// The parts both kinds of object share: the text and action answers of an object whose
// window answers the query.
class QueryAnswers : public QAccessibleActionInterface {
public:
    explicit QueryAnswers(HWND window, int item) : hwnd(window), index(item) {}

    QStringList actionNames() const override {
        QStringList names;
        for (const int action : Actions())
            names << ActionName(action);
        return names;
    }
    // The action is posted, as a click waits in the queue: what it starts may run a loop of
    // its own (a menu, a modal dialog), and the tool that asked hears back at once.
    void doAction(const QString& name) override {
        // An unknown name gives 0 and nothing happens.
        if (const int action = ActionOf(name)) {
            // Focus on the window itself is set directly. Anything else goes to the window as a
            // message whose lParam is the item, or -1 when the window itself is meant.
            if (action == AccessibleFocus && index < 0)
                SetFocus(hwnd);
            else
                PostMessage(hwnd, WM_ACCESSIBLEACTION, static_cast<WPARAM>(action),
                            static_cast<LPARAM>(index));
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    // An item offers the actions its window reports; the window itself gets focus added when it
    // can take it. If the window reports press, its items offer press and a focusable window
    // offers press and focus.
    std::vector<int> Actions() const {
        std::vector<int> actions = QueryAccessible(hwnd).actions;
        if (index < 0 && IsFocusable())
            actions.push_back(AccessibleFocus);
        return actions;
    }
    // Controls the user works with take the keyboard; panes, texts and frames do not.
    bool IsFocusable() const {
        // The cheap tests come first, so that the window is queried only when they pass.
        // Visibility is not asked here, unlike in IsAccessibleFocusable.
        return (GetWindowStyle(hwnd) & WS_CHILD) && IsWindowEnabled(hwnd) &&
               IsFocusableRole(QueryAccessible(hwnd).role);
    }

    HWND hwnd;
    int index; // the item's; -1 for the window itself
};

// One window of the layer.
class WindowAccessible : public QAccessibleInterface,
                         public QueryAnswers,
                         public QAccessibleTextInterface,
                         public QAccessibleValueInterface {
public:
    WindowAccessible(HWND window, QWindow* view) : QueryAnswers(window, -1), view_(view) {}

    // The object may still be held by a tool after its window has gone; this is how Qt learns of
    // it.
    bool isValid() const override { return IsRealWindow(hwnd); }
    QObject* object() const override { return view_; }
    // A child window answers the Qt window of its top-level window, having none of its own.
    QWindow* window() const override { return ScreenViewOf(GetAncestor(hwnd, GA_ROOT)); }

    QAccessibleInterface* parent() const override {
        const HWND parentWindow = GetParent(hwnd);
        // The style is tested because GetParent can answer the owner of a popup window, which is
        // not its parent. Top-level windows hang directly under the application's object.
        if ((GetWindowStyle(hwnd) & WS_CHILD) && parentWindow)
            return WindowInterface(parentWindow);
        return QAccessible::queryAccessibleInterface(qApp);
    }
    // The items come first and the child windows after them; child() relies on the same order.
    int childCount() const override {
        return static_cast<int>(QueryAccessible(hwnd).items.size() + Children(hwnd).size());
    }
    QAccessibleInterface* child(int at) const override {
        if (at < 0)
            return nullptr;
        const int items = static_cast<int>(QueryAccessible(hwnd).items.size());
        // With 3 items and 2 child windows, places 0 to 2 are items, 3 and 4 are windows, and 5
        // gives null.
        if (at < items)
            return ItemInterface(hwnd, at);
        const std::vector<HWND> children = Children(hwnd);
        const std::size_t window = static_cast<std::size_t>(at - items);
        return window < children.size() ? WindowInterface(children[window]) : nullptr;
    }
    // Comparing pointers works because the makers return the registered object for a window or
    // item instead of a new one each time. Objects not made before are made on the way.
    int indexOfChild(const QAccessibleInterface* other) const override {
        for (int at = 0, count = childCount(); at < count; ++at)
            if (child(at) == other)
                return at;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Runs backwards, so where children overlap the later one wins, and child windows win over
        // drawn items. Only direct children are tried.
        for (int at = childCount() - 1; at >= 0; --at) {
            QAccessibleInterface* candidate = child(at);
            if (candidate && !candidate->state().invisible && candidate->rect().contains(x, y))
                return candidate;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const HWND focus = GetFocus();
        // A window holding the focus itself answers its focused item, or null when no item has the
        // focus.
        if (focus == hwnd) {
            const AccessibleQuery query = QueryAccessible(hwnd);
            for (std::size_t at = 0; at < query.items.size(); ++at)
                if (query.items[at].focused)
                    return ItemInterface(hwnd, static_cast<int>(at));
            return nullptr;
        }
        // Climbs from the focus to the direct child on the path. With the focus in an edit inside
        // a pane of a dialog, the dialog answers the pane and the pane answers the edit. The style
        // test keeps a popup owned by this window from passing as its child.
        for (HWND above = focus; above; above = GetParent(above))
            if (GetParent(above) == hwnd && (GetWindowStyle(above) & WS_CHILD))
                return WindowInterface(above);
        return nullptr;
    }

    QString text(QAccessible::Text kind) const override {
        const AccessibleQuery query = QueryAccessible(hwnd);
        switch (kind) {
        case QAccessible::Name:
            return Text(query.name);
        case QAccessible::Description:
            return Text(query.description);
        case QAccessible::Value:
            // A window with text but no separate value gives its text as the value, so an edit's
            // content can be read this way too.
            return Text(query.hasText && query.value.empty() ? query.text : query.value);
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        // Only the value of an editable window can be set; requests to change names or other texts
        // are ignored.
        if (kind != QAccessible::Value || !QueryAccessible(hwnd).editable)
            return;
        const std::string typed = ProgramText(text);
        // SendMessage returns after the window has handled the text, so the local string lives
        // long enough. A posted message would leave a dangling pointer.
        SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
    }
    QRect rect() const override {
        RECT area{};
        GetWindowRect(hwnd, &area);
        // QRect takes a width and a height, not the far corner; the place is in screen
        // coordinates.
        return QRect(area.left, area.top, area.right - area.left, area.bottom - area.top);
    }
    QAccessible::Role role() const override { return RoleOf(QueryAccessible(hwnd).role); }
    QAccessible::State state() const override {
        const AccessibleQuery query = QueryAccessible(hwnd);
        QAccessible::State state;
        state.invisible = !IsWindowVisible(hwnd);
        state.disabled = !IsWindowEnabled(hwnd);
        // An editable window counts as focusable even when its role is not in IsFocusableRole.
        state.focusable = IsFocusable() || query.editable;
        state.focused = GetFocus() == hwnd;
        state.checkable = query.checkable;
        state.checked = query.checked;
        state.pressed = query.pressed;
        state.editable = query.editable;
        // Read-only is said only of windows that have text, not of buttons or panes.
        state.readOnly = query.hasText && !query.editable;
        state.multiLine = query.multiLine;
        state.multiSelectable = query.multiSelectable;
        // Child windows have no view and so are never reported as active.
        state.active = view_ != nullptr && view_->isActive();
        return state;
    }
    // Offers an interface only when the window's answer backs it. The casts to the exact base are
    // needed: the base classes lie at different addresses inside the object, and the void pointer
    // no longer tells which one is meant.
    void* interface_cast(QAccessible::InterfaceType type) override {
        const AccessibleQuery query = QueryAccessible(hwnd);
        if (type == QAccessible::ActionInterface && !Actions().empty())
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::TextInterface && query.hasText)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ValueInterface && query.hasValue)
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    // ---- The text of an edit, a notation ----
    void selection(int at, int* start, int* end) const override {
        const AccessibleQuery query = QueryAccessible(hwnd);
        // There is at most one selection, number 0. Equal ends are a bare caret and give 0 and 0.
        const bool any = at == 0 && query.selectionEnd > query.selectionStart;
        *start = any ? CharactersBefore(query.text, query.selectionStart) : 0;
        *end = any ? CharactersBefore(query.text, query.selectionEnd) : 0;
    }
    int selectionCount() const override {
        const AccessibleQuery query = QueryAccessible(hwnd);
        return query.selectionEnd > query.selectionStart ? 1 : 0;
    }
    // Tools can read the selection and the caret but not move them: these requests do nothing.
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override {
        const AccessibleQuery query = QueryAccessible(hwnd);
        // The window counts its caret in bytes, Qt in characters.
        return CharactersBefore(query.text, query.caret);
    }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        // Converts first and cuts afterwards, because the positions count characters, not bytes.
        // `end` is exclusive: 2 and 5 give three characters.
        return Text(QueryAccessible(hwnd).text).mid(start, end - start);
    }
    int characterCount() const override { return Text(QueryAccessible(hwnd).text).size(); }
    // No geometry is given for single characters: the rectangle is empty and no point finds an
    // offset.
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = *end = 0;
        return QString();
    }

    // ---- The value of a slider, a progress bar ----
    QVariant currentValue() const override { return QueryAccessible(hwnd).current; }
    void setCurrentValue(const QVariant& value) override {
        const double wanted = value.toDouble();
        // Sends the address of the local number, which is valid because SendMessage waits for the
        // window.
        SendMessage(hwnd, WM_ACCESSIBLEVALUE, 0, reinterpret_cast<LPARAM>(&wanted));
    }
    QVariant maximumValue() const override { return QueryAccessible(hwnd).maximum; }
    QVariant minimumValue() const override { return QueryAccessible(hwnd).minimum; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // Set by the factory for a top-level window, null for a child window; not owned.
    QWindow* view_;
};

// One item a window draws itself.
class ItemAccessible : public QAccessibleInterface, public QueryAnswers {
public:
    // The object stands for a place in the window's list, not for its content: when the list
    // changes, the same object describes whatever now stands there.
    ItemAccessible(HWND window, int item) : QueryAnswers(window, item) {}

    // Becomes false once the list has grown too short for this place.
    bool isValid() const override { return IsRealWindow(hwnd) && Item().has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return ScreenViewOf(GetAncestor(hwnd, GA_ROOT)); }
    QAccessibleInterface* parent() const override { return WindowInterface(hwnd); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        const std::optional<AccessibleItem> item = Item();
        if (!item)
            return QString();
        if (kind == QAccessible::Name)
            return Text(item->name);
        if (kind == QAccessible::Value)
            return Text(item->value);
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const std::optional<AccessibleItem> item = Item();
        // The window gives item rectangles in its client area; Qt wants them on the screen.
        return item ? ScreenRectOf(hwnd, item->rect) : QRect();
    }
    QAccessible::Role role() const override {
        const std::optional<AccessibleItem> item = Item();
        return item ? RoleOf(item->role) : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        const std::optional<AccessibleItem> item = Item();
        QAccessible::State state;
        if (!item) {
            // The item may have gone since the tool obtained this object, so it reports itself
            // invalid instead of describing another item.
            state.invalid = true;
            return state;
        }
        const AccessibleQuery query = QueryAccessible(hwnd);
        // An item without width counts as invisible even when its window is shown.
        state.invisible = !IsWindowVisible(hwnd) || item->rect.right <= item->rect.left;
        state.disabled = !item->enabled || !IsWindowEnabled(hwnd);
        state.selectable = query.selectableItems;
        state.selected = item->selected;
        state.checkable = item->checkable;
        state.checked = item->checked;
        state.focusable = query.selectableItems;
        // An open menu's selected item is the keyboard's, whichever window holds the focus.
        state.focused =
            item->focused && (GetFocus() == hwnd || query.role == AccessibleRole::PopupMenu);
        state.multiSelectable = query.multiSelectable;
        state.expandable = item->expandable;
        // An expandable item is either expanded or collapsed; any other item is neither.
        state.expanded = item->expandable && item->expanded;
        state.collapsed = item->expandable && !item->expanded;
        return state;
    }
    // Items offer actions at most; text and value interfaces exist for whole windows.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface && !Actions().empty())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

private:
    std::optional<AccessibleItem> Item() const {
        // Not const, so that the item can be moved out of the temporary answer instead of copied.
        AccessibleQuery query = QueryAccessible(hwnd);
        if (index < 0 || static_cast<std::size_t>(index) >= query.items.size())
            return std::nullopt;
        return std::move(query.items[static_cast<std::size_t>(index)]);
    }
};

QAccessibleInterface* WindowInterface(HWND hwnd) {
    if (!IsRealWindow(hwnd))
        return nullptr;
    // For a top-level window Qt keeps the object with the QWindow and calls ScreenViewFactory when
    // it has none yet. Without a screen view there is nothing to answer.
    if (!(GetWindowStyle(hwnd) & WS_CHILD)) {
        QWindow* view = ScreenViewOf(hwnd);
        return view ? QAccessible::queryAccessibleInterface(view) : nullptr;
    }
    Registry& registry = Objects();
    if (const auto found = registry.windows.find(hwnd); found != registry.windows.end())
        return QAccessible::accessibleInterface(found->second);
    auto* made = new WindowAccessible(hwnd, nullptr);
    // Registering hands the object to Qt's cache, which owns it from then on; the registry keeps
    // only its id.
    registry.windows.emplace(hwnd, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface* ItemInterface(HWND hwnd, int item) {
    Registry& registry = Objects();
    // The item is not checked against the window's list here; an object for a place past the end
    // reports itself invalid.
    if (const auto found = registry.items.find({hwnd, item}); found != registry.items.end())
        return QAccessible::accessibleInterface(found->second);
    auto* made = new ItemAccessible(hwnd, item);
    registry.items.emplace(std::pair{hwnd, item}, QAccessible::registerAccessibleInterface(made));
    return made;
}

// Qt asks for the object of its own windows: the layer's screen views.
QAccessibleInterface* ScreenViewFactory(const QString&, QObject* object) {
    auto* view = qobject_cast<QWindow*>(object);
    const HWND hwnd = view ? WindowOfScreenView(view) : nullptr;
    // Null tells Qt that this object is not one of the layer's windows. The new object is not put
    // into the registry, since Qt caches what a factory returns.
    return hwnd ? new WindowAccessible(hwnd, view) : nullptr;
}

QAccessibleInterface* EventTarget(HWND hwnd, LONG child) {
    // Events count items from 1, because 0 is the window itself: child 3 means item 2.
    return child > CHILDID_SELF ? ItemInterface(hwnd, child - 1) : WindowInterface(hwnd);
}

// One hook for the whole program; null while none is set.
WINEVENTPROC& EventHook() {
    static WINEVENTPROC hook = nullptr;
    return hook;
}

} // namespace

std::string WithoutMnemonics(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops the mark and takes the next character as it stands, so "&File" becomes "File" and
        // "A && B" becomes "A & B". A single mark at the end is dropped by the branch below.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        } else if (text[i] == '&') {
            continue;
        }
        plain += text[i];
    }
    return plain;
}

std::string AccessibleLabelOf(HWND control) {
    // Only the sibling directly before the control counts as its label, so the order in which a
    // dialog's windows stand decides the name.
    const HWND before = GetWindow(control, GW_HWNDPREV);
    if (before == nullptr || GetClassName(before) != "Static")
        return std::string();
    std::string label = WithoutMnemonics(GetWindowText(before));
    // Removes colons and spaces from the end in any mixture: "&Name: " ends up as "Name".
    while (!label.empty() && (label.back() == ':' || label.back() == ' '))
        label.pop_back();
    return label;
}

bool IsAccessibleFocusable(HWND hwnd) {
    // For callers without an answer at hand; the other overload spares a second query.
    return IsAccessibleFocusable(hwnd, QueryAccessible(hwnd));
}

// Stricter than the test behind the focus action: the window must also be visible, and a push
// button must have a name.
bool IsAccessibleFocusable(HWND hwnd, const AccessibleQuery& query) {
    if (!(GetWindowStyle(hwnd) & WS_CHILD) || !IsWindowEnabled(hwnd) || !IsWindowVisible(hwnd))
        return false;
    if (query.role == AccessibleRole::PushButton && query.name.empty())
        return false;
    return IsFocusableRole(query.role);
}

AccessibleRows AccessibleRowsOf(int count, int top, int shown) {
    // Up to the limit all rows are offered, and a negative count gives none.
    if (count <= AccessibleRowLimit)
        return AccessibleRows{0, std::max(0, count)};
    // Beyond the limit only the rows on view are offered. With a count above it of 100000, top
    // 99990 and shown 30, first is 99990 and the number of rows is cut to 10. Clamping `first` to
    // the count keeps the upper bound of the next clamp from going negative.
    const int first = std::clamp(top, 0, count);
    return AccessibleRows{first, std::clamp(shown, 0, count - first)};
}

// Runs for nearly each property a tool reads, so a window's WM_GETOBJECT handler is called very
// often.
AccessibleQuery QueryAccessible(HWND hwnd) {
    AccessibleQuery query;
    const DWORD style = GetWindowStyle(hwnd);
    if (style & WS_CHILD) {
        query.role = AccessibleRole::Pane;
    } else {
        query.role = IsDialogWindow(hwnd) ? AccessibleRole::Dialog : AccessibleRole::Window;
    }
    // The window text is the default name. This and the role must be set before the message is
    // sent, so that the window can replace them.
    query.name = WithoutMnemonics(GetWindowText(hwnd));
    // The window writes straight into the local answer, which works because SendMessage waits. A
    // window that ignores the message keeps the defaults.
    SendMessage(hwnd, WM_GETOBJECT, 0, reinterpret_cast<LPARAM>(&query));
    return query;
}

void SetWinEventHook(WINEVENTPROC hook) {
    // Replaces the hook set before; null removes it.
    EventHook() = hook;
}

void NotifyWinEvent(DWORD event, HWND hwnd, LONG objectId, LONG child) {
    // The hook hears each event, even when Qt's accessibility is not active or no application
    // object exists.
    if (WINEVENTPROC hook = EventHook())
        hook(event, hwnd, objectId, child);
    // The cast gives null without an application object and also for one that has no windows, such
    // as a plain QCoreApplication.
    if (!QAccessible::isActive() || qobject_cast<QGuiApplication*>(qApp) == nullptr)
        return;
    // Handled before the target is looked up, as that could make a new object for a window that is
    // just going. The end of a single item changes nothing here; a reorder event drops surplus
    // items.
    if (event == EVENT_OBJECT_DESTROY) {
        if (child == CHILDID_SELF)
            ForgetWindow(hwnd);
        return;
    }
    // Drops the objects past the new end: if 10 items became 6, those of places 6 to 9 go. The
    // others stay and describe the new content of their places.
    if (event == EVENT_OBJECT_REORDER)
        ForgetItems(hwnd, static_cast<int>(QueryAccessible(hwnd).items.size()));
    QAccessibleInterface* target = EventTarget(hwnd, child);
    // A top-level window without a screen view, for example, has no object to report on.
    if (target == nullptr)
        return;
    switch (event) {
    case EVENT_OBJECT_FOCUS: {
        QAccessibleEvent focus(target, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
        break;
    }
    case EVENT_OBJECT_NAMECHANGE: {
        QAccessibleEvent named(target, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        break;
    }
    case EVENT_OBJECT_DESCRIPTIONCHANGE: {
        QAccessibleEvent described(target, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
        break;
    }
    case EVENT_OBJECT_STATECHANGE: {
        QAccessible::State changed;
        // These flags say which states may have changed, not what they are now; the current ones
        // come from state().
        changed.checked = changed.disabled = changed.invisible = changed.pressed = true;
        changed.selected = changed.expanded = changed.collapsed = true;
        QAccessibleStateChangeEvent state(target, changed);
        QAccessible::updateAccessibility(&state);
        break;
    }
    case EVENT_OBJECT_VALUECHANGE: {
        // The value is read at this moment, so the window must have changed it before it sends the
        // event.
        QAccessibleValueChangeEvent value(target, target->text(QAccessible::Value));
        QAccessible::updateAccessibility(&value);
        break;
    }
    case EVENT_OBJECT_TEXTCHANGE: {
        // Qt's bridge reads a text update as the text removed and the text put in its place.
        QAccessibleTextInterface* text = target->textInterface();
        if (text == nullptr)
            break;
        QString now = text->text(0, text->characterCount());
        // The first event for a window finds an empty text here, so the whole text is reported as
        // put in.
        QString& told = Objects().toldTexts[hwnd];
        QAccessibleTextUpdateEvent updated(target, 0, told, now);
        // The event has its own copy of the old text by now, so the new one can take its place.
        // The order matters: storing it earlier would report the new text as the one removed.
        told = std::move(now);
        QAccessible::updateAccessibility(&updated);
        break;
    }
    case EVENT_OBJECT_LOCATIONCHANGE: {
        QAccessibleTextInterface* text = target->textInterface();
        // Of the location changes only the caret's is passed on; a window that merely moved is not
        // reported.
        if (objectId != OBJID_CARET || text == nullptr)
            break;
        QAccessibleTextCursorEvent moved(target, text->cursorPosition());
        QAccessible::updateAccessibility(&moved);
        break;
    }
    case EVENT_OBJECT_SELECTION: {
        QAccessibleEvent selection(target, QAccessible::Selection);
        QAccessible::updateAccessibility(&selection);
        break;
    }
    case EVENT_OBJECT_SHOW:
    case EVENT_OBJECT_HIDE: {
        QAccessibleEvent shown(target, event == EVENT_OBJECT_SHOW ? QAccessible::ObjectShow
                                                                  : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&shown);
        break;
    }
    case EVENT_OBJECT_CREATE:
    case EVENT_OBJECT_REORDER: {
        QAccessibleEvent reordered(target, event == EVENT_OBJECT_CREATE
                                               ? QAccessible::ObjectCreated
                                               : QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reordered);
        break;
    }
    // Other events reach the hook only.
    default:
        break;
    }
}

void InstallAccessibility() {
    // Must run before a tool asks for a top-level window, since WindowInterface depends on this
    // factory for those.
    QAccessible::installFactory(&ScreenViewFactory);
}

} // namespace plat
