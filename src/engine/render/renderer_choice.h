#pragma once
// Which of SDL's renderers the window asks for, decided before the window is made. A GPU whose
// OpenGL is a software rasterizer costs far more memory and CPU than SDL's own software
// renderer, so the GPU path is taken only when the machine can render in hardware: a DRM render
// node the process may open and, under X11, a server that offers direct rendering (Xvfb and
// remote displays do not). Cheap on purpose: it looks at files and at the X server's extension
// list, and never loads OpenGL. Main thread, before the window exists.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RendererKind { Auto, Software, Gpu };

// "auto", "software" or "gpu"; absent for anything else.
std::optional<RendererKind> ParseRendererKind(std::string_view name);
const char* RendererKindName(RendererKind kind);

// What the machine can do, with the reason, for the log.
struct RendererVerdict {
    RendererKind kind = RendererKind::Software;
    std::string reason;
};

// `forced` (the command line, else MEOWSUM_RENDERER) wins over the probe unless it is Auto.
// `videoDriver` is SDL's current video driver ("x11", "wayland", "dummy", ...).
RendererVerdict ChooseRenderer(RendererKind forced, std::string_view videoDriver);

}  // namespace engine
