/*
 * Holds the widgets' state and redraws on demand: setters store a value and mark the engine dirty
 * through the widget's object, if it is attached to one. Keyed labels compare a stored generation
 * with that of Texts to know when their text is stale. A button press ends in InvokeHandler, which
 * searches the target's components for a handler by name.
 */
#include "engine/ui/widgets.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/texts.h"

namespace engine {

namespace {
void Dirty(Component& c) {
    if (Object* o = c.GetObject())
        if (Engine* e = o->GetEngine()) e->MarkDirty();
}
}  // namespace

void Text::SetText(std::string value) {
    // The key goes even when the text is equal, so a later language change leaves this label
    // alone.
    key.clear();
    args.clear();
    if (value == text) return;
    text = std::move(value);
    Dirty(*this);
}

void Text::SetKey(std::string k, TextArgs a) {
    key = std::move(k);
    args = std::move(a);
    // 0 stands for "not written yet" and makes Relabel look the text up although the language is
    // the same; this needs Texts::Generation() to be other than 0.
    m_generation = 0;
    Relabel();
}

void Text::Relabel() {
    if (key.empty() || m_generation == Texts::Generation()) return;
    // Recorded before the comparison, so a label whose text is the same in both languages is not
    // looked up again.
    m_generation = Texts::Generation();
    std::string shown = Tr(key, args);
    if (shown == text) return;
    text = std::move(shown);
    Dirty(*this);
}

void Relabel(Object& root) {
    std::vector<Text*> labels;
    root.GetComponentsInChildren(labels, true);
    for (Text* label : labels) label->Relabel();
}

void Text::SetColor(Color c) {
    color = c;
    Dirty(*this);
}

void Text::Fields(FieldVisitor& v) {
    v.Field("key", key);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("color", color);
    v.Field("alignment", alignment);
    v.Field("bold", bold);
    v.Field("raycastTarget", raycastTarget);
    v.Field("outlineColor", outlineColor);
    v.Field("outlineWidth", outlineWidth);
    // A label read from a scene or copied from a template shows its key's text from the start.
    m_generation = 0;
    Relabel();
}

void Image::SetPicture(Sprite s) {
    picture = std::move(s);
    Dirty(*this);
}

void Image::SetColor(Color c) {
    color = c;
    Dirty(*this);
}

void Image::Fields(FieldVisitor& v) {
    v.Field("picture", picture);
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
    v.Field("cornerRadius", cornerRadius);
    v.Field("preserveAspect", preserveAspect);
    v.Field("extendToScreen", extendToScreen);
}

void RawImage::Fields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
    // Gives the visitor only whether a texture is set, not the texture itself.
    v.Show("texture", [this] { return nlohmann::json(texture != nullptr); });
}

void InputField::SetText(std::string value) {
    text = std::move(value);
    // The field keeps its own copy of the text; the label merely mirrors it, and Start does the
    // same for a text set before.
    if (textComponent) textComponent->SetText(text);
    Dirty(*this);
}

void InputField::Start() {
    if (textComponent) textComponent->SetText(text);
}

void InputField::Fields(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("textComponent", textComponent);
}

void Button::Fields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("handler", handler);
    v.Field("arg", arg);
    v.Field("interactable", interactable);
    v.Field("sound", sound);
}

void Button::OnPointer(const PointerEvent& e) {
    if (e.type == PointerEventType::Click) Press();
}

// Does nothing, sound included, when the button is disabled or names no handler. An empty target
// means the button's own object, and an empty arg passes a default HandlerArg.
void Button::Press() {
    if (!interactable || handler.empty()) return;
    if (!sound.empty()) Audio().PlayEffect(sound);
    Object* on = target ? target.Get() : GetObject();
    HandlerArg a;
    if (!arg.empty()) a = arg;
    if (!InvokeHandler(*on, handler, a))
        Log::Error("button " + GetObject()->Path() + ": no handler '" + handler + "' on " + on->Path());
}

bool InvokeHandler(Object& target, std::string_view name, const HandlerArg& arg) {
    // Becomes empty if the target is destroyed while its components are being asked, which the
    // check at the loop's end relies on.
    Ref<Object> keep(&target);
    // Goes by index and reads the size afresh each turn, so a change to the component list does
    // not leave a stale iterator.
    for (std::size_t i = 0; i < target.Components().size(); ++i) {
        Component* c = target.Components()[i].get();
        if (!c->IsAlive()) continue;
        HandlerTable table;
        c->Handlers(table);
        if (const HandlerTable::Fn* fn = table.Find(name)) {
            (*fn)(arg);
            // Returns straight after the call without touching the target, since the handler may
            // have destroyed it; later components with the same name are not called.
            return true;
        }
        if (!keep) return false;
    }
    return false;
}

}  // namespace engine
