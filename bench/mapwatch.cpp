// Prints a line for every top-level window the X server maps: the monotonic time in seconds, the
// window and its title. The start-up benchmark learns from it when a program's window appears,
// without any help from the program.
// SPDX-License-Identifier: MIT
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, std::uint16_t(std::string(name).size()), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                     xcb_atom_t type) {
    const auto cookie = xcb_get_property(connection, 0, window, name, type, 0, 256);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            std::size_t(xcb_get_property_value_length(reply.get()))};
}

} // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "mapwatch: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    xcb_flush(connection);
    std::printf("ready\n");
    std::fflush(stdout);

    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            // The time is taken first, before the title is asked for.
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            std::string title = property(connection, map->window, netWmName, utf8);
            if (title.empty())
                title = property(connection, map->window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
            std::printf("%ld.%09ld %u %s\n", long(now.tv_sec), long(now.tv_nsec), map->window,
                        title.c_str());
            std::fflush(stdout);
        }
        std::free(event);
    }
    return 0;
}
