// From a press to the screen, measured from outside the programs: on the X display given by
// DISPLAY, a key is pressed through XTEST (or a pad pushed, through the program's control pipe)
// and the time taken until the X server reports, through its DAMAGE extension, that the paddle's
// pixels of the program's window changed; one GetImage of the paddle's column then confirms it.
// The measurer sleeps in poll() meanwhile: polling the server would steal its CPU.
// SPDX-License-Identifier: MIT
//
// latency MODE ROUNDS PRESSES GAME FLOOR
//   MODE: press (single presses, the programs idle), held (a key held: each repeat's lateness
//   against the desktop's repeat delay and interval), rally (single presses during a rally at
//   50 ms), pad (the game alone: pad pushes and key presses in turn).
//   GAME and FLOOR: the command lines of the two programs, words split at spaces. Each round
//   starts each program afresh, in turn, and measures PRESSES presses in it; the programs are
//   given "--control PIPE" (and "--rally 50", "--pad" as the mode needs), a named pipe on which
//   's' starts the rally, and 'd', 'u', 'r' push the pad down, up and let it go.
// Each program's window is the one its process maps; its paddle is the lime column in its left
// half: Q moves it up 20 pixels, A down.
#include <xcb/damage.h>
#include <xcb/xcb.h>
// The XKB header names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xcb/xtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> reply(T* pointer) {
    return Reply<T>(pointer, &std::free);
}

xcb_connection_t* x = nullptr;
xcb_window_t root = 0;
std::uint8_t damageEvent = 0;

xcb_atom_t atom(const char* name) {
    const auto answer = reply(xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return answer ? answer->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(x);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto map = reply(xcb_get_keyboard_mapping_reply(
        x, xcb_get_keyboard_mapping(x, setup->min_keycode, std::uint8_t(count)), nullptr));
    if (!map)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    for (int code = 0; code < count; ++code) {
        for (int column = 0; column < map->keysyms_per_keycode; ++column) {
            if (syms[code * map->keysyms_per_keycode + column] == keysym)
                return xcb_keycode_t(setup->min_keycode + code);
        }
    }
    return 0;
}

// The mapped top-level window of a process, by its _NET_WM_PID; the largest if there are more.
xcb_window_t windowOf(pid_t pid) {
    static const xcb_atom_t wmPid = atom("_NET_WM_PID");
    const auto tree = reply(xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr));
    if (!tree)
        return 0;
    xcb_window_t found = 0;
    int foundArea = 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const auto property = reply(xcb_get_property_reply(
            x, xcb_get_property(x, 0, children[i], wmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (!property || xcb_get_property_value_length(property.get()) != 4 ||
            *static_cast<const std::uint32_t*>(xcb_get_property_value(property.get())) !=
                std::uint32_t(pid))
            continue;
        const auto attributes = reply(
            xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, children[i]), nullptr));
        const auto geometry =
            reply(xcb_get_geometry_reply(x, xcb_get_geometry(x, children[i]), nullptr));
        if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        if (geometry->width * geometry->height > foundArea) {
            found = children[i];
            foundArea = geometry->width * geometry->height;
        }
    }
    return found;
}

struct Column {
    int x = 0, width = 0, height = 0;
};

std::vector<std::uint8_t> image(xcb_window_t window, int left, int top, int width, int height) {
    const auto answer = reply(xcb_get_image_reply(
        x,
        xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, std::int16_t(left), std::int16_t(top),
                      std::uint16_t(width), std::uint16_t(height), ~0u),
        nullptr));
    if (!answer)
        return {};
    const std::uint8_t* data = xcb_get_image_data(answer.get());
    return {data, data + xcb_get_image_data_length(answer.get())};
}

// The paddle's column: the x range of the lime pixels in the window's left half.
std::optional<Column> paddleColumn(xcb_window_t window) {
    const auto geometry = reply(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
    if (!geometry)
        return std::nullopt;
    const int width = geometry->width, height = geometry->height;
    const std::vector<std::uint8_t> pixels = image(window, 0, 0, width, height);
    if (pixels.size() < std::size_t(width * height * 4))
        return std::nullopt;
    int first = width, last = -1;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width / 2; ++column) {
            const std::uint8_t* pixel = &pixels[std::size_t(row * width + column) * 4];
            if (pixel[0] == 0 && pixel[1] == 255 && pixel[2] == 0) {
                first = std::min(first, column);
                last = std::max(last, column);
            }
        }
    }
    if (last < 0)
        return std::nullopt;
    return Column{first, last - first + 1, height};
}

void press(xcb_keycode_t key, bool down) {
    xcb_test_fake_input(x, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, root, 0,
                        0, 0);
    xcb_flush(x);
}

// Waits for the window's damage to touch the column and its pixels there to differ from `before`;
// the milliseconds from `start`, or none after `timeoutMs`.
std::optional<double> waitForChange(xcb_window_t window, const Column& column,
                                    const std::vector<std::uint8_t>& before,
                                    Clock::time_point start, double timeoutMs) {
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const bool damage = (event->response_type & 0x7f) == damageEvent + XCB_DAMAGE_NOTIFY;
            bool touches = false;
            if (damage) {
                const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                touches = notify->area.x < column.x + column.width &&
                          notify->area.x + notify->area.width > column.x;
            }
            std::free(event);
            if (touches) {
                const double at = msSince(start);
                if (image(window, column.x, 0, column.width, column.height) != before)
                    return at;
            }
        }
        const double left = timeoutMs - msSince(start);
        if (left <= 0)
            return std::nullopt;
        pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
        poll(&fd, 1, int(left) + 1);
        if (xcb_connection_has_error(x))
            return std::nullopt;
    }
}

// Lets the events of `ms` milliseconds come and go.
void idle(double ms) {
    (void)waitForChange(0, Column{-1, 0, 0}, {}, Clock::now(), ms);
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at)
            result.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return result;
}

struct Series {
    std::vector<double> samples, roundMedians;
    int missed = 0;
};

double quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(q * double(values.size())))];
}

struct Program {
    pid_t pid = 0;
    int control = -1;
    xcb_window_t window = 0;
    xcb_damage_damage_t damage = 0;
    Column column;
};

Program launch(const std::string& command, const std::string& mode, const std::string& pipe) {
    std::vector<std::string> argv = words(command);
    argv.insert(argv.end(), {"--control", pipe});
    if (mode == "rally")
        argv.insert(argv.end(), {"--rally", "50"});
    if (mode == "pad")
        argv.push_back("--pad");
    std::vector<char*> args;
    for (std::string& word : argv)
        args.push_back(word.data());
    args.push_back(nullptr);
    Program program;
    unlink(pipe.c_str());
    if (mkfifo(pipe.c_str(), 0600) != 0)
        return program;
    // Read and written here: opening it never waits for the program.
    program.control = open(pipe.c_str(), O_RDWR | O_CLOEXEC);
    if (posix_spawn(&program.pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        program.pid = 0;
        return program;
    }
    const Clock::time_point start = Clock::now();
    while (msSince(start) < 10000) {
        if ((program.window = windowOf(program.pid)) != 0) {
            idle(300); // its first paint over
            if (const std::optional<Column> column = paddleColumn(program.window)) {
                program.column = *column;
                break;
            }
        }
        idle(20);
    }
    if (program.window == 0 || program.column.width == 0)
        return program;
    program.damage = xcb_generate_id(x);
    xcb_damage_create(x, program.damage, program.window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(x);
    return program;
}

void end(Program& program) {
    if (program.damage != 0)
        xcb_damage_destroy(x, program.damage);
    xcb_flush(x);
    if (program.pid > 0) {
        kill(program.pid, SIGTERM);
        waitpid(program.pid, nullptr, 0);
    }
    if (program.control >= 0)
        close(program.control);
}

void focus(xcb_window_t window) {
    const auto now = reply(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    if (now && now->focus == window)
        return;
    xcb_set_input_focus(x, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(x);
    idle(100);
}

void send(int control, char what) {
    if (write(control, &what, 1) != 1)
        std::perror("latency: control pipe");
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: latency press|held|rally|pad ROUNDS PRESSES GAME FLOOR\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int rounds = std::atoi(argv[2]), presses = std::atoi(argv[3]);
    const std::string commands[2] = {argv[4], argv[5]};
    x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        return 1;
    root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        std::fprintf(stderr, "latency: no DAMAGE extension\n");
        return 1;
    }
    damageEvent = damage->first_event;
    free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    free(xcb_xkb_use_extension_reply(x, xcb_xkb_use_extension(x, 1, 0), nullptr));
    const auto controls = reply(
        xcb_xkb_get_controls_reply(x, xcb_xkb_get_controls(x, XCB_XKB_ID_USE_CORE_KBD), nullptr));
    const double repeatDelay = controls ? controls->repeatDelay : 660;
    const double repeatInterval = controls ? controls->repeatInterval : 40;
    const xcb_keycode_t up = keycodeOf('q'), down = keycodeOf('a');
    if (up == 0 || down == 0)
        return 1;

    const char* temporary = std::getenv("TMPDIR");
    std::string folder = std::string(temporary != nullptr ? temporary : "/tmp") + "/latency-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr)
        return 1;
    const std::string pipe = folder + "/control";
    std::mt19937 random(33);
    std::uniform_real_distribution<double> gap(40, 90);
    // held: each step of a held key is a sample; its first step is the press's own.
    const int repeats = 4;
    const char* names[] = {mode == "pad" ? "key press" : "game",
                           mode == "pad" ? "pad push" : "floor"};
    Series series[2], firstSteps[2];
    for (int round = 0; round < rounds; ++round) {
        // In turn, the one started first alternating from round to round.
        for (int turn = 0; turn < (mode == "pad" ? 1 : 2); ++turn) {
            const int which = mode == "pad" ? 0 : (round + turn) % 2;
            Program program = launch(commands[which], mode, pipe);
            if (program.column.width == 0) {
                std::fprintf(stderr, "latency: no window with a paddle from %s\n",
                             commands[which].c_str());
                end(program);
                return 1;
            }
            focus(program.window);
            if (mode == "rally") {
                send(program.control, 's');
                idle(300);
            }
            std::vector<double> taken[2];
            for (int n = 0; n < presses; ++n) {
                focus(program.window);
                const bool goingDown = n % 2 == 0;
                const xcb_keycode_t key = goingDown ? down : up;
                // pad: key presses and pad pushes in turn, pairs going down and back up.
                const int by = mode == "pad" ? (n / 2) % 2 : which;
                idle(gap(random));
                const std::vector<std::uint8_t> before =
                    image(program.window, program.column.x, 0, program.column.width,
                          program.column.height);
                const Clock::time_point start = Clock::now();
                if (mode == "pad" && by == 1)
                    send(program.control, goingDown ? 'd' : 'u');
                else
                    press(key, true);
                const std::optional<double> moved =
                    waitForChange(program.window, program.column, before, start, 500);
                if (moved)
                    taken[by].push_back(*moved);
                else
                    ++series[by].missed;
                if (mode == "held" && moved) {
                    firstSteps[which].samples.push_back(*moved);
                    taken[by].pop_back();
                    for (int repeat = 1; repeat <= repeats; ++repeat) {
                        const std::vector<std::uint8_t> now =
                            image(program.window, program.column.x, 0, program.column.width,
                                  program.column.height);
                        const double due = repeatDelay + (repeat - 1) * repeatInterval;
                        const std::optional<double> step =
                            waitForChange(program.window, program.column, now, start, due + 500);
                        if (!step) {
                            ++series[by].missed;
                            break;
                        }
                        taken[by].push_back(*step - due);
                    }
                }
                if (mode == "pad" && by == 1)
                    send(program.control, 'r');
                else
                    press(key, false);
            }
            end(program);
            for (int by = 0; by < 2; ++by) {
                if (taken[by].empty())
                    continue;
                series[by].roundMedians.push_back(quantile(taken[by], 0.5));
                series[by].samples.insert(series[by].samples.end(), taken[by].begin(),
                                          taken[by].end());
            }
        }
    }
    unlink(pipe.c_str());
    rmdir(folder.c_str());
    if (mode == "held")
        std::printf("  desktop repeat: delay %.0f ms, interval %.0f ms; each repeat's pixels, "
                    "late by:\n",
                    repeatDelay, repeatInterval);
    for (int by = 0; by < 2; ++by) {
        const Series& s = series[by];
        std::printf("  %-9s median %.3f ms, 99th percentile %.3f ms (%zu samples, %d missed); "
                    "round medians %.3f to %.3f ms\n",
                    names[by], quantile(s.samples, 0.5), quantile(s.samples, 0.99),
                    s.samples.size(), s.missed, quantile(s.roundMedians, 0),
                    quantile(s.roundMedians, 1));
    }
    const double ratio = quantile(series[0].samples, 0.5) / quantile(series[1].samples, 0.5);
    if (mode == "held") {
        for (int which = 0; which < 2; ++which)
            std::printf("  %-9s the press itself: median %.3f ms, 99th percentile %.3f ms\n",
                        names[which], quantile(firstSteps[which].samples, 0.5),
                        quantile(firstSteps[which].samples, 0.99));
    } else {
        std::printf("  %s / %s medians: %.2f\n", names[0], names[1], ratio);
    }
    // Each round's two programs ran in turn under the same load: the median of the rounds' own
    // ratios leaves out the load's changes from round to round.
    if (mode != "pad" && series[0].roundMedians.size() == series[1].roundMedians.size()) {
        std::vector<double> ratios;
        for (std::size_t r = 0; r < series[0].roundMedians.size(); ++r)
            ratios.push_back(series[0].roundMedians[r] / series[1].roundMedians[r]);
        if (!ratios.empty())
            std::printf("  %s / %s, paired by round: median of the rounds' ratios %.2f (%.2f to "
                        "%.2f)\n",
                        names[0], names[1], quantile(ratios, 0.5), quantile(ratios, 0),
                        quantile(ratios, 1));
    }
    xcb_disconnect(x);
    return 0;
}
