#pragma once
// Liveness of objects and components, and Ref<T>: a weak handle that turns false once its
// target is destroyed, so a destroyed target compares equal to absent. Use -> and * only on a
// live target (debug builds assert it); test the Ref first where it may be gone.

#include <cassert>
#include <memory>

namespace engine {

struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at.
class Live {
public:
    Live() : m_life(std::make_shared<LifeToken>()) {}
    virtual ~Live() { m_life->alive = false; }
    Live(const Live&) = delete;
    Live& operator=(const Live&) = delete;

    bool IsAlive() const { return m_life->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return m_life; }

protected:
    void MarkDead() { m_life->alive = false; }

private:
    std::shared_ptr<LifeToken> m_life;
};

// Untyped part of a Ref, so field visitors can handle every Ref<T> alike.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Live* target) { Reset(target); }

    Live* GetLive() const { return m_token && m_token->alive ? m_target : nullptr; }
    void Reset(Live* target = nullptr) {
        m_target = target;
        m_token = target ? target->Life() : nullptr;
    }
    explicit operator bool() const { return GetLive() != nullptr; }

private:
    std::shared_ptr<LifeToken> m_token;
    Live* m_target = nullptr;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}

    T* Get() const { return static_cast<T*>(GetLive()); }
    // Reaching through an absent or destroyed target is a fault of the caller: debug builds stop
    // there, rather than at some later null dereference.
    T* operator->() const {
        assert(Get() && "Ref<T>: target is absent or destroyed");
        return Get();
    }
    T& operator*() const {
        assert(Get() && "Ref<T>: target is absent or destroyed");
        return *Get();
    }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
};

}  // namespace engine
