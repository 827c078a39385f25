/*
 * Drives one tree of objects through frames. Each tick gathers the active, enabled components into
 * a flat list, runs their hooks from it through Guarded, so a throwing hook is logged and the rest
 * still run, and resumes the coroutines whose wake time has come. A destroyed object is marked at
 * once but parked in m_graveyard, so raw pointers in a list being walked can still be asked
 * IsAlive. Taps and scrolls bring the layout up to date, find the topmost target and climb its
 * parents for a handler.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/field_copy.h"
#include "engine/core/log.h"
#include "engine/core/worker_thread.h"

namespace engine {

namespace {
// Top of a chain of live engines linked through m_previous; engines must end in reverse order of
// creation for the chain to hold.
Engine* s_current = nullptr;
}

// Leaves the wait in the promise, where Step reads it after the coroutine suspends. 0.1f becomes
// 100000; zero, negative and NaN become 0, which means the next pass.
void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    const double us = static_cast<double>(seconds) * 1e6;
    h.promise().waitUs = us > 0 ? std::llround(us) : 0;
}

Engine::Engine() : m_root(std::make_unique<Object>("")) {
    m_root->m_engine = this;
    m_previous = s_current;
    s_current = this;
}

Engine::~Engine() {
    // Coroutine frames go first, while the objects their locals may refer to still exist.
    // s_current is restored last, so OnDestroy hooks can still reach this engine through
    // Current().
    for (auto& s : m_sequences) s.handle.destroy();
    m_sequences.clear();
    m_root->MarkDestroyed();
    m_root.reset();
    m_graveyard.clear();
    if (s_current == this) s_current = m_previous;
}

Engine* Engine::Current() {
    return s_current;
}

Object* Engine::CreateObject(std::string name, Object* parent) {
    return (parent ? parent : m_root.get())->CreateChild(std::move(name));
}

namespace {
// Copies the tree parent first and notes every original with its copy in `remap`. Field values are
// left to the caller, with the component pairs to copy listed in `pairs`. Destroyed components and
// children are skipped; an unregistered type throws, and the half-built copy is freed on the way
// out.
std::unique_ptr<Object> CloneTree(const Object& original, const ComponentRegistry& registry,
                                  RemapTable& remap, std::vector<std::pair<Component*, Component*>>& pairs) {
    auto copy = std::make_unique<Object>(original.Name());
    copy->SetActive(original.ActiveSelf());
    copy->localPosition = original.localPosition;
    copy->localScale = original.localScale;
    copy->size = original.size;
    remap[&original] = copy.get();
    for (auto& c : original.Components()) {
        if (!c->IsAlive()) continue;
        std::unique_ptr<Component> made = registry.Create(c->TypeName());
        if (!made)
            throw std::runtime_error(std::string("cannot copy component of unregistered type ") +
                                     c->TypeName());
        made->enabled = c->enabled;
        Component* raw = copy->AddComponent(std::move(made));  // detached tree: no Awake yet
        remap[c.get()] = raw;
        pairs.emplace_back(c.get(), raw);
    }
    for (auto& child : original.Children())
        if (child->IsAlive()) copy->AddChild(CloneTree(*child, registry, remap, pairs));
    return copy;
}
}  // namespace

Object* Engine::Instantiate(const Object& original, Object* parent) {
    RemapTable remap;
    std::vector<std::pair<Component*, Component*>> pairs;
    std::unique_ptr<Object> copy = CloneTree(original, m_registry, remap, pairs);
    // Fields wait until the whole tree is cloned: a component on the top object may refer to the
    // last child, which has no entry in `remap` before then.
    for (auto& [from, to] : pairs) CopyFields(*from, *to, remap);
    // A template may be kept hidden, so its copy is switched on before it joins the scene. Only
    // the top object is; those below keep their own flags.
    copy->SetActive(true);
    return (parent ? parent : m_root.get())->AddChild(std::move(copy));
}

// Null, the root and an object already destroyed are ignored, so destroying twice in one frame
// runs OnDestroy once.
void Engine::Destroy(Object* object) {
    if (!object || !object->IsAlive() || object == m_root.get()) return;
    object->MarkDestroyed();
    if (std::unique_ptr<Object> owned = object->Detach()) m_graveyard.push_back(std::move(owned));
    MarkDirty();
}

Object* Engine::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    if (path == "/") return m_root.get();
    return m_root->FindPath(path);
}

namespace {
// Depth first: with children A (holding an X) and then X, the X inside A is found before the
// direct child.
Object* FindNamed(Object& o, std::string_view name) {
    for (auto& child : o.Children()) {
        if (!child->IsAlive()) continue;
        if (child->Name() == name) return child.get();
        if (Object* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

Object* Engine::FindByName(std::string_view name) {
    return FindNamed(*m_root, name);
}

void Engine::ClearScene() {
    // Collected first, because Destroy detaches from the very list being walked. The pointers stay
    // valid until the graveyard is emptied below, even if an OnDestroy destroys another of them.
    std::vector<Object*> doomed;
    for (auto& child : m_root->Children())
        if (!child->survivesSceneChange) doomed.push_back(child.get());
    for (Object* o : doomed) Destroy(o);
    m_graveyard.clear();
}

void Engine::AttachScene(std::vector<std::unique_ptr<Object>> objects) {
    std::vector<Object*> attached;
    m_holdAwake = true;
    for (auto& o : objects) attached.push_back(m_root->AddChild(std::move(o)));
    m_holdAwake = false;
    // An earlier Awake may have destroyed a later object of the list, hence the check.
    for (Object* o : attached)
        if (o->IsAlive()) AwakeSubtree(*o);
}

void Engine::AwakeSubtree(Object& object) {
    if (m_holdAwake || !object.m_active) return;
    // Walked by index, since an Awake may add components or children and so move the vector's
    // storage. A disabled component still gets its one Awake, but no OnEnable.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component* c = object.m_components[i].get();
        if (!c->IsAlive()) continue;
        if (!c->m_awoken) {
            c->m_awoken = true;
            Guarded(*c, "Awake", [c] { c->Awake(); });
        }
        if (c->IsAlive() && c->enabled) Guarded(*c, "OnEnable", [c] { c->OnEnable(); });
    }
    for (std::size_t i = 0; i < object.m_children.size(); ++i) AwakeSubtree(*object.m_children[i]);
}

// Lists parents before their children; an inactive object hides its whole subtree. Components that
// join the tree while a list is walked wait for the next collection.
void Engine::CollectComponents(Object& object, std::vector<Component*>& out) {
    if (!object.m_active || !object.IsAlive()) return;
    for (auto& c : object.m_components)
        if (c->IsAlive() && c->enabled && c->m_awoken) out.push_back(c.get());
    for (auto& child : object.m_children) CollectComponents(*child, out);
}

void Engine::SetFixedStep(float seconds) {
    // At least 1, because a step of 0 would keep the fixed-step loop in TickMicros from ending.
    // Zero and negative seconds leave the step as it was.
    if (seconds > 0)
        m_fixedStepUs = std::max<std::int64_t>(1, std::llround(static_cast<double>(seconds) * 1e6));
}

void Engine::Tick(double seconds) {
    TickMicros(std::llround(std::max(0.0, seconds) * 1e6));
}

void Engine::TickMicros(std::int64_t us) {
    m_timeUs += us;
    ++m_frames;
    m_changedThisFrame = false;
    m_requestedUs.reset();
    const float dt = static_cast<float>(us) / 1e6f;

    m_keysDown.clear();
    for (auto& k : m_keysQueued) m_keysDown.insert(std::move(k));
    m_keysQueued.clear();
    m_shaken = std::exchange(m_shakeQueued, false);

    m_fixedAccumUs += us;
    // With a step of 20000, a frame of 16667 runs none, and the next brings the sum to 33334: one
    // step runs and 13334 carries over. The list is gathered anew for each step, as a step may
    // create or destroy.
    while (m_fixedAccumUs >= m_fixedStepUs) {
        m_fixedAccumUs -= m_fixedStepUs;
        m_scratch.clear();
        CollectComponents(*m_root, m_scratch);
        for (Component* c : m_scratch)
            if (c->IsAlive()) Guarded(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }

    m_scratch.clear();
    CollectComponents(*m_root, m_scratch);
    // Every Start in the list comes before the first Update. The flag is set before the call, so a
    // Start that throws is not tried again.
    for (Component* c : m_scratch)
        if (c->IsAlive() && !c->m_started) {
            c->m_started = true;
            Guarded(*c, "Start", [c] { c->Start(); });
        }
    for (Component* c : m_scratch)
        if (c->IsAlive()) Guarded(*c, "Update", [c, dt] { c->Update(dt); });

    RunSequences();

    // Gathered again to take in what Start, Update and the sequences created. Such a component
    // gets LateUpdate in this frame and its Start only in the next.
    m_scratch.clear();
    CollectComponents(*m_root, m_scratch);
    for (Component* c : m_scratch)
        if (c->IsAlive()) Guarded(*c, "LateUpdate", [c, dt] { c->LateUpdate(dt); });

    m_graveyard.clear();
    if (m_drawer) {
        UpdateLayout();
        m_drawer->Draw(*this);
    }
    WorkerThread::RunQueued();  // where background works have no thread, they run between frames
}

void Engine::RequestFrameWithin(std::int64_t us) {
    us = std::max<std::int64_t>(0, us);
    if (!m_requestedUs || us < *m_requestedUs) m_requestedUs = us;
}

std::optional<std::int64_t> Engine::MicrosUntilDue() const {
    if (m_changedThisFrame) return 0;
    std::optional<std::int64_t> due = m_requestedUs;
    // At time 1000000, a request for 50000 and a sequence waking at 1030000 give 30000. An overdue
    // sequence gives 0.
    for (const RunningSequence& s : m_sequences) {
        const std::int64_t wait = std::max<std::int64_t>(0, s.wakeAt - m_timeUs);
        if (!due || wait < *due) due = wait;
    }
    return due;
}

void Engine::StartSequence(Live& owner, Sequence sequence) {
    // Takes the handle over from `sequence`, so from here the engine must destroy it. A sequence
    // that ends in its first step is not stored.
    RunningSequence s{sequence.Release(), owner.Life(), m_timeUs};
    if (!s.handle) return;
    if (Step(s)) m_sequences.push_back(s);
}

// Runs one step; false when the sequence has ended (its frame is then destroyed).
bool Engine::Step(RunningSequence& s) {
    if (!s.owner->alive) {
        s.handle.destroy();
        return false;
    }
    // Cleared so that a suspension that sets no wait resumes in the next pass instead of repeating
    // the last wait.
    s.handle.promise().waitUs = 0;
    s.handle.resume();
    MarkDirty();
    if (s.handle.done()) {
        if (auto error = s.handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(std::string("timed sequence failed: ") + e.what());
            } catch (...) {
                Log::Error("timed sequence failed");
            }
        }
        s.handle.destroy();
        return false;
    }
    // Counted from the planned wake time, not from now, so late frames don't add up: a sequence
    // due at 100000 but run at 100002 that waits 100000 more is due at 200000.
    s.wakeAt += s.handle.promise().waitUs;
    return true;
}

void Engine::RunSequences() {
    // Sequences started during this pass already ran their first step; they wait for a later frame.
    const std::size_t count = m_sequences.size();
    std::vector<bool> ended(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because the step may start another sequence, and the push_back would invalidate
        // a reference into m_sequences. The new wake time is written back below.
        RunningSequence s = m_sequences[i];
        if (!s.owner->alive) {
            s.handle.destroy();
            ended[i] = true;
            continue;
        }
        if (s.wakeAt > m_timeUs) continue;
        ended[i] = !Step(s);
        if (!ended[i]) m_sequences[i].wakeAt = s.wakeAt;
    }
    // Closes the gaps in order and keeps those added during the pass: of a, b, c and a new d, with
    // b ended, a, c, d remain.
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_sequences.size(); ++i)
        if (i >= count || !ended[i]) m_sequences[out++] = m_sequences[i];
    m_sequences.resize(out);
}

void Engine::RecordFailure(Component& c, const char* hook, const char* what) {
    const std::string where = c.GetObject() ? c.GetObject()->Path() : std::string("?");
    std::string line = std::string(c.TypeName()) + " on " + where + ": " + hook + " failed: " + what;
    Log::Error(line);
    if (!m_failure) m_failure = std::move(line);
}

namespace {
Object* HitRec(Object& o, float x, float y) {
    if (!o.ActiveSelf() || !o.IsAlive()) return nullptr;
    // A clipping component cuts off the whole subtree outside its rect, before the children are
    // asked.
    for (auto& c : o.Components())
        if (c->IsAlive() && c->enabled && c->ClipsHits() && !o.ScreenRect().Contains(x, y)) return nullptr;
    const auto& children = o.Children();
    // Last child first, and children before their parent, so the last of overlapping siblings
    // takes the hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Object* hit = HitRec(**it, x, y)) return hit;
    for (auto& c : o.Components())
        if (c->IsAlive() && c->enabled && c->IsRaycastTarget() && o.ScreenRect().Contains(x, y)) return &o;
    return nullptr;
}

Component* PointerHandlerOf(Object* o) {
    for (; o; o = o->Parent())
        for (auto& c : o->Components())
            if (c->IsAlive() && c->enabled && c->HandlesPointer()) return c.get();
    return nullptr;
}
}  // namespace

Object* Engine::HitTest(float x, float y) {
    UpdateLayout();
    return HitRec(*m_root, x, y);
}

Object* Engine::Tap(float x, float y) {
    Object* hit = HitTest(x, y);
    if (!hit) return nullptr;
    MarkDirty();
    Component* handler = PointerHandlerOf(hit);
    if (!handler) return hit;  // a plain blocker swallows the tap
    // Refs, because a handler may destroy its own object on Down or Up; the remaining events are
    // then skipped.
    Ref<Object> taker(handler->GetObject());
    Ref<Component> target(handler);
    for (PointerEventType type : {PointerEventType::Down, PointerEventType::Up, PointerEventType::Click})
        if (target) Guarded(*target, "a tap", [&] { target->OnPointer({type, x, y}); });
    return taker.Get() ? taker.Get() : hit;
}

bool Engine::Scroll(float x, float y, float dy) {
    for (Object* o = HitTest(x, y); o; o = o->Parent())
        for (auto& c : o->Components())
            if (c->IsAlive() && c->enabled && c->HandlesScroll()) {
                Guarded(*c, "a scroll", [&] { c->OnScroll(dy); });
                MarkDirty();
                return true;
            }
    return false;
}

void Engine::PressKey(std::string key) {
    m_keysQueued.push_back(std::move(key));
}

bool Engine::GetKeyDown(std::string_view key) const {
    return m_keysDown.find(key) != m_keysDown.end();
}

void Engine::Pause(bool paused) {
    m_scratch.clear();
    CollectComponents(*m_root, m_scratch);
    auto list = m_scratch;
    for (Component* c : list)
        if (c->IsAlive()) Guarded(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Engine::Quit() {
    m_scratch.clear();
    CollectComponents(*m_root, m_scratch);
    auto list = m_scratch;
    // Earlier failures are set aside so that the quit hooks' own can be told apart. With A kept
    // and a first quit hook failing as B, m_quitFailure becomes B and m_failure is A again.
    std::optional<std::string> earlier = std::exchange(m_failure, std::nullopt);
    for (Component* c : list)
        if (c->IsAlive()) Guarded(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    if (!m_quitFailure) m_quitFailure = std::exchange(m_failure, std::move(earlier));
    m_quit = true;
}

namespace {
void LayoutRec(Object& o) {
    if (!o.ActiveSelf()) return;
    // A parent places its children before they lay out their own, so nested groups work from their
    // new place.
    for (auto& c : o.Components())
        if (c->IsAlive() && c->enabled) c->LayoutChildren();
    for (auto& child : o.Children()) LayoutRec(*child);
}
}  // namespace

void Engine::UpdateLayout() {
    LayoutRec(*m_root);
}

}  // namespace engine
