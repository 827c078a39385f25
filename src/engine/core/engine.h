#pragma once
// The frame loop and the one scene. Tick(dt): input -> fixed steps -> Start/Update -> timed
// sequences -> LateUpdate (animation, tweens, timelines) -> deferred destroys -> layout -> draw
// -> queued background works (only where they have no thread).
// The clock is kept in integer microseconds so that waits land on exact frames.
// Knows nothing of the game; main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/sequence.h"

namespace engine {

// Something that draws a frame of the scene (the window or the headless surface).
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    virtual void Draw(Engine& engine) = 0;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine most recently created and still alive.
    static Engine* Current();

    ComponentRegistry& Registry() { return m_registry; }
    Object& Root() { return *m_root; }

    // Objects
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Deep copy of a template under `parent` (the scene root when null), as its last child.
    // References inside the copied subtree point into the copy. The copy is active.
    Object* Instantiate(const Object& original, Object* parent);
    // Marks at once (Refs turn false), calls OnDestroy, frees at the end of the frame.
    void Destroy(Object* object);
    // "/A/B/#2" from the scene root.
    Object* Find(std::string_view path);
    // First object of that name anywhere in the scene, active or not.
    Object* FindByName(std::string_view name);
    template <class T>
    T* FindObjectOfType() {
        std::vector<T*> all;
        m_root->GetComponentsInChildren(all, false);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() {
        std::vector<T*> all;
        m_root->GetComponentsInChildren(all, false);
        return all;
    }
    // Drops every object of the scene that does not survive scene changes.
    void ClearScene();

    // Frames
    void Tick(double seconds);
    void TickMicros(std::int64_t us);
    std::int64_t TimeMicros() const { return m_timeUs; }
    double Time() const { return static_cast<double>(m_timeUs) / 1e6; }
    std::uint64_t FrameCount() const { return m_frames; }
    void SetFixedStep(float seconds);
    float FixedStep() const { return static_cast<float>(m_fixedStepUs) / 1e6f; }

    // Timed sequences (see sequence.h)
    void StartSequence(Live& owner, Sequence sequence);
    std::size_t RunningSequences() const { return m_sequences.size(); }

    // Input. A tap is ray-cast at once; answers the object that took it, if any.
    Object* Tap(float x, float y);
    Object* HitTest(float x, float y);
    // A drag or wheel turn of `dy` at (x, y), given to the first scroll handler under it or
    // above it; false when none takes it.
    bool Scroll(float x, float y, float dy);
    void PressKey(std::string key);
    // True during the one frame after the key went down.
    bool GetKeyDown(std::string_view key) const;
    // A shake of the device, for a platform with an accelerometer to report (main thread, like
    // PressKey). Nothing on this machine has one, so nothing calls it yet.
    void Shake() { m_shakeQueued = true; }
    // True during the one frame after a shake.
    bool Shaken() const { return m_shaken; }

    // Application events
    void Pause(bool paused);
    void Quit();
    bool QuitRequested() const { return m_quit; }
    // The first quit hook that failed (work it could not keep, such as progress the store
    // refused): the program reports it and ends with a failure status.
    const std::optional<std::string>& QuitFailure() const { return m_quitFailure; }

    // Screen in pixels (the window, or the design canvas headless).
    int ScreenWidth() const { return m_screenW; }
    int ScreenHeight() const { return m_screenH; }
    void SetScreenSize(int w, int h) {
        m_screenW = w;
        m_screenH = h;
    }

    // A component hook or handler that throws is logged at error level and the frame goes on;
    // the first such failure is kept so start-up can refuse a scene that cannot start.
    std::optional<std::string> TakeFailure() { return std::exchange(m_failure, std::nullopt); }
    template <class F>
    void Guarded(Component& c, const char* hook, F&& f);

    void UpdateLayout();
    void SetDrawer(FrameDrawer* drawer) { m_drawer = drawer; }
    FrameDrawer* Drawer() const { return m_drawer; }
    // Set whenever a frame changed something visible; the window redraws only then.
    void MarkDirty() {
        m_dirty = true;
        m_changedThisFrame = true;
    }
    bool TakeDirty() { return std::exchange(m_dirty, false); }
    // A change on a beat of its own (a figure posed a few times a second): this frame is drawn,
    // yet the next is due only within `us`, not at the display's next refresh.
    void MarkDirtyUntil(std::int64_t us) {
        m_dirty = true;
        RequestFrameWithin(us);
    }

    // Something that polls or counts time (a network stand-in, a worker's result) wants a frame
    // within `us` of game time even though nothing on screen moves. Asked again every frame.
    void RequestFrameWithin(std::int64_t us);
    // After a frame: microseconds of game time until the next one is due. 0 while something
    // changed or moved in the last frame; else the nearest timed sequence or request; absent
    // when nothing is due, so a window may sleep until input.
    std::optional<std::int64_t> MicrosUntilDue() const;
    // The display's refresh rate; figures sample their animations on its beat.
    void SetRefreshRate(int hertz) { m_refreshRate = hertz > 0 ? hertz : kDefaultRefreshRate; }
    int RefreshRate() const { return m_refreshRate; }
    static constexpr int kDefaultRefreshRate = 60;

    // Components newly active in the hierarchy get Awake; used by objects.
    void AwakeSubtree(Object& object);
    // Attaches loaded top-level objects, then wakes them all, so every Awake sees the whole scene.
    void AttachScene(std::vector<std::unique_ptr<Object>> objects);

private:
    struct RunningSequence {
        Sequence::Handle handle;
        std::shared_ptr<LifeToken> owner;
        std::int64_t wakeAt;
    };
    void RunSequences();
    bool Step(RunningSequence& s);
    void CollectComponents(Object& object, std::vector<Component*>& out);

    ComponentRegistry m_registry;
    std::unique_ptr<Object> m_root;
    std::vector<std::unique_ptr<Object>> m_graveyard;
    std::vector<RunningSequence> m_sequences;
    std::vector<Component*> m_scratch;
    std::int64_t m_timeUs = 0;
    std::int64_t m_fixedAccumUs = 0;
    std::int64_t m_fixedStepUs = 20000;
    std::uint64_t m_frames = 0;
    std::vector<std::string> m_keysQueued;
    std::set<std::string, std::less<>> m_keysDown;
    bool m_shakeQueued = false;
    bool m_shaken = false;
    bool m_quit = false;
    std::optional<std::string> m_quitFailure;
    bool m_holdAwake = false;
    bool m_dirty = true;
    bool m_changedThisFrame = true;
    std::optional<std::int64_t> m_requestedUs;
    int m_refreshRate = kDefaultRefreshRate;
    int m_screenW = 1080;
    int m_screenH = 1920;
    FrameDrawer* m_drawer = nullptr;
    Engine* m_previous = nullptr;
    std::optional<std::string> m_failure;
    void RecordFailure(Component& c, const char* hook, const char* what);
};

template <class F>
void Engine::Guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        RecordFailure(c, hook, e.what());
    } catch (...) {
        RecordFailure(c, hook, "unknown exception");
    }
}

}  // namespace engine
