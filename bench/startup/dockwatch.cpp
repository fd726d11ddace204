// SPDX-License-Identifier: MIT
// Tells measure.py the moment a notification-area host docks a window: the host takes the
// icon's top-level window into one of its own, which the X server reports as a
// ReparentNotify on the root window. Reading events costs nothing in the programs being
// timed, where polling the window tree every few milliseconds would load the same CPU.
//
// Prints "ready" once the events are selected, then one line per top-level window taken
// into another parent: "<window> <CLOCK_MONOTONIC ns> <_NET_WM_PID or 0>".

#include <xcb/xcb.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

std::int64_t MonotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

xcb_screen_t* ScreenOf(xcb_connection_t* connection, int number)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; it.rem > 0; --number, xcb_screen_next(&it)) {
        if (number == 0)
            return it.data;
    }
    return nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// 0 when the window does not say (or is already gone): measure.py then falls back on the
// order of events.
std::uint32_t WindowPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::uint32_t pid = 0;
    if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
        std::memcpy(&pid, xcb_get_property_value(reply), sizeof pid);
    std::free(reply);
    return pid;
}

bool WatchRoot(xcb_connection_t* connection, xcb_window_t root)
{
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    const xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    std::free(error);
    return error == nullptr;
}

void Report(xcb_connection_t* connection, const xcb_reparent_notify_event_t& event, std::int64_t at,
            xcb_atom_t pidAtom)
{
    const std::uint32_t pid = WindowPid(connection, event.window, pidAtom);
    std::printf("%" PRIu32 " %" PRId64 " %" PRIu32 "\n", event.window, at, pid);
    std::fflush(stdout);
}

} // namespace

int main()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "dockwatch: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t* screen = ScreenOf(connection, screenNumber);
    if (screen == nullptr || !WatchRoot(connection, screen->root)) {
        std::fprintf(stderr, "dockwatch: cannot watch the root window\n");
        return 1;
    }
    const xcb_atom_t pidAtom = Atom(connection, "_NET_WM_PID");
    std::printf("ready\n");
    std::fflush(stdout);

    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        // Stamped before anything else, as near to the server's report as we can get.
        const std::int64_t at = MonotonicNs();
        if ((event->response_type & 0x7f) == XCB_REPARENT_NOTIFY) {
            const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            if (reparent->event == screen->root && reparent->parent != screen->root)
                Report(connection, *reparent, at, pidAtom);
        }
        std::free(event);
    }
    return 0; // the display went away
}
