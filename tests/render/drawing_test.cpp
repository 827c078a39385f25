// What the scene drawer puts on the headless surface: rects, blending, order, text, rounded
// corners, pictures, raw images, masks and figures.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/render/camera.h"
#include "engine/render/rect_mask.h"
#include "engine/render/render_texture.h"
#include "render/render_fixture.h"

namespace {

using namespace engine;
using render_testing::kBlue;
using render_testing::kRed;
using render_testing::kWhite;
using render_testing::Near;
using render_testing::Rgb;

// Pixels that nothing drew on read as black, so a check against this colour means the spot was
// left empty.
const Rgba kBlack = Rgb(0, 0, 0);

// At takes a point in canvas units and CountIn a rect in them, but CountIn returns a number of
// surface pixels. surface->Pixel takes surface pixels directly, which matters once the canvas no
// longer starts at the surface's corner.
class Drawing : public render_testing::RenderTest {};

TEST_F(Drawing, AnImageFillsExactlyItsRect) {
    AddImage("red", {100, 200, 400, 300}, kRed);
    Draw();
    EXPECT_EQ(surface->Width(), 540);
    EXPECT_EQ(surface->Height(), 960);
    for (auto [x, y] : {std::pair{101.f, 201.f}, {300.f, 350.f}, {498.f, 498.f}})
        EXPECT_TRUE(Near(At(x, y), Rgb(255, 0, 0))) << x << "," << y;
    // Four points lie 3 canvas units, or 1.5 surface pixels, beyond one edge each, so a rect that
    // is too large or shifted by a few units shows up; the fifth is far away.
    for (auto [x, y] :
         {std::pair{97.f, 350.f}, {503.f, 350.f}, {300.f, 197.f}, {300.f, 503.f}, {900.f, 1500.f}})
        EXPECT_TRUE(Near(At(x, y), kBlack)) << x << "," << y;
    // The 1080x1920 canvas is drawn at half size, so a 400x300 rect must colour 200 x 150 = 30000
    // pixels, with no soft or missing row at its edges.
    const int inside = CountIn({100, 200, 400, 300}, [](Rgba c) { return Near(c, Rgb(255, 0, 0)); });
    EXPECT_EQ(inside, 200 * 150);
}

TEST_F(Drawing, LaterSiblingsAndChildrenDrawOnTopAndHiddenOnesNot) {
    // The two squares share the strip from x = 200 to 400, where the later sibling must win. The
    // small white child is added after both, yet it is drawn with its parent, in a corner the blue
    // square does not reach.
    Image& under = AddImage("under", {0, 0, 400, 400}, kRed);
    AddImage("over", {200, 0, 400, 400}, kBlue);
    AddImage("child", {0, 0, 100, 100}, kWhite, under.GetObject());
    // Two separate ways to hide an image: this one switches its whole object off, the next one
    // only the component. Each has its own empty area, so a failure tells which way broke.
    AddImage("hidden", {0, 500, 400, 400}, kRed).GetObject()->SetActive(false);
    auto& off = AddImage("disabled", {500, 500, 400, 400}, kRed);
    off.enabled = false;
    Draw();
    EXPECT_TRUE(Near(At(100, 200), Rgb(255, 0, 0)));
    EXPECT_TRUE(Near(At(300, 200), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(50, 50), Rgb(255, 255, 255)));
    EXPECT_TRUE(Near(At(200, 700), kBlack));
    EXPECT_TRUE(Near(At(700, 700), kBlack));
}

TEST_F(Drawing, ColoursBlendByTheirAlpha) {
    AddImage("white", {0, 0, 1080, 1920}, kWhite);
    AddImage("half red", {0, 0, 540, 960}, {1, 0, 0, 0.5f});
    AddImage("invisible", {540, 0, 540, 960}, {0, 0, 0, 0});
    Draw();
    // Half red over white leaves red at 255 and halves the white in the other two channels: 255 x
    // 0.5 = 127.5, rounded to 128. The image with alpha 0 must leave the white as it was, not
    // paint it black.
    EXPECT_TRUE(Near(At(200, 200), Rgb(255, 128, 128)));
    EXPECT_TRUE(Near(At(800, 200), Rgb(255, 255, 255)));
}

TEST_F(Drawing, TheCanvasIsScaledToFitAndLetterBoxed) {
    // The smaller ratio sets the scale: 1000 / 1080 is about 0.93 and 960 / 1920 is 0.5, so 0.5
    // wins. The canvas is then 540 pixels wide, with (1000 - 540) / 2 = 230 left on either side.
    eng->SetScreenSize(1000, 960);  // wider than the canvas: bars left and right
    AddImage("white", {0, 0, 1080, 1920}, kWhite);
    Draw();
    EXPECT_EQ(surface->Width(), 1000);
    EXPECT_FLOAT_EQ(surface->View().scale, 0.5f);
    EXPECT_FLOAT_EQ(surface->View().offsetX, 230);
    EXPECT_TRUE(Near(surface->Pixel(229, 480), kBlack));
    EXPECT_TRUE(Near(surface->Pixel(231, 480), Rgb(255, 255, 255)));
    EXPECT_TRUE(Near(surface->Pixel(768, 480), Rgb(255, 255, 255)));
    EXPECT_TRUE(Near(surface->Pixel(771, 480), kBlack));

    struct Case {
        float px, py;
        bool onCanvas;
        Vec2 canvas;
    };
    // The way back from a pixel to the canvas, as (500 - 230) / 0.5 = 540 and 480 / 0.5 = 960. The
    // canvas covers the pixels 230 to 769: its first one is inside, while 770 already belongs to
    // the right bar and gives no point.
    for (const Case& c : {Case{230, 0, true, {0, 0}}, Case{500, 480, true, {540, 960}},
                          Case{229, 480, false, {}}, Case{770, 480, false, {}}}) {
        const auto at = surface->View().ToCanvas(c.px, c.py);
        ASSERT_EQ(at.has_value(), c.onCanvas) << c.px;
        if (at) {
            EXPECT_EQ(*at, c.canvas);
        }
    }
}

// A notch above and a home bar below: the canvas fits between them, centred there.
TEST_F(Drawing, TheCanvasKeepsToTheSafeArea) {
    struct Case {
        int width, height;
        engine::Insets safe;
        float scale, centreX, centreY;
    };
    // Each case has another tightest side. In the first the width decides, since 1170 / 1080 =
    // 1.08 is less than (2532 - 243) / 1920 = 1.19; in the second the height does, with 1857 /
    // 1920 = 0.97. The third is a screen on its side with insets left, right and below, where the
    // height left is 1170 - 63 = 1107.
    for (const Case& c : {
             Case{1170, 2532, {141, 0, 102, 0}, 1170.0f / 1080, 585, 141 + (2532.0f - 243) / 2},
             Case{1170, 2100, {141, 0, 102, 0}, (2100.0f - 243) / 1920, 585, 141 + (2100.0f - 243) / 2},
             Case{2532, 1170, {0, 141, 63, 141}, (1170.0f - 63) / 1920, 1266, (1170.0f - 63) / 2},
         }) {
        const engine::CanvasView v = engine::CanvasView::Fit(c.width, c.height, c.safe);
        const engine::Rect r = v.CanvasPixels();
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(r.x + r.w / 2, c.centreX);
        EXPECT_FLOAT_EQ(r.y + r.h / 2, c.centreY);
        EXPECT_GE(r.y, c.safe.top);
        // The hundredth of a pixel allows for float rounding where the canvas fills the free
        // height exactly, as in the second case.
        EXPECT_LE(r.y + r.h, c.height - c.safe.bottom + 0.01f);
        EXPECT_GE(r.x, c.safe.left);
        EXPECT_LE(r.x + r.w, c.width - c.safe.right + 0.01f);
    }
}

// A phone taller or wider than 9:16: the backdrop and a veil over it reach the screen's edges,
// proportions kept; what is not marked stays on the canvas.
TEST_F(Drawing, AnImageExtendedToTheScreenCoversTheBars) {
    struct Case {
        int width, height;
        engine::Vec2 bar;  // a pixel on a bar
    };
    // Bars above and below first, then left and right twice. At 390x844 the scale is 390 / 1080 =
    // 0.36, so the canvas is about 693 pixels high and leaves bars of about 75, and the pixel in
    // row 2 lies on the upper one.
    for (const Case& c : {Case{390, 844, {195, 2}}, Case{844, 390, {3, 195}}, Case{1000, 960, {5, 950}}}) {
        eng->SetScreenSize(c.width, c.height);
        engine::Object& screen = AddObject("screen", {0, 0, 1080, 1920});
        AddImage("backdrop", {0, 0, 1080, 1920}, kBlue, &screen).extendToScreen = true;
        AddImage("veil", {0, 0, 1080, 1920}, {1, 0, 0, 0.5f}, &screen).extendToScreen = true;
        AddImage("card", {340, 860, 400, 200}, kWhite, &screen);
        Draw();
        const engine::Rgba dimmed = surface->Pixel(static_cast<int>(c.bar.x), static_cast<int>(c.bar.y));
        // Half red over blue gives 128, 0, 127. Pure blue here would mean that only the backdrop
        // reached the bar, without the veil.
        EXPECT_TRUE(Near(dimmed, Rgb(128, 0, 127), 4)) << c.width << "x" << c.height;
        EXPECT_TRUE(Near(surface->Pixel(0, 0), dimmed)) << "every corner";
        EXPECT_TRUE(Near(surface->Pixel(c.width - 1, c.height - 1), dimmed));
        EXPECT_TRUE(Near(At(540, 960), Rgb(255, 255, 255))) << "the card stays where it was";
        // The cases share one engine, so each screen is switched off before the next case adds its
        // own.
        screen.SetActive(false);
    }
}

TEST_F(Drawing, RoundedRectsLeaveTheirCornersClearAndBlendEvenly) {
    const Color cream{1, 241 / 255.f, 220 / 255.f, 1};
    AddImage("cream", {0, 0, 1080, 1920}, cream);
    auto& solid = AddImage("solid", {100, 100, 400, 300}, kRed);
    // With radius 80 the first corner's arc is centred on (180, 180). The point (104, 104) is
    // about 107 away from it and stays clear, while (140, 140) is about 57 away and is filled.
    solid.cornerRadius = 80;
    auto& glass = AddImage("glass", {100, 600, 800, 200}, {1, 1, 1, 208 / 255.f});
    glass.cornerRadius = 100;  // a pill: clamped to half the height
    Draw();
    for (auto [x, y] : {std::pair{104.f, 104.f}, {496.f, 104.f}, {496.f, 396.f}, {104.f, 396.f}})
        EXPECT_TRUE(Near(At(x, y), Rgb(255, 241, 220))) << x << "," << y;
    for (auto [x, y] : {std::pair{300.f, 104.f}, {104.f, 250.f}, {140.f, 140.f}, {300.f, 250.f}})
        EXPECT_TRUE(Near(At(x, y), Rgb(255, 0, 0))) << x << "," << y;
    // Inside a corner and in the body the same blend, so no seam shows.
    const Rgba body = At(500, 700), corner = At(140, 700);
    // The white has alpha 208 / 255 = 0.816, so blue becomes 220 x 0.184 + 208 = 248. Were a
    // rounded end drawn twice over the same pixels, it would come out near 254 and show as a seam;
    // hence the tolerance of 0 between end and body below.
    EXPECT_TRUE(Near(body, Rgb(255, 252, 248), 1));
    EXPECT_TRUE(Near(corner, body, 0))
        << int(corner.r) << "," << int(corner.g) << " against " << int(body.r) << "," << int(body.g);
    EXPECT_TRUE(Near(At(104, 604), Rgb(255, 241, 220)));
    // The arc's edge is smoothed: some pixels lie between the fill and the background.
    const int between = CountIn({100, 100, 80, 80}, [](Rgba c) { return c.g > 20 && c.g < 225; });
    // The fill has green 0 and the background 241, so a hard edge would give a count of 0.
    EXPECT_GT(between, 10);
}

// Bold is a little heavier than regular and keeps the glyph's gaps open: the dense Chinese
// glyphs whose strokes overlap in the font once came out as blots.
TEST_F(Drawing, BoldTextIsHeavierButKeepsDenseGlyphsOpen) {
    AddImage("white", {0, 0, 1080, 1920}, kWhite);
    const auto dark = [](Rgba c) { return c.r < 128; };
    const char* dense = "频翻";
    const Rect regularRect{100, 100, 400, 200}, boldRect{100, 400, 400, 200};
    // Both texts differ only in weight and place, with equal rects and the same size, so their ink
    // can be compared directly.
    for (const auto& [rect, bold] : {std::pair{regularRect, false}, std::pair{boldRect, true}}) {
        auto* text = AddObject(bold ? "bold" : "regular", rect).AddComponent<Text>();
        text->text = dense;
        text->fontSize = 120;
        text->bold = bold;
        text->color = {0, 0, 0, 1};
    }
    Draw();
    const int regular = CountIn(regularRect, dark), bold = CountIn(boldRect, dark);
    // The ratios below mean little on a handful of pixels, so there must be plenty of ink first.
    ASSERT_GT(regular, 1000);
    // Whole-number bounds: with 2000 regular pixels, bold must have from 2201 to 3399.
    EXPECT_GT(bold, regular * 11 / 10) << "bold is heavier";
    EXPECT_LT(bold, regular * 17 / 10) << "and no blot (thickened outlines ink 1.83 times)";
}

TEST_F(Drawing, TextInksOnlyInsideItsRectWhateverItsLength) {
    AddImage("white", {0, 0, 1080, 1920}, kWhite);
    const auto dark = [](Rgba c) { return c.r < 128; };
    struct Case {
        const char* text;
        Rect rect;
        int fontSize;
    };
    const Case cases[] = {
        {"猫咪 123", {100, 100, 600, 120}, 60},
        {"这是一段很长很长的文字，放不下就缩小它的字号", {100, 400, 300, 80}, 60},       // one line: shrinks
        {"这是一段很长很长的文字，放不下就换行显示在框里面", {100, 700, 300, 400}, 60},  // tall box: wraps
    };
    for (const Case& c : cases) {
        auto* text = AddObject(c.text, c.rect).AddComponent<Text>();
        text->text = c.text;
        text->fontSize = c.fontSize;
    }
    Draw();
    for (const Case& c : cases) {
        const Rect r = c.rect;
        EXPECT_GT(CountIn(r, dark), 50) << c.text;
        // The rect grown by 40 canvas units on each side. If it holds as many dark pixels as the
        // rect itself, the margin is empty; the three rects lie far enough apart that no
        // neighbour's ink falls into it.
        const Rect around{r.x - 40, r.y - 40, r.w + 80, r.h + 80};
        EXPECT_EQ(CountIn(around, dark), CountIn(r, dark)) << c.text << ": ink outside its rect";
    }
    // The wrapped one takes several lines: ink in its upper and lower halves.
    EXPECT_GT(CountIn({100, 700, 300, 150}, dark), 20);
    EXPECT_GT(CountIn({100, 900, 300, 150}, dark), 20);

    // Texts SDL_ttf cannot lay out are drawn as nothing; the frame goes on.
    for (const char* odd : {"\n", "\xff\xfe", " "})
        AddObject("odd", {0, 1500, 500, 100}).AddComponent<Text>()->text = odd;
    // The bytes ff and fe never occur in valid UTF-8, and the other two strings hold nothing that
    // leaves ink. The earlier texts are still in the scene, so the count after this shows that
    // they are drawn along with the odd ones.
    EXPECT_NO_THROW(Draw());
    EXPECT_GT(CountIn({100, 100, 600, 120}, dark), 50);
}

// Each text has a row of its own, as wide as the canvas and cut into three columns of 360. The
// short text fits into one column, so its alignment decides which of them gets ink.
TEST_F(Drawing, TextAlignsWithinItsRectAndTakesItsColour) {
    AddImage("white", {0, 0, 1080, 1920}, kWhite);
    const char* const aligns[] = {"left", "center", "right"};
    for (int i = 0; i < 3; ++i) {
        auto* text = AddObject(aligns[i], {0, 200.f + 200 * i, 1080, 150}).AddComponent<Text>();
        text->text = "12";
        text->fontSize = 80;
        text->alignment = aligns[i];
        text->color = kRed;
    }
    Draw();
    const auto ink = [](Rgba c) { return c.g < 128; };
    const auto reddish = [](Rgba c) { return c.g < 128 && c.r > 200; };
    for (int i = 0; i < 3; ++i) {
        const float y = 200.f + 200 * i;
        const int left = CountIn({0, y, 360, 150}, ink), middle = CountIn({360, y, 360, 150}, ink),
                  right = CountIn({720, y, 360, 150}, ink);
        const int wanted[] = {left, middle, right};
        EXPECT_GT(wanted[i], 50) << aligns[i];
        // The sum equals the wanted column only when the other two are empty.
        EXPECT_EQ(left + middle + right, wanted[i]) << aligns[i];
        // Ink is found by its low green alone, which black would pass too. Equal counts mean that
        // each inked pixel is also strongly red, so none was drawn in another colour.
        EXPECT_EQ(CountIn({0, y, 1080, 150}, reddish), CountIn({0, y, 1080, 150}, ink)) << aligns[i];
    }
}

TEST_F(Drawing, PicturesAreTintedCutFromAtlasesAndKeepTheirAspect) {
    // A picture of our own: red on the left half, blue on the right, 540 x 960 pixels.
    testing_support::TempDir dir("meowsum-render");
    AddImage("left", {0, 0, 540, 1920}, kRed);
    AddImage("right", {540, 0, 540, 1920}, kBlue);
    const std::string file = (dir.Path() / "halves.png").string();
    std::string error;
    ASSERT_TRUE(surface->Screenshot(file, error)) << error;
    // The two source images are hidden once they are in the file; otherwise their own red and blue
    // could show behind the pictures and pass the checks for them.
    canvas->Child(0)->SetActive(false);
    canvas->Child(1)->SetActive(false);

    auto whole = std::make_shared<Picture>();
    whole->file = file;
    auto rightHalf = std::make_shared<Picture>(*whole);
    // From here the picture is only a part of its file, measured in the file's pixels: from x =
    // 270, 270 wide and 960 high, which is the blue half. It is a copy, so the whole picture used
    // by the other images stays whole.
    rightHalf->wholeImage = false;
    rightHalf->x = 270;
    rightHalf->w = 270;
    rightHalf->h = 960;

    Image& plain = AddImage("plain", {0, 0, 400, 400}, kWhite);
    plain.picture = whole;
    Image& tinted = AddImage("tinted", {400, 0, 400, 400}, {0.5f, 0.5f, 0.5f, 1});
    tinted.picture = whole;
    Image& part = AddImage("part", {0, 400, 400, 400}, kWhite);
    part.picture = rightHalf;
    Image& fitted = AddImage("fitted", {0, 1000, 800, 400}, kWhite);  // the picture is 9:16: narrow
    fitted.picture = whole;
    // The height of 400 is the tighter limit, so the width becomes 400 x 540 / 960 = 225 and the
    // rest of the rect stays empty instead of the picture being stretched.
    fitted.preserveAspect = true;
    Image& rounded = AddImage("rounded", {600, 400, 400, 400}, kWhite);
    rounded.picture = whole;
    // The arc is centred 100 units in from each corner: (606, 406) is about 133 from (700, 500)
    // and stays clear, while (650, 450) is about 71 away and shows the picture.
    rounded.cornerRadius = 100;
    Draw();

    EXPECT_TRUE(Near(At(100, 200), Rgb(255, 0, 0)));
    EXPECT_TRUE(Near(At(300, 200), Rgb(0, 0, 255)));
    // The image's colour multiplies the picture's: 255 x 0.5 gives 128, and a channel at 0 stays
    // 0.
    EXPECT_TRUE(Near(At(500, 200), Rgb(128, 0, 0), 4));
    EXPECT_TRUE(Near(At(700, 200), Rgb(0, 0, 128), 4));
    // Both ends of the part are blue: the cut half fills the whole rect, with no red left at its
    // left side.
    EXPECT_TRUE(Near(At(50, 600), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(350, 600), Rgb(0, 0, 255)));
    // 225 wide in the middle of an 800-wide rect: 288 to 514.
    EXPECT_TRUE(Near(At(270, 1200), kBlack));
    EXPECT_TRUE(Near(At(320, 1200), Rgb(255, 0, 0)));
    EXPECT_TRUE(Near(At(480, 1200), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(530, 1200), kBlack));
    // Rounded, the picture keeps its corners clear.
    EXPECT_TRUE(Near(At(606, 406), kBlack));
    EXPECT_TRUE(Near(At(994, 794), kBlack));
    EXPECT_TRUE(Near(At(620, 600), Rgb(255, 0, 0)));
    EXPECT_TRUE(Near(At(650, 450), Rgb(255, 0, 0)));
    EXPECT_TRUE(Near(At(950, 750), Rgb(0, 0, 255)));
}

// A small file that claims a huge picture, and a FIFO, cost nothing: each is refused unread.
TEST_F(Drawing, PicturesTooLargeOrNotRegularFilesAreRefusedAndDrawNothing) {
    testing_support::TempDir dir("meowsum-render");
    const std::filesystem::path huge = dir.Path() / "huge.png";
    {
        const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0,    0,    13, 'I',
                                        'H',  'D', 'R', 0,   0,    0x4e, 0x20, 0,    0, 0x4e, 0x20, 1,  0};
        std::ofstream(huge, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    }
    const std::filesystem::path fifo = dir.Path() / "fifo.png";
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a
    // drawer that simply opened the file would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    engine::LogCapture log;
    // The files are drawn in this order, and the log is checked in the same order below.
    for (const auto& [file, x] : {std::pair{huge, 0.0f}, std::pair{fifo, 540.0f}}) {
        auto picture = std::make_shared<Picture>();
        picture->file = file;
        AddImage(file.filename().string(), {x, 0, 540, 540}, kWhite).picture = picture;
    }
    Draw();
    // The images are white, so black here shows that a refused picture is not replaced by a plain
    // rect in the image's colour.
    EXPECT_TRUE(Near(At(270, 270), kBlack));
    EXPECT_TRUE(Near(At(810, 270), kBlack));
    const auto errors = log.Texts(engine::LogLevel::Error);
    // One error for each file. This has to be an ASSERT, because the next checks index both
    // entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("huge.png: it is 20000x20000 pixels, more than 4096x4096"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("fifo.png: is a FIFO"), std::string::npos) << errors[1];
}

TEST_F(Drawing, ARawImageShowsWhatItsCameraDrew) {
    AddImage("blue corner", {0, 0, 540, 960}, kBlue);
    AddImage("white under", {540, 960, 540, 960}, kWhite);
    auto target = std::make_shared<RenderTexture>(540, 960, RenderTextureFormat::ARGB32, 24);
    AddObject("camera", {0, 0, 1080, 1920}).AddComponent<Camera>()->SetTargetTexture(target);
    auto* raw = AddObject("mirror", {540, 960, 540, 960}).AddComponent<RawImage>();
    raw->texture = target;
    Draw();
    // The camera's picture of the whole canvas, shrunk into the bottom-right quarter; the mirror
    // is not in its own picture, so the white below it shows there.
    EXPECT_TRUE(Near(At(600, 1000), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(900, 1000), kBlack));
    EXPECT_TRUE(Near(At(1000, 1800), Rgb(255, 255, 255)));
    EXPECT_TRUE(Near(At(300, 300), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(800, 300), kBlack));

    // A depth-only target has no colour to show: what is below stays.
    raw->texture = std::make_shared<RenderTexture>(540, 960, RenderTextureFormat::Depth, 32);
    Draw();
    // The same point was black while the mirror had a colour picture, so the white proves that the
    // mirror now draws nothing.
    EXPECT_TRUE(Near(At(900, 1000), Rgb(255, 255, 255)));
}

TEST_F(Drawing, ARectMaskClipsItsSubtreeAndNestedMasksTheirOverlap) {
    Object& outer = AddObject("outer", {100, 100, 600, 600});
    // The images inside both masks are as large as the canvas, so the shape seen comes from the
    // clipping alone.
    outer.AddComponent<RectMask>();
    AddImage("big", {0, 0, 1080, 1920}, kRed, &outer);
    Object& inner = AddObject("inner", {500, 500, 400, 400}, &outer);
    inner.AddComponent<RectMask>();
    AddImage("inner big", {0, 0, 1080, 1920}, kBlue, &inner);
    AddImage("after", {800, 0, 200, 200}, kWhite);  // outside the masks: unclipped
    Draw();
    EXPECT_TRUE(Near(At(150, 150), Rgb(255, 0, 0)));
    EXPECT_TRUE(Near(At(50, 50), kBlack));
    EXPECT_TRUE(Near(At(750, 300), kBlack));
    EXPECT_TRUE(Near(At(600, 600), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(750, 750), kBlack));  // inside the inner rect, outside the outer one
    EXPECT_TRUE(Near(At(900, 100), Rgb(255, 255, 255)));
    const auto coloured = [](Rgba c) { return c.g < 50 && (c.r > 200 || c.b > 200); };
    // The outer mask is 600 units square, or 300 x 300 pixels. Red and blue are counted together:
    // blue replaces red inside the overlap and must add nothing beyond the outer mask. The white
    // image has a high green and is not counted.
    EXPECT_EQ(CountIn({0, 0, 1080, 1920}, coloured), 300 * 300);
}

TEST_F(Drawing, AFigureDrawsItsMeshAtItsPositionAndScale) {
    // The data folder is set before the figures are added and ticked, so that they are looked up
    // in the source tree's data.
    Paths::SetDataPath(std::filesystem::path(MEOWSUM_SOURCE_DIR) / "data");
    AddImage("white", {0, 0, 1080, 1920}, kWhite);
    const auto ink = [](Rgba c) { return !Near(c, Rgb(255, 255, 255)); };
    Object& big = AddObject("big", {200, 200, 200, 200});
    big.AddComponent<SkeletonAnimation>()->figure = "figures/cat";
    Object& small = AddObject("small", {700, 200, 200, 200});
    small.localScale = {0.5f, 0.5f, 1};
    small.AddComponent<SkeletonAnimation>()->figure = "figures/cat";
    // No time passes in this tick, so both figures are compared in the same pose.
    eng->TickMicros(0);
    Draw();
    const int bigInk = CountIn({0, 0, 600, 600}, ink), smallInk = CountIn({500, 0, 400, 600}, ink);
    EXPECT_GT(bigInk, 2000);
    // Half the scale in both directions gives a quarter of the area. The margin leaves room for
    // edge pixels, which weigh more in the small figure: with 4000 pixels for the big one, about
    // 680 to 1320 pass.
    EXPECT_NEAR(static_cast<double>(smallInk) / bigInk, 0.25, 0.08);
    // Nothing may be drawn far below the two objects, as a mesh with a wrong position or a flipped
    // axis could be.
    EXPECT_EQ(CountIn({0, 700, 1080, 1220}, ink), 0);
}

}  // namespace
