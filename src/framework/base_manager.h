#pragma once
// Lazily created, process-wide instance of a plain class with initialise and release hooks,
// one per specialisation: the first GetInstance constructs T and runs OnInit under the lock.
// The lock guards only the check-and-create; Release takes none.

#include <memory>
#include <mutex>

namespace Utils {

template <class T>
class BaseManager {
public:
    virtual ~BaseManager() = default;

    virtual void OnInit() = 0;
    virtual void OnRelease() = 0;

    static std::shared_ptr<T> GetInstance() {
        std::lock_guard lock(lockObj);
        if (!s_instance) {
            s_instance = std::make_shared<T>();
            // A manager whose set-up failed is not handed out later as if it had succeeded.
            try {
                s_instance->OnInit();
            } catch (...) {
                s_instance.reset();
                throw;
            }
        }
        return s_instance;
    }
    static std::shared_ptr<T> instance() { return GetInstance(); }

    // Without an instance there is nothing to release.
    static void Release() {
        if (!s_instance) return;
        s_instance->OnRelease();
        s_instance.reset();
    }

private:
    static inline std::shared_ptr<T> s_instance;
    // Recursive, so OnInit may itself reach the instance being set up.
    static inline std::recursive_mutex lockObj;
};

}  // namespace Utils
