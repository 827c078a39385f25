#pragma once
// The UI widgets: texts, pictures, raw textures, input fields and buttons. They hold what is
// drawn; the renderer reads them. A button calls a handler by name on its target object.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/catalogue.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class RenderTexture;

class Text final : public Component {
    ENGINE_COMPONENT(Text)
public:
    // A label with a key shows the catalogue's text for it (texts.h), in the language in use,
    // filled with `args`; `text` is then what it shows. A label without one shows `text`.
    std::string key;
    TextArgs args;
    std::string text;
    int fontSize = 48;
    Color color{0, 0, 0, 1};
    std::string alignment = "center";  // left, center, right
    bool bold = false;
    bool raycastTarget = false;
    // A ring of this colour round every glyph, in design pixels; 0 draws none. The glyphs' own
    // colour stays `color`: the ring is what makes them stand out where that colour cannot.
    Color outlineColor{1, 1, 1, 1};
    float outlineWidth = 0;

    // Shows `value` as it is; the label has no key from now on.
    void SetText(std::string value);
    // Shows the text of `key` filled with `args`, now and in every language chosen later.
    void SetKey(std::string key, TextArgs args = {});
    void SetColor(Color c);
    void Fields(FieldVisitor& v) override;
    bool IsRaycastTarget() const override { return raycastTarget; }

    // Writes the text again when the language changed since it was written.
    void Relabel();

private:
    std::uint64_t m_generation = 0;
};

// Every keyed label under `root`, shown or not, in the language in use.
void Relabel(Object& root);

// A picture with a colour (alpha included); without a picture it fills its rect with the colour.
class Image final : public Component {
    ENGINE_COMPONENT(Image)
public:
    Sprite picture;
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    float cornerRadius = 0;
    bool preserveAspect = false;
    // A backdrop or a dimming veil: on a screen of another shape than the design canvas it grows,
    // keeping its proportions, to cover the whole screen instead of leaving bars.
    bool extendToScreen = false;

    void SetPicture(Sprite s);
    void SetColor(Color c);
    void Fields(FieldVisitor& v) override;
    bool IsRaycastTarget() const override { return raycastTarget; }
};

class RawImage final : public Component {
    ENGINE_COMPONENT(RawImage)
public:
    std::shared_ptr<RenderTexture> texture;
    Color color{1, 1, 1, 1};
    bool raycastTarget = false;

    void Fields(FieldVisitor& v) override;
    bool IsRaycastTarget() const override { return raycastTarget; }
};

class InputField final : public Component {
    ENGINE_COMPONENT(InputField)
public:
    std::string text;
    Ref<Text> textComponent;

    void SetText(std::string value);
    void Fields(FieldVisitor& v) override;
    void Start() override;
    bool IsRaycastTarget() const override { return true; }
};

class Button final : public Component {
    ENGINE_COMPONENT(Button)
public:
    Ref<Object> target;   // object whose component declares the handler; this object when empty
    std::string handler;  // handler name
    std::string arg;      // passed to handlers that take an int or a string
    bool interactable = true;
    std::string sound;  // an effect each press plays before its handler; none when empty

    void Fields(FieldVisitor& v) override;
    bool IsRaycastTarget() const override { return true; }
    bool HandlesPointer() const override { return interactable; }
    void OnPointer(const PointerEvent& e) override;
    void Press();
};

// Calls the first handler of that name among the object's components; false when none has it.
bool InvokeHandler(Object& target, std::string_view name, const HandlerArg& arg = {});

}  // namespace engine
