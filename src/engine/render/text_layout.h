#pragma once
// What the renderer made of a label when it last drew it, in output pixels: the size the label
// asks for, the size it was laid out at (smaller when it was shrunk to fit its box), and the
// drawn text's size beside its box. Only reports; it changes nothing.

#include <string>

namespace engine {

struct TextLayout {
    std::string text;
    int fontSize = 0;  // the label's own, in design pixels
    int askedSize = 0, drawnSize = 0;
    int width = 0, height = 0;
    int boxWidth = 0, boxHeight = 0;
};

}  // namespace engine
