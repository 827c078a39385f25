/*
 * Matches fields by position, not by name: a first pass over the source's Fields collects untyped
 * addresses, and a second pass over the destination's Fields reads them back, each through the
 * type of the overload being visited. The address list is all the two passes share, so the
 * source's fields must stay in place until the second ends. Nothing checks types at run time, so
 * both components must declare the same fields in the same order.
 */
#include "engine/core/field_copy.h"

#include <vector>

#include "engine/core/component.h"

namespace engine {
namespace {

// Records the address of every declared field, in declaration order.
class Gather final : public FieldVisitor {
public:
    std::vector<void*> slots;
    void Visit(std::string_view, int& v) override { slots.push_back(&v); }
    void Visit(std::string_view, float& v) override { slots.push_back(&v); }
    void Visit(std::string_view, bool& v) override { slots.push_back(&v); }
    void Visit(std::string_view, std::string& v) override { slots.push_back(&v); }
    void Visit(std::string_view, Vec3& v) override { slots.push_back(&v); }
    void Visit(std::string_view, Color& v) override { slots.push_back(&v); }
    void Visit(std::string_view, std::vector<int>& v) override { slots.push_back(&v); }
    void Visit(std::string_view, std::vector<float>& v) override { slots.push_back(&v); }
    void Visit(std::string_view, std::vector<std::string>& v) override { slots.push_back(&v); }
    void Visit(std::string_view, Sprite& v) override { slots.push_back(&v); }
    void Visit(std::string_view, std::vector<Sprite>& v) override { slots.push_back(&v); }
    // Stored as a RefBase address whatever the Ref<T>, because Apply casts the slot back to
    // exactly that type.
    void VisitRef(std::string_view, RefBase& r, const RefKind&) override { slots.push_back(&r); }
};

// Same type, so the same declaration order: slot i of the source has the type of field i here.
class Apply final : public FieldVisitor {
public:
    Apply(const std::vector<void*>& from, const RemapTable& remap) : m_from(from), m_remap(remap) {}
    void Visit(std::string_view, int& v) override { Copy(v); }
    void Visit(std::string_view, float& v) override { Copy(v); }
    void Visit(std::string_view, bool& v) override { Copy(v); }
    void Visit(std::string_view, std::string& v) override { Copy(v); }
    void Visit(std::string_view, Vec3& v) override { Copy(v); }
    void Visit(std::string_view, Color& v) override { Copy(v); }
    void Visit(std::string_view, std::vector<int>& v) override { Copy(v); }
    void Visit(std::string_view, std::vector<float>& v) override { Copy(v); }
    void Visit(std::string_view, std::vector<std::string>& v) override { Copy(v); }
    void Visit(std::string_view, Sprite& v) override { Copy(v); }
    void Visit(std::string_view, std::vector<Sprite>& v) override { Copy(v); }
    void VisitRef(std::string_view, RefBase& r, const RefKind&) override {
        // With no slot left, the reference keeps its present target.
        if (m_index >= m_from.size()) return;
        const RefBase& source = *static_cast<const RefBase*>(m_from[m_index++]);
        Live* target = source.GetLive();
        // A target outside the table is kept: with {A -> A2}, a reference to A becomes A2 and one
        // to B stays B. A destroyed target has already become null here, so the copy starts out
        // empty.
        if (auto it = m_remap.find(target); it != m_remap.end()) target = it->second;
        r.Reset(target);
    }

private:
    template <class T>
    void Copy(T& v) {
        // Reading a slot advances the index shared with VisitRef, so values and references must
        // use up slots alike or every later field would be read through the wrong type.
        if (m_index < m_from.size()) v = *static_cast<const T*>(m_from[m_index++]);
    }
    const std::vector<void*>& m_from;
    const RemapTable& m_remap;
    std::size_t m_index = 0;
};

}  // namespace

void CopyFields(Component& from, Component& to, const RemapTable& remap) {
    Gather gather;
    from.Fields(gather);
    Apply apply(gather.slots, remap);
    to.Fields(apply);
}

}  // namespace engine
