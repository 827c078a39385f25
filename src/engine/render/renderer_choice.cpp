/*
 * Chooses between software and GPU drawing and gives the reason in words. ChooseRenderer takes the
 * first rule that applies: the caller's choice, the environment, a video driver without a GPU,
 * then the probes built in for the platform. The probes come last because they open a device or
 * connect to the X server.
 */
#include "engine/render/renderer_choice.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#define MEOWSUM_PROBE_DRM 1
#endif
#ifdef MEOWSUM_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace engine {

namespace {

bool Truthy(const char* value) {
    // Unset, empty, "0" and "false" count as off. The comparison is exact, so "False" or "no"
    // counts as on.
    return value && *value && std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0;
}

#ifdef MEOWSUM_PROBE_DRM
// A render node we may open: what every hardware OpenGL driver on Linux draws through.
bool HasRenderNode() {
    std::error_code ec;
    // With the error code passed in, a missing directory gives an empty loop instead of an
    // exception, and the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        // Searching backwards from position 0 is a prefix test: "renderD128" passes and "card0"
        // doesn't.
        if (entry.path().filename().native().rfind("renderD", 0) != 0) continue;
        const int fd = ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        ::close(fd);
        return true;
    }
    return false;
}
#endif

#ifdef MEOWSUM_HAVE_XCB
bool XServerHas(xcb_connection_t* c, const char* extension) {
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
        c, xcb_query_extension(c, static_cast<std::uint16_t>(std::strlen(extension)), extension), nullptr);
    const bool present = reply && reply->present;
    // The reply is allocated by the library and freed by us; it is null after an error, which free
    // accepts.
    std::free(reply);
    return present;
}

// One round trip to the server; SDL opens its own connection later.
bool XServerRendersDirectly() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // A failed connection is still a non-null object, so the error has to be asked for, and it
    // needs disconnecting just the same. DRI2 is asked about only when DRI3 is absent.
    const bool direct = !xcb_connection_has_error(c) && (XServerHas(c, "DRI3") || XServerHas(c, "DRI2"));
    xcb_disconnect(c);
    return direct;
}
#endif

}  // namespace

std::optional<RendererKind> ParseRendererKind(std::string_view name) {
    if (name == "auto") return RendererKind::Auto;
    if (name == "software") return RendererKind::Software;
    if (name == "gpu") return RendererKind::Gpu;
    return std::nullopt;
}

const char* RendererKindName(RendererKind kind) {
    switch (kind) {
        case RendererKind::Auto:
            return "auto";
        case RendererKind::Software:
            return "software";
        case RendererKind::Gpu:
            return "gpu";
    }
    // Reached only by a value outside the enum.
    return "auto";
}

RendererVerdict ChooseRenderer(RendererKind forced, std::string_view videoDriver) {
    if (forced != RendererKind::Auto) return {forced, "asked for on the command line"};
    if (const char* env = std::getenv("MEOWSUM_RENDERER")) {
        const std::optional<RendererKind> kind = ParseRendererKind(env);
        // An unknown name or "auto" is passed over, and the checks below decide.
        if (kind && *kind != RendererKind::Auto) return {*kind, "asked for by MEOWSUM_RENDERER"};
    }
    if (Truthy(std::getenv("LIBGL_ALWAYS_SOFTWARE")))
        return {RendererKind::Software, "LIBGL_ALWAYS_SOFTWARE is set"};
    if (videoDriver == "dummy" || videoDriver == "offscreen")
        return {RendererKind::Software, "the video driver has no GPU"};
#ifdef MEOWSUM_PROBE_DRM
    if (!HasRenderNode()) return {RendererKind::Software, "no GPU render node in /dev/dri"};
#endif
#ifdef MEOWSUM_HAVE_XCB
    if (videoDriver == "x11" && !XServerRendersDirectly())
        return {RendererKind::Software, "the X server offers no direct rendering"};
#endif
    return {RendererKind::Gpu, "a GPU can draw"};
}

}  // namespace engine
