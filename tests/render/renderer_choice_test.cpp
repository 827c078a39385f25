// Which renderer the window asks for, before it exists.

#include "engine/render/renderer_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace engine;

// Sets (or clears, with null) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied into a string before the variable changes, since setenv may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // An empty m_old means the variable was not set, so it is removed again rather than left as an
    // empty string.
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the scope; the tests pass literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(RendererChoice, ForcedChoicesWinAndSoftwareOnlyMachinesGetTheSoftwareRenderer) {
    struct Case {
        RendererKind forced;
        const char* env;
        const char* libglSoftware;
        const char* videoDriver;
        RendererKind want;
    };
    // Rows pair contradicting inputs so that a wrong precedence changes the result: a forced Gpu
    // stays Gpu although both the libgl variable and the dummy driver point to software.
    const Case cases[] = {
        {RendererKind::Software, "gpu", nullptr, "x11",
         RendererKind::Software},  // the option beats the variable
        {RendererKind::Gpu, nullptr, "1", "dummy", RendererKind::Gpu},
        {RendererKind::Auto, "gpu", "1", "dummy", RendererKind::Gpu},
        {RendererKind::Auto, "software", nullptr, "x11", RendererKind::Software},
        {RendererKind::Auto, "bogus", "1", "x11", RendererKind::Software},  // an unknown value is no choice
        {RendererKind::Auto, nullptr, "1", "x11", RendererKind::Software},
        {RendererKind::Auto, nullptr, "0", "dummy", RendererKind::Software},
        {RendererKind::Auto, nullptr, nullptr, "offscreen", RendererKind::Software},
    };
    for (const Case& c : cases) {
        // Both variables are set or cleared for each row and restored at its end, so neither a
        // previous row nor the caller's environment decides the outcome.
        ScopedEnv env("MEOWSUM_RENDERER", c.env);
        ScopedEnv libgl("LIBGL_ALWAYS_SOFTWARE", c.libglSoftware);
        const RendererVerdict v = ChooseRenderer(c.forced, c.videoDriver);
        EXPECT_EQ(v.kind, c.want) << RendererKindName(c.forced) << " " << (c.env ? c.env : "-") << " "
                                  << c.videoDriver;
        EXPECT_FALSE(v.reason.empty());
    }
}

TEST(RendererChoice, WithoutAGpuRenderNodeTheProbeSaysSoftware) {
    std::error_code ec;
    if (std::filesystem::exists("/dev/dri", ec)) GTEST_SKIP() << "this machine has /dev/dri";
    ScopedEnv env("MEOWSUM_RENDERER", nullptr);
    ScopedEnv libgl("LIBGL_ALWAYS_SOFTWARE", nullptr);
    // With no option, no variables and a real display driver, the missing device folder is what is
    // left to decide, and the reason must name it.
    const RendererVerdict v = ChooseRenderer(RendererKind::Auto, "x11");
    EXPECT_EQ(v.kind, RendererKind::Software);
    EXPECT_NE(v.reason.find("/dev/dri"), std::string::npos) << v.reason;
}

TEST(RendererChoice, NamesParseBothWays) {
    for (RendererKind k : {RendererKind::Auto, RendererKind::Software, RendererKind::Gpu})
        EXPECT_EQ(ParseRendererKind(RendererKindName(k)), k);
    // Unknown and empty names give no value instead of falling back to Auto, so a caller can tell
    // a typo from a choice.
    EXPECT_EQ(ParseRendererKind("opengl"), std::nullopt);
    EXPECT_EQ(ParseRendererKind(""), std::nullopt);
}

}  // namespace
