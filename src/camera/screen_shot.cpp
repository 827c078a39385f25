/*
 * Polls F12 on each update; a press first makes sure the output folder exists, then asks the clock
 * for the time, formats it into a path and hands that to the engine's capture.
 */
#include "camera/screen_shot.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/screen_capture.h"

namespace Utils {

namespace {
constexpr const char* kFolder = "ScreenShot";
}

std::string ScreenShot::FileName(const LocalTime& t) {
    // Seven ints take at most 11 characters each, so with folder, slash, extension and terminator
    // the longest name is 93 bytes and fits.
    char name[96];
    std::snprintf(name, sizeof name, "%s/%d%02d%02d%02d%02d%02d%04d.png", kFolder, t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.millisecond);
    return name;
}

LocalTime ScreenShot::Now() {
    // One reading supplies both seconds and milliseconds, so they belong to the same instant.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,       local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(ms)};
}

void ScreenShot::Update(float) {
    engine::Engine* eng = GetObject()->GetEngine();
    if (!eng || !eng->GetKeyDown("F12")) return;
    std::error_code ec;
    // A folder that already exists leaves `ec` clear, so later presses pass straight through.
    std::filesystem::create_directories(kFolder, ec);
    if (ec) {
        engine::Log::Error(std::string("cannot create the folder ") + kFolder + ": " + ec.message());
        return;
    }
    engine::CaptureScreenshot(*eng, FileName(m_clock()));
}

}  // namespace Utils
