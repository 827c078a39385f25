#pragma once
// Components: behaviour attached to a scene object. The engine calls the lifecycle hooks; the
// scene supplies declared fields. Every component type has a registered name (ENGINE_COMPONENT).

#include "engine/core/fields.h"
#include "engine/core/live.h"

namespace engine {

class Object;
class Sequence;

enum class PointerEventType { Down, Up, Click, Enter, Exit };
struct PointerEvent {
    PointerEventType type;
    float x, y;  // design-canvas coordinates
};

class Component : public Live {
public:
    ~Component() override = default;

    Object* GetObject() const { return m_object; }
    virtual const char* TypeName() const = 0;

    virtual void Awake() {}
    // Each time the component becomes active in the hierarchy: after Awake the first time,
    // then on every return of its object (or an ancestor) from hidden.
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float dt) {}
    // Runs after timed sequences: animation, tweens and timelines.
    virtual void LateUpdate(float dt) {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    virtual void Fields(FieldVisitor& v) {}
    virtual void Handlers(HandlerTable& t) {}

    // Input: a ray-cast target stops a tap; a pointer handler receives it.
    virtual bool IsRaycastTarget() const { return false; }
    virtual bool HandlesPointer() const { return false; }
    virtual void OnPointer(const PointerEvent& e) {}
    // A drag or a wheel turn over the object: `dy` canvas units, positive to move its content down.
    virtual bool HandlesScroll() const { return false; }
    virtual void OnScroll(float dy) {}
    // Nothing below the object takes a tap outside its rect (it clips what it shows).
    virtual bool ClipsHits() const { return false; }
    // Layout groups place their children here, before hit tests and drawing.
    virtual void LayoutChildren() {}

    // Starts a timed sequence owned by this component: its first step runs now.
    void StartSequence(Sequence sequence);

    bool enabled = true;

private:
    friend class Object;
    friend class Engine;
    Object* m_object = nullptr;
    bool m_awoken = false;
    bool m_started = false;
};

}  // namespace engine

// Gives a component class its registered name: the class name without namespace.
#define ENGINE_COMPONENT(Name)                      \
public:                                             \
    static constexpr const char* kTypeName = #Name; \
    const char* TypeName() const override {         \
        return kTypeName;                           \
    }
