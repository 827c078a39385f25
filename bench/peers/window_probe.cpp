// Times a program's first drawn frame from outside, the same way for every program: starts it
// on the current X display and watches the screen until a picture of several colours appears
// where there was none (a window mapped blank does not count). Prints the program's process id
// and the milliseconds it took, and leaves the program running for the caller to measure.
//   window_probe -- PROGRAM [ARGS...]
//   window_probe --shot FILE.ppm        the screen as it is now, for a look
// Needs a display with a plain background (Xvfb -br).

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Screen {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
};

bool Grab(xcb_connection_t* c, const xcb_screen_t* s, Screen& out) {
    xcb_get_image_cookie_t cookie = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s->root, 0, 0,
                                                  s->width_in_pixels, s->height_in_pixels, ~0u);
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->depth < 24) return false;
    const int bytes = xcb_get_image_data_length(reply.get());
    out.width = s->width_in_pixels;
    out.height = s->height_in_pixels;
    if (bytes < out.width * out.height * 4) return false;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    std::memcpy(out.pixels.data(), xcb_get_image_data(reply.get()), out.pixels.size() * 4);
    return true;
}

// A drawn frame: enough of the screen changed, in several colours.
bool Drawn(const Screen& before, const Screen& now) {
    int changed = 0;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < now.height; y += 4)
        for (int x = 0; x < now.width; x += 4) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(now.width) + x;
            const std::uint32_t p = now.pixels[i] & 0xffffff;
            if (p == (before.pixels[i] & 0xffffff)) continue;
            ++changed;
            if (colours.size() < 8) colours.insert(p);
        }
    return changed >= 2000 && colours.size() >= 4;
}

int Shot(const char* file) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 2;
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    Screen now;
    if (!Grab(c, s, now)) return 2;
    FILE* f = std::fopen(file, "wb");
    if (!f) return 2;
    std::fprintf(f, "P6\n%d %d\n255\n", now.width, now.height);
    for (std::uint32_t p : now.pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
    xcb_disconnect(c);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--shot") == 0) return Shot(argv[2]);
    if (argc < 3 || std::strcmp(argv[1], "--") != 0) {
        std::fprintf(stderr, "usage: window_probe -- PROGRAM [ARGS...] | window_probe --shot FILE.ppm\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "window_probe: no display\n");
        return 2;
    }
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    Screen before, now;
    if (!Grab(c, s, before)) {
        std::fprintf(stderr, "window_probe: cannot read the screen\n");
        return 2;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawnp(&pid, argv[2], &actions, nullptr, argv + 2, environ) != 0) {
        std::fprintf(stderr, "window_probe: cannot start %s\n", argv[2]);
        return 2;
    }
    posix_spawn_file_actions_destroy(&actions);
    const auto deadline = start + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Grab(c, s, now) && Drawn(before, now)) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            std::printf("%d %.1f\n", static_cast<int>(pid), ms);
            xcb_disconnect(c);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::printf("%d -\n", static_cast<int>(pid));
    xcb_disconnect(c);
    return 1;
}
