#include "platform/window/managerframe_qt.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace plat {

namespace {

// How long the manager has to answer: it answers at once, but a loaded machine may keep it.
constexpr std::chrono::milliseconds kAnswerCeiling(500);

xcb_atom_t AtomNamed(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The 32-bit items of the window's property of the type; empty without it.
std::vector<std::uint32_t> PropertyItems(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t property, xcb_atom_t type) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr);
    std::vector<std::uint32_t> items;
    if (reply && reply->type == type && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        items.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return items;
}

// The frame the manager announced on the window (left, right, top, bottom); none before.
std::optional<QMargins> AnnouncedFrame(xcb_connection_t* connection, xcb_window_t window,
                                       xcb_atom_t extents) {
    const std::vector<std::uint32_t> items =
        PropertyItems(connection, window, extents, XCB_ATOM_CARDINAL);
    if (items.size() != 4)
        return std::nullopt;
    return QMargins(static_cast<int>(items[0]), static_cast<int>(items[2]),
                    static_cast<int>(items[1]), static_cast<int>(items[3]));
}

// Waits for the server's word that the window's property changed; false when none came
// before the deadline.
bool AwaitPropertyChange(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                         std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            const bool wanted = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                                change->window == window && change->atom == property;
            std::free(event);
            if (wanted)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            return false;
    }
}

// Asks on a connection of its own, whose events are its own to wait for: the application's
// connection hands every event to Qt.
QMargins AskOnOwnConnection(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t request = AtomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = AtomNamed(connection, "_NET_FRAME_EXTENTS");
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (tree == nullptr)
        return QMargins();
    const xcb_window_t root = tree->root;
    std::free(tree);
    const std::vector<std::uint32_t> offered =
        PropertyItems(connection, root, AtomNamed(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (std::find(offered.begin(), offered.end(), request) == offered.end())
        return QMargins();
    const std::uint32_t changes = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &changes);
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = window;
    ask.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(connection);
    const auto deadline = std::chrono::steady_clock::now() + kAnswerCeiling;
    std::optional<QMargins> frame = AnnouncedFrame(connection, window, extents);
    while (!frame && AwaitPropertyChange(connection, window, extents, deadline))
        frame = AnnouncedFrame(connection, window, extents);
    return frame.value_or(QMargins());
}

} // namespace

QMargins AskManagerFrame(QWindow& view) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr)
        return QMargins();
    const auto window = static_cast<xcb_window_t>(view.winId());
    // The view's window, made on the application's connection, exists once the server has
    // answered a request sent there after it.
    xcb_connection_t* application = x11->connection();
    std::free(xcb_get_input_focus_reply(application, xcb_get_input_focus(application), nullptr));
    xcb_connection_t* own = xcb_connect(nullptr, nullptr);
    const QMargins frame =
        xcb_connection_has_error(own) ? QMargins() : AskOnOwnConnection(own, window);
    xcb_disconnect(own);
    return frame;
}

} // namespace plat
