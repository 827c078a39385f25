/*
 * Turns scene and prefab JSON into object trees, and a component's declared fields back into JSON.
 * Loading takes two passes over one BuildContext: BuildTree makes objects and components and
 * queues each component with its JSON node, then ApplyFields runs a JsonReader over the queue, so
 * a reference may name an object that comes later in the file. LoadScene does both passes on a
 * detached staging root and changes the engine only once they have succeeded. Scene files go
 * through SceneBounds first, which counts their JSON before any of it is built.
 */
#include "engine/io/scene_loader.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/regular_file.h"
#include "engine/io/resources.h"

namespace engine {
namespace {

using json = nlohmann::json;

// A component whose fields are still to be read. The object tree owns the component and the
// caller's document owns the node, so both must outlive the queue.
struct Pending {
    Component* component;
    const json* node;
    std::string path;
};

// State of one load. The queue holds an object's own components before those of its children, and
// source only labels error messages.
struct BuildContext {
    Engine& engine;
    std::string source;
    std::vector<Pending> pending;
};

// Never returns, so callers use a value straight after its check. The parts join as "main.json:
// /Canvas: unknown member 'x'".
[[noreturn]] void Fail(const BuildContext& ctx, const std::string& where, const std::string& what) {
    throw SceneError(ctx.source + ": " + where + ": " + what);
}

// A two-number list takes z from the fallback: [3, 4] with a fallback z of 1 gives (3, 4, 1). On
// failure the whole fallback comes back, so callers may assign the result before they test ok.
Vec3 ReadVec3(const json& j, const Vec3& fallback, bool& ok) {
    ok = j.is_array() && (j.size() == 2 || j.size() == 3);
    if (!ok) return fallback;
    for (auto& e : j)
        if (!e.is_number()) {
            ok = false;
            return fallback;
        }
    return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : fallback.z};
}

// Writes to out only on success. List values are taken as they stand, with alpha 1 when absent;
// hex pairs are divided by 255, so "#ff8000" gives about (1, 0.5, 0, 1).
bool ReadColor(const json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (auto& e : j)
            if (!e.is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
               j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The length check keeps every index that hex reads inside the string: up to 6 for
        // "#rrggbb", up to 8 with alpha.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        // Reads two digits of either case starting at the given index, or gives -1 if one is not
        // hex. For "80" v goes 8, then 8 * 16 + 0 = 128.
        auto hex = [&](std::size_t at) -> int {
            int v = 0;
            for (std::size_t i = at; i < at + 2; ++i) {
                char c = s[i];
                int d = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
                if (d < 0) return -1;
                v = v * 16 + d;
            }
            return v;
        };
        int r = hex(1), g = hex(3), b = hex(5), a = s.size() == 9 ? hex(7) : 255;
        if (r < 0 || g < 0 || b < 0 || a < 0) return false;
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    return false;
}

// Fills declared fields from a component's JSON; every key must name a declared field.
class JsonReader final : public FieldVisitor {
public:
    // Holds references to the context, node and file root, so a reader must not outlive the load.
    // A null sceneRoot means that no scene is being built, as for a prefab.
    JsonReader(const BuildContext& ctx, const json& node, std::string where, Object& fileRoot,
               Object* sceneRoot)
        : m_ctx(ctx), m_node(node), m_where(std::move(where)), m_fileRoot(fileRoot), m_sceneRoot(sceneRoot) {}

    // Call it after the component's Fields, because a key counts as known only once Get has been
    // asked for it. BuildTree deals with "type" and "enabled", so they are let through here.
    void Finish() {
        for (auto& [key, value] : m_node.items())
            if (key != "type" && key != "enabled" && !m_seen.count(key))
                Fail(m_ctx, m_where, "unknown field '" + key + "'");
    }

    // As in the other overloads, an absent key leaves the component's own default in place. A
    // number written as 3.0 is a JSON float and is refused here.
    void Visit(std::string_view name, int& v) override {
        if (auto* j = Get(name)) {
            if (!j->is_number_integer()) Bad(name, "an integer");
            v = j->get<int>();
        }
    }
    void Visit(std::string_view name, float& v) override {
        if (auto* j = Get(name)) {
            if (!j->is_number()) Bad(name, "a number");
            v = j->get<float>();
        }
    }
    void Visit(std::string_view name, bool& v) override {
        if (auto* j = Get(name)) {
            if (!j->is_boolean()) Bad(name, "true or false");
            v = j->get<bool>();
        }
    }
    void Visit(std::string_view name, std::string& v) override {
        if (auto* j = Get(name)) {
            if (!j->is_string()) Bad(name, "a string");
            v = j->get<std::string>();
        }
    }
    // The present value is the fallback, so [x, y] changes two parts and keeps the field's own z.
    void Visit(std::string_view name, Vec3& v) override {
        if (auto* j = Get(name)) {
            bool ok;
            v = ReadVec3(*j, v, ok);
            if (!ok) Bad(name, "[x, y] or [x, y, z]");
        }
    }
    void Visit(std::string_view name, Color& v) override {
        if (auto* j = Get(name))
            if (!ReadColor(*j, v)) Bad(name, "a colour [r, g, b, a] or \"#rrggbb\"");
    }
    void Visit(std::string_view name, std::vector<int>& v) override {
        List(name, v, &json::is_number_integer, "integers");
    }
    void Visit(std::string_view name, std::vector<float>& v) override {
        List(name, v, &json::is_number, "numbers");
    }
    void Visit(std::string_view name, std::vector<std::string>& v) override {
        List(name, v, &json::is_string, "strings");
    }
    // JSON null clears the picture. A path that loads nothing is only a warning and leaves the
    // sprite null, while a value of another type stops the load.
    void Visit(std::string_view name, Sprite& v) override {
        if (auto* j = Get(name)) {
            if (j->is_null()) {
                v = nullptr;
                return;
            }
            if (!j->is_string()) Bad(name, "a picture path");
            v = Picture(j->get<std::string>());
        }
    }
    // A picture that cannot be loaded still takes its place as a null sprite, so the later entries
    // keep their indexes.
    void Visit(std::string_view name, std::vector<Sprite>& v) override {
        if (auto* j = Get(name)) {
            if (!j->is_array()) Bad(name, "a list of picture paths");
            v.clear();
            for (auto& e : *j) {
                if (!e.is_string()) Bad(name, "a list of picture paths");
                v.push_back(Picture(e.get<std::string>()));
            }
        }
    }
    // A path without a leading slash is looked up only from the root of what is being loaded. One
    // with a slash tries the scene being built first, as that tree is not yet in the engine, and
    // then the engine itself.
    void VisitRef(std::string_view name, RefBase& ref, const RefKind& kind) override {
        const json* j = Get(name);
        if (!j) return;
        if (j->is_null()) {
            ref.Reset();
            return;
        }
        if (!j->is_string()) Bad(name, "a scene path");
        const std::string path = j->get<std::string>();
        Object* target = nullptr;
        if (!path.starts_with('/')) {
            target = m_fileRoot.FindPath(path);
        } else {
            if (m_sceneRoot) target = m_sceneRoot->FindPath(path);
            if (!target) target = m_ctx.engine.Find(path);
        }
        if (!target) Fail(m_ctx, m_where, "field '" + std::string(name) + "': no object at '" + path + "'");
        // The reference's kind turns the object into what the field holds; null means the object
        // has nothing that fits.
        Live* live = kind.fromObject(target);
        if (!live)
            Fail(m_ctx, m_where,
                 "field '" + std::string(name) + "': '" + path + "' has no component of the needed type");
        ref.Reset(live);
    }

private:
    // Notes the name even when the key is absent, which does no harm because Finish only walks
    // keys that are in the node. The result points into the document.
    const json* Get(std::string_view name) {
        std::string key(name);
        m_seen.insert(key);
        auto it = m_node.find(key);
        return it == m_node.end() ? nullptr : &*it;
    }
    [[noreturn]] void Bad(std::string_view name, const char* expected) {
        Fail(m_ctx, m_where, "field '" + std::string(name) + "' must be " + expected);
    }
    // The test is a json member function applied to each element before it is converted. An absent
    // key keeps the default list, while [] empties it.
    template <class T>
    void List(std::string_view name, std::vector<T>& v, bool (json::*test)() const noexcept,
              const char* what) {
        if (auto* j = Get(name)) {
            if (!j->is_array()) Bad(name, (std::string("a list of ") + what).c_str());
            v.clear();
            for (auto& e : *j) {
                if (!(e.*test)()) Bad(name, (std::string("a list of ") + what).c_str());
                v.push_back(e.get<T>());
            }
        }
    }
    Sprite Picture(const std::string& path) {
        Sprite s = Resources::LoadSprite(path);
        if (!s) Log::Warning(m_ctx.source + ": " + m_where + ": no picture '" + path + "'");
        return s;
    }

    // These references belong to the load in progress; the reader owns only its label and the set
    // of seen names.
    const BuildContext& m_ctx;
    const json& m_node;
    std::string m_where;
    Object& m_fileRoot;
    Object* m_sceneRoot;
    std::set<std::string> m_seen;
};

// Builds one object with everything below it, leaving component fields for ApplyFields. The
// unique_ptr owns the part built so far, so a fault at any level frees it as the exception passes.
std::unique_ptr<Object> BuildTree(BuildContext& ctx, const json& node, const std::string& parentPath,
                                  int depth) {
    // Checked before anything else because each level is one more recursive call. Top objects are
    // at depth 1, so level 100 passes and level 101 is refused. Documents handed straight to
    // LoadScene or LoadPrefab have no other depth limit here.
    if (depth > kMaxObjectDepth)
        Fail(ctx, parentPath, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    if (!node.is_object())
        Fail(ctx, parentPath.empty() ? "/" : parentPath, "an object must be a JSON object");
    auto nameIt = node.find("name");
    if (nameIt == node.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
        Fail(ctx, parentPath + "/", "an object needs a name (a non-empty string)");
    const std::string name = nameIt->get<std::string>();
    const std::string path = parentPath + "/" + name;
    static const std::set<std::string> known = {"name", "active",     "pos",      "scale",
                                                "rect", "components", "children", "survives"};
    // A misspelt member stops the load here instead of being silently ignored.
    for (auto& [key, value] : node.items())
        if (!known.count(key)) Fail(ctx, path, "unknown member '" + key + "'");

    auto object = std::make_unique<Object>(name);
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) Fail(ctx, path, "'active' must be true or false");
        object->SetActive(it->get<bool>());
    }
    // Starts true so that an absent member passes. Each read is tested before the next one
    // overwrites the flag.
    bool ok = true;
    if (auto it = node.find("pos"); it != node.end()) object->localPosition = ReadVec3(*it, {}, ok);
    if (!ok) Fail(ctx, path, "'pos' must be [x, y] or [x, y, z]");
    // The fallback of ones gives a two-number scale a z of 1: [2, 3] becomes (2, 3, 1).
    if (auto it = node.find("scale"); it != node.end()) object->localScale = ReadVec3(*it, {1, 1, 1}, ok);
    if (!ok) Fail(ctx, path, "'scale' must be [x, y] or [x, y, z]");
    if (auto it = node.find("rect"); it != node.end()) {
        Vec3 r = ReadVec3(*it, {}, ok);
        if (!ok) Fail(ctx, path, "'rect' must be [width, height]");
        object->size = {r.x, r.y};
    }
    if (auto it = node.find("survives"); it != node.end()) {
        if (!it->is_boolean()) Fail(ctx, path, "'survives' must be true or false");
        object->survivesSceneChange = it->get<bool>();
    }

    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) Fail(ctx, path, "'components' must be a list");
        for (auto& c : *it) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                Fail(ctx, path, "a component needs a \"type\"");
            const std::string type = c["type"].get<std::string>();
            std::unique_ptr<Component> made = ctx.engine.Registry().Create(type);
            if (!made) Fail(ctx, path, "unknown component type '" + type + "'");
            if (auto e = c.find("enabled"); e != c.end() && e->is_boolean()) made->enabled = e->get<bool>();
            // The object takes ownership and the queue keeps the raw pointer. Fields cannot be
            // read yet, since they may refer to objects that do not exist so far.
            Component* raw = object->AddComponent(std::move(made));
            ctx.pending.push_back({raw, &c, path + " (" + type + ")"});
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) Fail(ctx, path, "'children' must be a list");
        // The child gets this object's path as its prefix, so a fault deep in the tree names the
        // full route, such as "/Canvas/Panel/Button".
        for (auto& child : *it) object->AddChild(BuildTree(ctx, child, path, depth + 1));
    }
    return object;
}

// Run it only when the whole tree is built, or references to later objects would fail.
void ApplyFields(BuildContext& ctx, Object& fileRoot, Object* sceneRoot) {
    for (auto& p : ctx.pending) {
        JsonReader reader(ctx, *p.node, p.path, fileRoot, sceneRoot);
        // The component names its fields to the reader, which fills them in place and records each
        // name for Finish.
        p.component->Fields(reader);
        reader.Finish();
    }
}

// Describes declared fields for the inspector.
class JsonWriter final : public FieldVisitor {
public:
    // Starts as an empty object, so a component with no declared fields yields {} rather than
    // null.
    json out = json::object();
    void Visit(std::string_view n, int& v) override { out[std::string(n)] = v; }
    void Visit(std::string_view n, float& v) override { out[std::string(n)] = v; }
    void Visit(std::string_view n, bool& v) override { out[std::string(n)] = v; }
    void Visit(std::string_view n, std::string& v) override { out[std::string(n)] = v; }
    void Visit(std::string_view n, Vec3& v) override { out[std::string(n)] = {v.x, v.y, v.z}; }
    void Visit(std::string_view n, Color& v) override { out[std::string(n)] = {v.r, v.g, v.b, v.a}; }
    void Visit(std::string_view n, std::vector<int>& v) override { out[std::string(n)] = v; }
    void Visit(std::string_view n, std::vector<float>& v) override { out[std::string(n)] = v; }
    void Visit(std::string_view n, std::vector<std::string>& v) override { out[std::string(n)] = v; }
    // A sprite is written as its resource path, or as null when there is none, which the reader
    // takes back as an empty picture.
    void Visit(std::string_view n, Sprite& v) override { out[std::string(n)] = Name(v); }
    void Visit(std::string_view n, std::vector<Sprite>& v) override {
        json list = json::array();
        for (auto& s : v) list.push_back(Name(s));
        out[std::string(n)] = list;
    }
    // A reference to a component is written as the path of the object that holds it. An empty one
    // gives null. The kind decides the cast, since Live alone does not tell an object from a
    // component.
    void VisitRef(std::string_view n, RefBase& ref, const RefKind& kind) override {
        Live* live = ref.GetLive();
        Object* obj = nullptr;
        if (live)
            obj = kind.isObject ? static_cast<Object*>(live) : static_cast<Component*>(live)->GetObject();
        out[std::string(n)] = obj ? json(obj->Path()) : json(nullptr);
    }
    void Show(std::string_view n, const std::function<json()>& describe) override {
        out[std::string(n)] = describe();
    }

private:
    static json Name(const Sprite& s) { return s ? json(s->path) : json(nullptr); }
};

// Counts what a parse would build before anything is built, so a file beyond the bounds is
// refused at the cost of reading it; linear, where a parse that checks as it builds is not.
class SceneBounds final : public nlohmann::json_sax<json> {
public:
    explicit SceneBounds(std::string_view source) : m_source(source) {}

    // Returning true keeps the parser going; going over a bound ends the parse by an exception.
    bool null() override { return Element(); }
    bool boolean(bool) override { return Element(); }
    bool number_integer(number_integer_t) override { return Element(); }
    bool number_unsigned(number_unsigned_t) override { return Element(); }
    bool number_float(number_float_t, const string_t&) override { return Element(); }
    bool string(string_t&) override { return Element(); }
    bool binary(binary_t&) override { return Element(); }
    // Keys count as well as values, so {"a": 1} is three elements: the object, the key and the
    // number.
    bool key(string_t&) override { return Element(); }
    bool start_object(std::size_t) override { return Open(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    // Throws rather than returning false, so the caller need not look at the parser's result.
    bool parse_error(std::size_t, const std::string&, const json::exception& e) override {
        throw SceneError(m_source + ": not valid JSON: " + e.what());
    }

private:
    bool Element() {
        // Counts first and compares after, so exactly 250,000 elements pass and the next one is
        // refused.
        if (++m_elements > kMaxSceneElements)
            throw SceneError(m_source + ": has more than " + std::to_string(kMaxSceneElements) +
                             " JSON values and keys, more than a scene may have");
        return true;
    }
    bool Open() {
        // The limit works out as 2 * 100 + 8 = 208 open levels, and the 209th is refused. Objects
        // and arrays both count.
        if (++m_depth > kMaxSceneNesting)
            throw SceneError(m_source + ": nests deeper than " + std::to_string(kMaxSceneNesting) +
                             " JSON levels, more than a scene may have");
        return Element();
    }
    bool Close() {
        --m_depth;
        return true;
    }

    std::string m_source;
    std::size_t m_elements = 0;
    int m_depth = 0;
};

}  // namespace

// The order matters: check, build and fill aside, clear the old scene, then attach. The document
// must stay alive until the fields are applied, because the queue points into it.
void LoadScene(Engine& engine, const json& doc, std::string_view source) {
    BuildContext ctx{engine, std::string(source), {}};
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        Fail(ctx, "/", "a scene needs an \"objects\" list");
    for (auto& [key, value] : doc.items())
        if (key != "objects" && key != "fixedStep") Fail(ctx, "/", "unknown member '" + key + "'");
    // Only checked here; the step is set after the old scene is cleared, so a fault found while
    // building leaves it unchanged.
    if (auto it = doc.find("fixedStep"); it != doc.end()) {
        if (!it->is_number() || it->get<float>() <= 0)
            Fail(ctx, "/", "'fixedStep' must be a positive number");
    }

    // Build and fill the whole tree aside first, so that a fault leaves the running scene untouched;
    // components wake only once the tree stands in the scene.
    Object staging("");
    for (auto& node : doc["objects"]) staging.AddChild(BuildTree(ctx, node, "", 1));
    // Staging serves as both file root and scene root, so "A/B" and "/A/B" find the same new
    // object. Only the second form goes on to search the engine.
    ApplyFields(ctx, staging, &staging);

    engine.ClearScene();
    if (auto it = doc.find("fixedStep"); it != doc.end()) engine.SetFixedStep(it->get<float>());
    // The tops must leave staging before it is destroyed at the end of this function. Taking child
    // 0 each time keeps their order.
    std::vector<std::unique_ptr<Object>> tops;
    while (staging.ChildCount() > 0) tops.push_back(staging.Child(0)->Detach());
    engine.AttachScene(std::move(tops));
}

// Reads the bytes twice: a counting pass that stores no values, then the real parse.
json ParseSceneJson(std::span<const std::uint8_t> bytes, std::string_view source) {
    SceneBounds bounds(source);
    json::sax_parse(bytes.begin(), bytes.end(), &bounds);
    return json::parse(bytes.begin(), bytes.end());  // valid and within bounds: the count read it all
}

// Turns file errors into SceneError, so callers have one type to catch for them. Parse errors name
// the full path, later ones just the file name.
void LoadSceneFile(Engine& engine, const std::filesystem::path& file) {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = ReadRegularFile(file);
    } catch (const FileReadError& e) {
        throw SceneError(e.what());
    }
    if (!bytes) throw SceneError(file.string() + ": cannot open the scene file");
    // The parsed document is a temporary that lives until LoadScene returns, as long as the queued
    // nodes need it.
    LoadScene(engine, ParseSceneJson(*bytes, file.string()), file.filename().string());
}

// The tree joins its parent only after its fields are read, so a fault leaves the scene as it was.
// Relative references start at the prefab's own top object; those with a slash go straight to the
// engine.
Object* LoadPrefab(Engine& engine, const json& object, Object* parent, std::string_view source) {
    BuildContext ctx{engine, std::string(source), {}};
    std::unique_ptr<Object> tree = BuildTree(ctx, object, "", 1);
    ApplyFields(ctx, *tree, nullptr);
    return (parent ? parent : &engine.Root())->AddChild(std::move(tree));
}

// Takes a mutable component because Fields hands out references for reading and writing alike;
// this writer only reads them.
json DescribeFields(Component& component) {
    JsonWriter writer;
    component.Fields(writer);
    return writer.out;
}

}  // namespace engine
