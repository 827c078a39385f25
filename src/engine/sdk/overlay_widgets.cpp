/*
 * Assembles overlay pieces in layers: Panel and Label each create one child object with one
 * widget, and ButtonPanel and AdTag put a Label on a Panel. Positions are local to the parent, and
 * the inner label takes the panel's full size at its centre.
 */
#include "engine/sdk/overlay_widgets.h"

namespace engine::sdk::overlay {

Object* Panel(Object& parent, std::string name, Vec3 pos, Vec2 size, Color color, float cornerRadius,
              Taps taps) {
    Object* o = parent.CreateChild(std::move(name));
    o->localPosition = pos;
    o->size = size;
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    image->raycastTarget = taps == Taps::Stop;
    return o;
}

Text* Label(Object& parent, std::string name, Vec3 pos, Vec2 size, Words words, int fontSize, Color color,
            std::string alignment) {
    Object* o = parent.CreateChild(std::move(name));
    o->localPosition = pos;
    o->size = size;
    auto* label = o->AddComponent<Text>();
    // An empty key selects the plain sign, and any args are then ignored. Otherwise the key is
    // handed over, so the text can follow a language change.
    if (words.key.empty())
        label->text = std::move(words.plain);
    else
        label->SetKey(std::move(words.key), std::move(words.args));
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = std::move(alignment);
    return label;
}

Object* ButtonPanel(Object& parent, std::string name, Vec3 pos, Vec2 size, Color color, float cornerRadius,
                    Words label, int fontSize, Color labelColor, Object& target, std::string handler,
                    std::string arg) {
    Object* o = Panel(parent, std::move(name), pos, size, color, cornerRadius);
    auto* button = o->AddComponent<Button>();
    // The target need not be the parent: the rows of the banner's dialog sit in a panel but call
    // handlers on the card.
    button->target = &target;
    button->handler = std::move(handler);
    button->arg = std::move(arg);
    Label(*o, "Label", {}, size, std::move(label), fontSize, labelColor);
    return o;
}

Object* AdTag(Object& parent, Vec3 pos, Vec2 size, int fontSize) {
    // Lets taps through, so the tag does not block the clickable body it lies on.
    Object* tag = Panel(parent, "AdTag", pos, size, kTagGrey, 6, Taps::PassThrough);
    Label(*tag, "Label", {}, size, "ad.tag", fontSize, kWhite);
    return tag;
}

}  // namespace engine::sdk::overlay
