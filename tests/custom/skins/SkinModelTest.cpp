// skin.xml's value formats, the frame description read from an element tree, and the
// frame geometry derived from it.
#include <gtest/gtest.h>

#include "custom/skins/SkinGeometry.h"
#include "custom/skins/SkinModel.h"

namespace tw {
namespace {

// Builds a SkinElement in the same form the XML reader produces, so the model can be tested
// without any files.
SkinElement E(const char* name, std::vector<std::pair<TStdStr, TStdStr>> attributes = {},
              std::vector<SkinElement> children = {})
{
    return SkinElement{name, std::move(attributes), std::move(children)};
}

// root/skin/windowSkins holding the given windowSkin elements.
SkinElement Document(std::vector<SkinElement> windowSkins, std::vector<SkinElement> more = {})
{
    // The windowSkins element is appended after any other elements passed in, so manifest and
    // watermarks come before it.
    more.push_back(E("windowSkins", {}, std::move(windowSkins)));
    return E("root", {}, {E("skin", {}, std::move(more))});
}

SkinElement WindowSkinFor(const char* kind, std::vector<SkinElement> children)
{
    // The target element goes first, ahead of the skin's other children.
    children.insert(children.begin(), E("target", {{"window", kind}}));
    return E("windowSkin", {}, std::move(children));
}

TEST(SkinValues, NumbersInDecimalHexAndOctal)
{
    // Decimal, a 0x prefix for hex, and a leading 0 for octal are all accepted, and surrounding
    // spaces are trimmed. "09" fails because 9 is not an octal digit, and a value too large for an
    // int is rejected.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"10", 10},           {"0x1F", 31},       {" 017 ", 15},
        {"-5", -5},           {"0", 0},           {"abc", std::nullopt},
        {"09", std::nullopt}, {"", std::nullopt}, {"99999999999", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseSkinNumber(c.first), c.second) << c.first;
}

TEST(SkinValues, RectIsXYWidthHeightAndPointIsEmpty)
{
    // The four numbers are x, y, width and height. For example, 1,2,3,4 becomes left 1, top 2,
    // right 1 + 3 = 4 and bottom 2 + 4 = 6.
    EXPECT_EQ(ParseSkinRect("1, 2, 3, 4"), (SkinRect{1, 2, 4, 6}));
    EXPECT_EQ(ParseSkinRect("0x10,010,2,2"), (SkinRect{16, 8, 18, 10}));
    // A point has the same left and right and the same top and bottom, so its rectangle is empty.
    EXPECT_EQ(ParseSkinPoint("-5,6"), (SkinRect{-5, 6, -5, 6}));
    EXPECT_FALSE(ParseSkinRect("1,2,3"));
    EXPECT_FALSE(ParseSkinRect("1,2,3,4,5"));
    EXPECT_FALSE(ParseSkinPoint("1,x"));
}

TEST(SkinValues, ColoursAreSixHexDigits)
{
    EXPECT_EQ(ParseSkinColour("ff0000"), (SkinColour{255, 0, 0}));
    EXPECT_EQ(ParseSkinColour("0A0b0C"), (SkinColour{10, 11, 12}));
    // A colour must be exactly six hex digits; three or seven digits, names and an empty string
    // all fail.
    for (const char* bad : {"red", "f00", "ff00001", "gg0000", ""})
        EXPECT_FALSE(ParseSkinColour(bad)) << bad;
}

TEST(SkinValues, NamesMatchWithoutCase)
{
    EXPECT_EQ(SkinPartIndex("closedown"), kCloseDown);
    EXPECT_EQ(SkinPartIndex("TopLeftIA"), kTopLeftIA);
    EXPECT_EQ(SkinPartIndex("Middle"), -1);
    EXPECT_EQ(SkinAnchorIndex("MAXIMISE"), kAnchorMaximise);
    EXPECT_EQ(ParseFontWeight("BOLD"), 700);
    EXPECT_EQ(ParseFontWeight("normal"), 400);
    // Besides the names, a weight given as a plain number is used as it stands.
    EXPECT_EQ(ParseFontWeight("600"), 600);
}

TEST(WindowSkinParse, CaptionFontColoursAndDefaults)
{
    auto doc = Document({WindowSkinFor("CMainWnd", {E("caption", {{"rect", "30,4,-60,20"},
                                                                  {"fontFace", "Tahoma"},
                                                                  {"fontSize", "90pt"},
                                                                  {"colour", "ff0000"},
                                                                  {"inactiveColour", "grey"},
                                                                  {"shadowColour", "000000"},
                                                                  {"caps", "yes"},
                                                                  {"align", "Center"}})})});
    auto skin = ParseWindowSkin(doc, "CMainWnd");
    ASSERT_TRUE(skin);
    EXPECT_TRUE(skin->hasCaption);
    EXPECT_EQ(skin->fontFace, "Tahoma");
    // 90pt means 9 points, which is 9 * 96 / 72 = 12 pixels at 96 DPI and 9 pixels at 72 DPI.
    EXPECT_EQ(CaptionFontHeight(*skin, 96), 12); // 9 points
    EXPECT_EQ(CaptionFontHeight(*skin, 72), 9);
    // No fontWeight attribute was given, yet the expected weight is 700, just as "grey" is
    // expected to give 128,128,128 even though it is not six hex digits.
    EXPECT_EQ(skin->fontWeight, 700);
    EXPECT_EQ(skin->colour, (SkinColour{255, 0, 0}));
    EXPECT_EQ(skin->inactiveColour, (SkinColour{128, 128, 128}));
    EXPECT_EQ(skin->shadowColour, (SkinColour{0, 0, 0}));
    EXPECT_FALSE(skin->outlineColour);
    EXPECT_TRUE(skin->caps);
    EXPECT_EQ(skin->align, SkinAlign::kCenter);
    // With no maximiseCrop element, the crop is {-1, 0, -1, -1}.
    EXPECT_EQ(skin->maximiseCrop, (std::array<int, 4>{-1, 0, -1, -1}));
    EXPECT_FALSE(skin->resizeBorder);
    EXPECT_FALSE(skin->hasRegion);
    EXPECT_FALSE(ParseWindowSkin(doc, "CDialog"));

    auto plain = ParseWindowSkin(
        Document({WindowSkinFor("CDialog", {E("caption", {{"point", "1,1"}, {"fontSize", "12"}})})}), "CDialog");
    ASSERT_TRUE(plain);
    EXPECT_EQ(CaptionFontHeight(*plain, 96), 12);
    EXPECT_TRUE(plain->fontFace.empty());
}

TEST(WindowSkinParse, PartsAnchorsAndTheFirstDescriptionWins)
{
    // The skin contains an empty CMainWnd skin and two CDialog skins. Only the first CDialog skin
    // is read, and the second exists only to show that it is never reached.
    auto doc = Document(
        {WindowSkinFor("CMainWnd", {}),
         WindowSkinFor("CDialog",
                       {E("parts", {},
                          {E("part", {{"name", "top"}, {"rect", "5,0,0,20"}}),
                           E("part", {{"name", "Left"}, {"rect", "0,0,4,8"}, {"point", "9,9"}, {"mode", "STRETCH"}}),
                           E("part", {{"name", "Middle"}, {"rect", "1,1,1,1"}})}),
                        E("anchors", {}, {E("anchor", {{"name", "close"}, {"rect", "-30,4,20,18"}})}),
                        E("image", {{"path", "frame.bmp"}}), E("image", {{"path", "glow.bmp"}, {"type", "Alpha"}}),
                        E("maximiseCrop", {{"rect", "4,0,8,4"}}), E("resizeBorder", {{"rect", "3,3,3,3"}}),
                        E("minimumSize", {{"width", "400"}, {"height", "0x100"}})}),
         WindowSkinFor("CDialog", {E("caption", {{"point", "0,0"}})})});
    auto skin = ParseWindowSkin(doc, "CDialog");
    ASSERT_TRUE(skin);
    EXPECT_FALSE(skin->hasCaption); // the second CDialog description is never read
    EXPECT_TRUE(skin->parts[kTop].present);
    // The rect 5,0,0,20 has zero width, so the right edge 5 + 0 becomes 6.
    EXPECT_EQ(skin->parts[kTop].source, (SkinRect{5, 0, 6, 20})); // zero width widened to 1
    EXPECT_FALSE(skin->parts[kTop].stretch);
    EXPECT_EQ(skin->parts[kLeft].source, (SkinRect{0, 0, 4, 8})); // rect wins over point
    EXPECT_TRUE(skin->parts[kLeft].stretch);
    EXPECT_TRUE(skin->anchors[kAnchorClose].present);
    // The second image element has type Alpha and does not replace the first image's path.
    EXPECT_EQ(skin->imagePath, "frame.bmp");
    EXPECT_EQ(skin->maximiseCrop, (std::array<int, 4>{4, 0, 8, 4}));
    EXPECT_EQ(skin->resizeBorder, (std::array<int, 4>{3, 3, 3, 3}));
    EXPECT_EQ(skin->minimumWidth, 400);
    EXPECT_EQ(skin->minimumHeight, 256);
    EXPECT_TRUE(ParseWindowSkin(doc, "CMainWnd"));
    // The tree must start at an element named root, so the same skin under "other" is not found.
    EXPECT_FALSE(ParseWindowSkin(E("other", {}, {E("skin")}), "CMainWnd"));
}

TEST(WindowSkinParse, ManifestAndMenuBarWatermark)
{
    auto doc = Document({}, {E("manifest", {{"author", "A"}, {"description", "Grey"}}),
                             E("watermarks", {}, {E("watermark", {{"target", "CCoolMenuBar"}, {"path", "m.bmp"}})})});
    SkinManifest manifest = ParseSkinManifest(doc);
    EXPECT_EQ(manifest.author, "A");
    EXPECT_EQ(manifest.description, "Grey");
    EXPECT_EQ(manifest.email, "");
    EXPECT_EQ(ParseMenuBarWatermark(doc), "m.bmp");
    auto other = Document({}, {E("watermarks", {}, {E("watermark", {{"target", "CStatusBar"}, {"path", "m.bmp"}})})});
    // Only a watermark whose target is CCoolMenuBar counts; any other target gives an empty path.
    EXPECT_EQ(ParseMenuBarWatermark(other), "");
}

// A hand-built skin whose parts are stored directly as left, top, right and bottom. Its sides are
// 4 pixels on the left, 5 on the right and 6 at the bottom, and its caption row is 30 pixels tall.
// The Close anchor is counted from the right edge.
WindowSkin FrameSkin()
{
    WindowSkin skin;
    auto part = [&skin](SkinPart p, SkinRect r) { skin.parts[p] = {true, false, r}; };
    part(kTopLeft, {0, 0, 10, 30});
    part(kTop, {10, 0, 11, 30});
    part(kTopRight, {11, 0, 21, 30});
    part(kLeft, {0, 30, 4, 31});
    part(kRight, {0, 30, 5, 31});
    part(kBottomLeft, {0, 40, 8, 46});
    part(kBottom, {8, 40, 9, 46});
    part(kBottomRight, {9, 40, 17, 46});
    part(kClose, {30, 0, 46, 14});
    part(kCloseDown, {46, 0, 62, 14});
    skin.anchors[kAnchorClose] = {true, {-24, 6, -8, 20}};
    skin.anchors[kAnchorSystem] = {true, {6, 6, 22, 22}};
    return skin;
}

TEST(SkinGeometry, MarginsAndHitTestOrder)
{
    WindowSkin skin = FrameSkin();
    FrameMargins m = SkinFrameMargins(skin);
    EXPECT_EQ(m.left, 4);
    EXPECT_EQ(m.top, 30);
    EXPECT_EQ(m.right, 5);
    EXPECT_EQ(m.bottom, 6);

    HitTestInput in;
    in.width = 600;
    in.height = 400;
    in.sizable = true;
    // The 18-pixel corner size decides where the corners reach, and the 4-pixel border decides
    // where the edges reach.
    in.cornerSize = 18;
    in.border = {4, 4, 4, 4};
    const struct {
        int x, y;
        FrameHit hit;
    } cases[] = {{580, 10, FrameHit::kClose},   {10, 10, FrameHit::kSystemMenu},    {2, 2, FrameHit::kTopLeft},
                 {2, 200, FrameHit::kLeft},     {2, 398, FrameHit::kBottomLeft},    {598, 2, FrameHit::kTopRight},
                 {598, 200, FrameHit::kRight},  {590, 390, FrameHit::kBottomRight}, {300, 1, FrameHit::kTop},
                 {300, 398, FrameHit::kBottom}, {300, 20, FrameHit::kCaption},      {300, 200, FrameHit::kClient},
                 {300, 395, FrameHit::kBorder}};
    for (const auto& c : cases)
        EXPECT_EQ(SkinHitTest(skin,
                              [&] {
                                  in.x = c.x;
                                  in.y = c.y;
                                  return in;
                              }()),
                  c.hit)
            << c.x << "," << c.y;
    // When the window is maximised, the same left-edge point only hits the border and does not
    // resize.
    in.maximised = true;
    in.x = 2;
    in.y = 200;
    EXPECT_EQ(SkinHitTest(skin, in), FrameHit::kBorder);
}

TEST(SkinGeometry, ShapesCountNegativeValuesFromTheFarEdges)
{
    SkinShape whole;
    whole.hasRect = true;
    whole.rect = {0, 0, -2, -2};
    // A negative value v becomes size + v + 2, so -2 gives 600 and 400, -7 gives 595 and -12 gives
    // 390. A default shape with no rect covers 601 by 401.
    EXPECT_EQ(PlaceShape(whole, 600, 400), (SkinRect{0, 0, 600, 400}));
    EXPECT_EQ(PlaceShape(SkinShape{}, 600, 400), (SkinRect{0, 0, 601, 401}));
    whole.rect = {5, -12, -7, 30};
    EXPECT_EQ(PlaceShape(whole, 600, 400), (SkinRect{5, 390, 595, 30}));
}

TEST(SkinGeometry, ShapesThatMissTheWindowOrHideItsCaptionAreNotUsed)
{
    // The table accepts boxes that cover or overhang the whole window, and even a 300 x 30 box. It
    // rejects boxes that are off the window or tiny, boxes less than 30 tall or 300 wide, and
    // boxes that start below the caption.
    const WindowSkin skin = FrameSkin();  // a 30-pixel caption row
    const struct {
        SkinRect box;
        bool usable;
    } rows[] = {
        {{0, 0, 600, 400}, true},          {{-50, -50, 700, 500}, true},          {{0, 0, 300, 30}, true},
        {{100000, 100000, 100100, 100100}, false}, {{-5000, -5000, -4000, -4000}, false}, {{0, 0, 1, 1}, false},
        {{0, 0, 600, 29}, false},          {{0, 0, 299, 400}, false},             {{0, 390, 600, 800}, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ShapeLeavesWindowUsable(skin, row.box, 600, 400), row.usable)
            << row.box.left << "," << row.box.top << "," << row.box.right << "," << row.box.bottom;
    }
}

TEST(SkinGeometry, MinimumTrackSizeStaysWithinTheWorkArea)
{
    WindowSkin skin;
    // With no minimum size set, the skin gets 320 x 240. A set width is kept, while the 100000
    // height is clamped to the 1000-pixel work area.
    EXPECT_EQ(MinimumTrackSize(skin, 1280, 1000).width, 320);
    EXPECT_EQ(MinimumTrackSize(skin, 1280, 1000).height, 240);
    skin.minimumWidth = 500;
    skin.minimumHeight = 100000;
    EXPECT_EQ(MinimumTrackSize(skin, 1280, 1000).width, 500);
    EXPECT_EQ(MinimumTrackSize(skin, 1280, 1000).height, 1000);
}

TEST(SkinGeometry, LayoutPutsButtonsFirstAndFillsTheEdges)
{
    WindowSkin skin = FrameSkin();
    auto pieces = LayoutFrame(skin, 600, 400, FrameState{});
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces[0].part, kClose);
    EXPECT_TRUE(pieces[0].excludeAfter);
    // The Close anchor's right edge of -8 on a 600-pixel window gives 592, so the button covers
    // 576 to 592 and 6 to 20.
    EXPECT_EQ(pieces[0].dest, (SkinRect{576, 6, 592, 20}));
    bool topFilled = false;
    for (const FramePiece& p : pieces) {
        if (p.part == kTop) {
            topFilled = true;
            // The Top part stretches from the end of the 10-pixel TopLeft to the start of the
            // 10-pixel TopRight, which is 10 to 590.
            EXPECT_EQ(p.dest, (SkinRect{10, 0, 590, 30}));
        }
    }
    EXPECT_TRUE(topFilled);

    FrameState hover;
    hover.hot = FrameButton::kClose;
    hover.pressed = true;
    hover.full = false;
    // With the close button hot and pressed, the CloseDown image replaces Close. Setting full to
    // false leaves out the bottom pieces.
    auto row = LayoutFrame(skin, 600, 400, hover);
    EXPECT_EQ(row[0].part, kCloseDown);
    for (const FramePiece& p : row)
        EXPECT_NE(p.part, kBottom);
}

TEST(SkinGeometry, CaptionTextAlignment)
{
    // Unlike a shape, a negative caption value here is simply 600 + v, so -200 gives 400 and -100
    // gives 500.
    SkinRect placed = PlaceCaption({-200, 4, -100, 20}, 600);
    EXPECT_EQ(placed, (SkinRect{400, 4, 500, 20}));
    // Left-aligned text starts one pixel inside the box. Centred text starts at 400 + (100 - 40) /
    // 2 = 430. Right-aligned text starts at 500 - 40 - 1 = 459.
    EXPECT_EQ(CaptionTextLeft(SkinAlign::kLeft, placed, 40), 401);
    EXPECT_EQ(CaptionTextLeft(SkinAlign::kCenter, placed, 40), 430);
    EXPECT_EQ(CaptionTextLeft(SkinAlign::kRight, placed, 40), 459);
    // Text wider than the box falls back to the left position, 401.
    EXPECT_EQ(CaptionTextLeft(SkinAlign::kRight, placed, 400), 401);
}

} // namespace
} // namespace tw
