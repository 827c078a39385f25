#pragma once
// ScreenShot: on the frame F12 goes down, captures the screen as a PNG into the folder
// "ScreenShot" of the working folder, named by the local date and time down to the
// millisecond; once per press, never while the key is held. The clock can be replaced, for
// checks.

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace Utils {

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

class ScreenShot final : public engine::Component {
    ENGINE_COMPONENT(ScreenShot)
public:
    using Clock = std::function<LocalTime()>;

    // "ScreenShot/<year><MM><dd><HH><mm><ss><ffff>.png": the year unpadded, the millisecond
    // padded to four digits.
    static std::string FileName(const LocalTime& t);
    static LocalTime Now();

    void SetClock(Clock clock) { m_clock = std::move(clock); }
    void Update(float dt) override;

private:
    Clock m_clock = &ScreenShot::Now;
};

}  // namespace Utils
