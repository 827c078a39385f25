#pragma once
// Lazily created, process-wide instance of a plain class, one per specialisation.
// The lock guards only the check-and-create; Release takes none. The first access registers
// Release with engine::Services, so one reset releases every instance made.

#include <memory>
#include <mutex>

#include "engine/core/services.h"

namespace Utils {

template <class T>
class SingleInstance {
public:
    static std::shared_ptr<T> GetInstance() {
        static const engine::Services::Registration registered(&Release);
        std::lock_guard lock(m_lockObj);
        if (!s_instance) s_instance = std::make_shared<T>();
        return s_instance;
    }
    static std::shared_ptr<T> instance() { return GetInstance(); }
    static void Release() { s_instance.reset(); }

private:
    static inline std::shared_ptr<T> s_instance;
    static inline std::mutex m_lockObj;
};

}  // namespace Utils
