// Presses keys by their places on a keyboard of a chosen layout, as a Wayland client's virtual
// keyboard: a real keyboard's keymap (wtype makes its own of the symbols it types), real places.
// Usage: presskeys LAYOUT PLACE... (X11 keycodes, the evdev code + 8), each pressed and released
// in turn.
// SPDX-License-Identifier: MIT
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace {

// The virtual keyboard protocol's two interfaces (virtual-keyboard-unstable-v1), as its XML
// describes them; its client header is not packaged.
extern const wl_interface keyboardInterface;
// Requests with plain numbers or a descriptor share the first five null entries, as many as the
// longest signature, "uuuuu", needs. create_virtual_keyboard starts at entry 5: the seat it takes,
// then the interface of the object it makes.
const wl_interface* argumentTypes[] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, &wl_seat_interface, &keyboardInterface};
const wl_message managerRequests[] = {{"create_virtual_keyboard", "on", argumentTypes + 5}};
const wl_interface managerInterface = {
    "zwp_virtual_keyboard_manager_v1", 1, 1, managerRequests, 0, nullptr};
// A request's place here is its opcode, so the order must agree with the enum below; "modifiers"
// is not sent but keeps "destroy" at 3.
const wl_message keyboardRequests[] = {{"keymap", "uhu", argumentTypes},
                                       {"key", "uuu", argumentTypes},
                                       {"modifiers", "uuuuu", argumentTypes},
                                       {"destroy", "", argumentTypes}};
const wl_interface keyboardInterface = {"zwp_virtual_keyboard_v1", 1, 4,
                                        keyboardRequests,          0, nullptr};
enum : std::uint32_t { keymapRequest = 0, keyRequest = 1, destroyRequest = 3 };

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* manager = nullptr;
};

// Runs once for each global the compositor announces, and keeps the first seat and the keyboard
// manager, both bound at version 1. What is not offered stays null for main to report.
void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, managerInterface.name) == 0)
        globals->manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &managerInterface, 1));
}

// libwayland aborts on a null listener entry, so the event needs a function even with nothing to
// do.
void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}

int fail(const char* message) {
    std::fprintf(stderr, "presskeys: %s\n", message);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3)
        return fail("usage: presskeys LAYOUT PLACE...");
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", argv[1], "", ""};
    xkb_keymap* keymap =
        context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    if (!keymap)
        return fail("no such layout");
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    // The size passed on includes the closing zero byte.
    const std::size_t size = std::strlen(text) + 1;
    // An unnamed file in memory: the compositor gets its descriptor and maps the text from it.
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != ssize_t(size))
        return fail("cannot hand over the keymap");

    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return fail("no Wayland display");
    Globals globals;
    const wl_registry_listener listener{onGlobal, onGlobalRemove};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &globals);
    // The globals arrive as events; without this round trip both pointers would still be null
    // below.
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.manager)
        return fail("the compositor offers no virtual keyboard");
    wl_proxy* keyboard =
        wl_proxy_marshal_flags(globals.manager, 0, &keyboardInterface, 1, 0, globals.seat, nullptr);
    // The keymap has to come before any key, which the protocol refuses without one.
    wl_proxy_marshal_flags(keyboard, keymapRequest, nullptr, 1, 0, XKB_KEYMAP_FORMAT_TEXT_V1, fd,
                           std::uint32_t(size));
    wl_display_roundtrip(display);
    // The game takes in the new keymap before the first key.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    const auto now = [start] {
        return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
    };
    for (int i = 2; i < argc; ++i) {
        // Wayland takes evdev codes: place 38 is sent as 30.
        const std::uint32_t key = std::uint32_t(std::atoi(argv[i]) - 8);
        for (const std::uint32_t state :
             {WL_KEYBOARD_KEY_STATE_PRESSED, WL_KEYBOARD_KEY_STATE_RELEASED}) {
            wl_proxy_marshal_flags(keyboard, keyRequest, nullptr, 1, 0, now(), key, state);
            // The round trip makes sure that the compositor has the key before the pause starts,
            // so presses and releases arrive apart.
            wl_display_roundtrip(display);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    }
    // The flag frees the proxy along with the request, so the keyboard is missing from the destroy
    // calls below. The round trip lets the compositor finish before the connection closes.
    wl_proxy_marshal_flags(keyboard, destroyRequest, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    wl_display_roundtrip(display);
    wl_proxy_destroy(globals.manager);
    wl_seat_destroy(globals.seat);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    close(fd);
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return 0;
}
