/*
 * Reads the element tree of a skin.xml into a WindowSkin, a manifest and the menu bar's watermark
 * path. ParseWindowSkin picks the first windowSkin under root/skin/windowSkins whose target names
 * the window kind, then hands each child element to a Read function. Those functions fill fields
 * through the value parsers, which return nullopt for anything they do not accept, so a bad
 * attribute mostly leaves a default. Element and attribute names match exactly, while part and
 * anchor names, shape types, combine modes and keywords match ignoring case. Numbers are limited
 * to plus or minus 100000.
 */
#include "custom/skins/SkinModel.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace tw {
namespace {

// Coordinates beyond this come from a broken file; refusing them keeps every later sum
// of rectangle values far from overflow.
const long kLargestNumber = 100000;

// The cast to unsigned char keeps tolower defined for bytes above 127.
TStdStr Lower(TStdStr text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool SameText(const TStdStr& a, const char* b)
{
    return Lower(a) == Lower(b);
}

TStdStr Trim(const TStdStr& text)
{
    // A string of only blanks gives an empty string.
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == TStdStr::npos)
        return TStdStr();
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // 99 is larger than any base used, so a non-digit fails every base check.
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99;
}

// clang-format off
const char* const kPartNames[kPartCount] = {
    "TopLeft", "Top", "TopRight", "TopLeftIA", "TopIA", "TopRightIA",
    "LeftTop", "Left", "LeftBottom", "RightTop", "Right", "RightBottom",
    "BottomLeft", "Bottom", "BottomRight",
    "System", "SystemHover", "SystemDown", "Minimise", "MinimiseHover", "MinimiseDown",
    "Maximise", "MaximiseHover", "MaximiseDown", "Close", "CloseHover", "CloseDown"};
// clang-format on
const char* const kAnchorNames[kAnchorCount] = {"Icon", "System", "Minimise", "Maximise", "Close"};

// rect wins over point; nullopt when the element has neither in a readable form.
std::optional<SkinRect> RectOrPoint(const SkinElement& e)
{
    // A present but unreadable rect gives nullopt; point is not tried.
    if (const TStdStr* rect = e.Attribute("rect"))
        return ParseSkinRect(*rect);
    if (const TStdStr* point = e.Attribute("point"))
        return ParseSkinPoint(*point);
    return std::nullopt;
}

// The four numbers as written, unlike ParseSkinRect, which reads the last two as width and height.
std::optional<std::array<int, 4>> FourNumbers(const SkinElement& e)
{
    const TStdStr* text = e.Attribute("rect");
    auto numbers = text ? ParseSkinNumbers(*text, 4) : std::nullopt;
    if (!numbers)
        return std::nullopt;
    return std::array<int, 4>{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
}

void ReadParts(const SkinElement& parts, WindowSkin& skin)
{
    // Other elements, unknown names and unreadable rectangles are skipped. A later part of the
    // same name replaces the earlier one.
    for (const SkinElement& part : parts.children) {
        const TStdStr* name = part.Attribute("name");
        int index = part.name == "part" && name ? SkinPartIndex(*name) : -1;
        auto rect = index >= 0 ? RectOrPoint(part) : std::nullopt;
        if (!rect)
            continue;
        // A piece of no width or height would draw nothing and divide tiling by zero.
        rect->right = std::max(rect->right, rect->left + 1);
        // With the line above, the point "5,7" becomes the one-pixel rectangle 5,7 to 6,8.
        rect->bottom = std::max(rect->bottom, rect->top + 1);
        const TStdStr* mode = part.Attribute("mode");
        // Only the mode "stretch", in any case, sets stretch; any other or missing mode leaves it
        // false.
        skin.parts[index] = {true, mode && SameText(*mode, "stretch"), *rect};
    }
}

void ReadAnchors(const SkinElement& anchors, WindowSkin& skin)
{
    for (const SkinElement& anchor : anchors.children) {
        const TStdStr* name = anchor.Attribute("name");
        int index = anchor.name == "anchor" && name ? SkinAnchorIndex(*name) : -1;
        auto rect = index >= 0 ? RectOrPoint(anchor) : std::nullopt;
        // Unlike parts, a point is kept as an empty rectangle.
        if (rect)
            skin.anchors[index] = {true, *rect};
    }
}

ShapeCombine CombineOf(const TStdStr* text)
{
    // A missing or unknown mode gives kNone.
    if (!text)
        return ShapeCombine::kNone;
    const std::pair<const char*, ShapeCombine> modes[] = {{"and", ShapeCombine::kAnd},
                                                          {"copy", ShapeCombine::kCopy},
                                                          {"diff", ShapeCombine::kDiff},
                                                          {"or", ShapeCombine::kOr},
                                                          {"xor", ShapeCombine::kXor}};
    for (const auto& mode : modes) {
        if (SameText(*text, mode.first))
            return mode.second;
    }
    return ShapeCombine::kNone;
}

void ReadRegion(const SkinElement& region, WindowSkin& skin)
{
    // Set even when no shape is accepted, so an empty region element still counts as a region.
    skin.hasRegion = true;
    for (const SkinElement& e : region.children) {
        const TStdStr* type = e.Attribute("type");
        if (e.name != "shape" || !type)
            continue;
        SkinShape shape;
        if (SameText(*type, "rectangle"))
            shape.type = ShapeType::kRectangle;
        else if (SameText(*type, "ellipse"))
            shape.type = ShapeType::kEllipse;
        else if (SameText(*type, "roundRect"))
            shape.type = ShapeType::kRoundRect;
        else
            continue;
        // Without a readable rect or point, the shape is still added with hasRect false.
        if (auto four = FourNumbers(e)) {
            shape.hasRect = true;
            shape.rect = *four;
        } else if (const TStdStr* point = e.Attribute("point")) {
            if (auto xy = ParseSkinNumbers(*point, 2)) {
                shape.hasRect = true;
                shape.rect = {(*xy)[0], (*xy)[1], (*xy)[0], (*xy)[1]};
            }
        }
        if (const TStdStr* size = e.Attribute("size")) {
            if (auto wh = ParseSkinNumbers(*size, 2)) {
                shape.cornerWidth = (*wh)[0];
                shape.cornerHeight = (*wh)[1];
            }
        }
        shape.combine = CombineOf(e.Attribute("combine"));
        skin.shapes.push_back(shape);
    }
}

void ReadCaption(const SkinElement& caption, WindowSkin& skin)
{
    if (auto rect = RectOrPoint(caption)) {
        skin.hasCaption = true;
        skin.caption = *rect;
    }
    if (const TStdStr* face = caption.Attribute("fontFace"))
        skin.fontFace = *face;
    if (const TStdStr* size = caption.Attribute("fontSize")) {
        size_t pt = size->find("pt");
        // The text before "pt" is the number. With "pt", "90pt" is 90 tenths of a point; without
        // it, "13" is 13 pixels.
        if (auto number = ParseSkinNumber(Trim(size->substr(0, pt)))) {
            skin.fontSize = std::clamp(*number, 1, 7200);
            skin.fontSizeInTenthPoints = pt != TStdStr::npos;
        }
    }
    if (const TStdStr* weight = caption.Attribute("fontWeight")) {
        if (auto value = ParseFontWeight(*weight))
            skin.fontWeight = *value;
    }
    const std::pair<const char*, SkinColour*> colours[] = {{"colour", &skin.colour},
                                                           {"inactiveColour", &skin.inactiveColour}};
    for (const auto& colour : colours) {
        const TStdStr* text = caption.Attribute(colour.first);
        // A missing or unreadable colour keeps the default.
        if (auto value = text ? ParseSkinColour(*text) : std::nullopt)
            *colour.second = *value;
    }
    // Unlike the colours above, an unreadable shadow or outline colour leaves none.
    if (const TStdStr* text = caption.Attribute("shadowColour"))
        skin.shadowColour = ParseSkinColour(*text);
    if (const TStdStr* text = caption.Attribute("outlineColour"))
        skin.outlineColour = ParseSkinColour(*text);
    const TStdStr* caps = caption.Attribute("caps");
    // Any non-empty value turns caps on, "0" included.
    skin.caps = caps && !caps->empty();
    if (const TStdStr* align = caption.Attribute("align")) {
        // Other values leave the alignment unchanged.
        if (SameText(*align, "center"))
            skin.align = SkinAlign::kCenter;
        else if (SameText(*align, "right"))
            skin.align = SkinAlign::kRight;
    }
}

void ReadImage(const SkinElement& image, WindowSkin& skin)
{
    const TStdStr* type = image.Attribute("type");
    if (type) {
        TStdStr kind = Lower(*type);
        // These image types are ignored entirely.
        if (kind == "watermark" || kind == "water" || kind == "alpha")
            return;
    }
    // path wins over res in the same element.
    if (const TStdStr* path = image.Attribute("path")) {
        skin.imagePath = *path;
        skin.imageResource = 0;
    } else if (const TStdStr* res = image.Attribute("res")) {
        skin.imagePath.clear();
        // A negative or unreadable resource number becomes 0, which means no resource.
        skin.imageResource = std::max(0, ParseSkinNumber(*res).value_or(0));
    }
}

void ReadMinimumSize(const SkinElement& e, WindowSkin& skin)
{
    const TStdStr* width = e.Attribute("width");
    const TStdStr* height = e.Attribute("height");
    if (width)
        skin.minimumWidth = std::max(0, ParseSkinNumber(*width).value_or(0));
    if (height)
        skin.minimumHeight = std::max(0, ParseSkinNumber(*height).value_or(0));
}

const SkinElement* SkinOf(const SkinElement& root)
{
    return root.name == "root" ? root.Child("skin") : nullptr;
}

bool Serves(const SkinElement& windowSkin, const char* kind)
{
    for (const SkinElement& target : windowSkin.children) {
        const TStdStr* window = target.Attribute("window");
        // The window attribute must equal the kind exactly, case included.
        if (target.name == "target" && window && *window == kind)
            return true;
    }
    return false;
}

} // namespace

const TStdStr* SkinElement::Attribute(const char* attribute) const
{
    // The first attribute of that name in document order wins.
    for (const auto& a : attributes) {
        if (a.first == attribute)
            return &a.second;
    }
    return nullptr;
}

const SkinElement* SkinElement::Child(const char* element) const
{
    for (const SkinElement& child : children) {
        if (child.name == element)
            return &child;
    }
    return nullptr;
}

// Examples: "0x1F" gives 31, "017" gives 15, "0" gives 0 in base 10, and "08", "0x" and "-" give
// nullopt.
std::optional<int> ParseSkinNumber(const TStdStr& text)
{
    TStdStr t = Trim(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negative = t[i++] == '-';
    int base = 10;
    if (t.size() > i + 1 && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (t.size() > i + 1 && t[i] == '0') {
        base = 8;
    }
    if (i >= t.size())
        return std::nullopt;
    long value = 0;
    for (; i < t.size(); ++i) {
        int digit = DigitValue(t[i]);
        if (digit >= base)
            return std::nullopt;
        value = value * base + digit;
        // Checking after each digit keeps value at most 100000 before the next multiply, so it
        // cannot overflow.
        if (value > kLargestNumber)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

std::optional<std::vector<int>> ParseSkinNumbers(const TStdStr& text, size_t count)
{
    std::vector<int> numbers;
    size_t start = 0;
    // Splits on commas, and ParseSkinNumber trims each piece. An empty piece, as in "1,,2" or a
    // trailing comma, fails.
    for (;;) {
        size_t comma = text.find(',', start);
        auto number = ParseSkinNumber(text.substr(start, comma == TStdStr::npos ? TStdStr::npos : comma - start));
        // A piece beyond count fails at once; for example "1,2,3" with count 2 fails on the third.
        if (!number || numbers.size() == count)
            return std::nullopt;
        numbers.push_back(*number);
        if (comma == TStdStr::npos)
            break;
        start = comma + 1;
    }
    if (numbers.size() != count)
        return std::nullopt;
    return numbers;
}

std::optional<SkinRect> ParseSkinRect(const TStdStr& text)
{
    auto n = ParseSkinNumbers(text, 4);
    if (!n)
        return std::nullopt;
    // "10,20,30,40" gives left 10, top 20, right 40, bottom 60.
    return SkinRect{(*n)[0], (*n)[1], (*n)[0] + (*n)[2], (*n)[1] + (*n)[3]};
}

std::optional<SkinRect> ParseSkinPoint(const TStdStr& text)
{
    auto n = ParseSkinNumbers(text, 2);
    if (!n)
        return std::nullopt;
    return SkinRect{(*n)[0], (*n)[1], (*n)[0], (*n)[1]};
}

std::optional<SkinColour> ParseSkinColour(const TStdStr& text)
{
    // Exactly six hex digits taken as red, green and blue pairs with no prefix; "FF8000" gives
    // 255, 128, 0.
    if (text.size() != 6)
        return std::nullopt;
    int v[6];
    for (int i = 0; i < 6; ++i) {
        v[i] = DigitValue(text[i]);
        if (v[i] > 15)
            return std::nullopt;
    }
    return SkinColour{static_cast<std::uint8_t>(v[0] * 16 + v[1]), static_cast<std::uint8_t>(v[2] * 16 + v[3]),
                      static_cast<std::uint8_t>(v[4] * 16 + v[5])};
}

std::optional<int> ParseFontWeight(const TStdStr& text)
{
    if (SameText(text, "bold"))
        return 700;
    if (SameText(text, "normal"))
        return 400;
    auto number = ParseSkinNumber(text);
    if (!number)
        return std::nullopt;
    // Numbers are clamped to 0..1000.
    return std::clamp(*number, 0, 1000);
}

int SkinPartIndex(const TStdStr& name)
{
    for (int i = 0; i < kPartCount; ++i) {
        if (SameText(name, kPartNames[i]))
            return i;
    }
    return -1;
}

int SkinAnchorIndex(const TStdStr& name)
{
    for (int i = 0; i < kAnchorCount; ++i) {
        if (SameText(name, kAnchorNames[i]))
            return i;
    }
    return -1;
}

int CaptionFontHeight(const WindowSkin& skin, int dotsPerInch)
{
    if (!skin.fontSizeInTenthPoints)
        return skin.fontSize;
    // Tenths of a point to pixels at this resolution, at least 1. For example, 90 at 96 dpi gives
    // 96 * 90 / 720 = 12.
    return std::max(1, dotsPerInch * skin.fontSize / 720);
}

std::optional<WindowSkin> ParseWindowSkin(const SkinElement& root, const char* kind)
{
    const SkinElement* skinElement = SkinOf(root);
    const SkinElement* list = skinElement ? skinElement->Child("windowSkins") : nullptr;
    if (!list)
        return std::nullopt;
    const SkinElement* chosen = nullptr;
    for (const SkinElement& e : list->children) {
        // The first windowSkin serving the kind wins, even if later ones also serve it.
        if (e.name == "windowSkin" && Serves(e, kind)) {
            chosen = &e;
            break;
        }
    }
    if (!chosen)
        return std::nullopt;

    WindowSkin skin;
    std::set<TStdStr> seen; // only the first element of each name counts, images aside
    for (const SkinElement& e : chosen->children) {
        // Each image element is read, so a later one with a path or res replaces the earlier
        // choice.
        if (e.name == "image") {
            ReadImage(e, skin);
            continue;
        }
        if (!seen.insert(e.name).second)
            continue;
        if (e.name == "parts")
            ReadParts(e, skin);
        else if (e.name == "anchors")
            ReadAnchors(e, skin);
        else if (e.name == "region")
            ReadRegion(e, skin);
        else if (e.name == "caption")
            ReadCaption(e, skin);
        else if (e.name == "maximiseCrop")
            skin.maximiseCrop = FourNumbers(e).value_or(skin.maximiseCrop);
        else if (e.name == "resizeBorder")
            skin.resizeBorder = FourNumbers(e);
        else if (e.name == "minimumSize")
            ReadMinimumSize(e, skin);
    }
    return skin;
}

SkinManifest ParseSkinManifest(const SkinElement& root)
{
    SkinManifest manifest;
    const SkinElement* skin = SkinOf(root);
    const SkinElement* e = skin ? skin->Child("manifest") : nullptr;
    // Without a manifest element every field stays empty; attributes absent from it also stay
    // empty.
    if (!e)
        return manifest;
    const std::pair<const char*, TStdStr*> fields[] = {{"author", &manifest.author},
                                                       {"link", &manifest.link},
                                                       {"email", &manifest.email},
                                                       {"description", &manifest.description},
                                                       {"version", &manifest.version}};
    for (const auto& field : fields) {
        if (const TStdStr* value = e->Attribute(field.first))
            *field.second = *value;
    }
    return manifest;
}

TStdStr ParseMenuBarWatermark(const SkinElement& root)
{
    const SkinElement* skin = SkinOf(root);
    const SkinElement* marks = skin ? skin->Child("watermarks") : nullptr;
    const SkinElement* mark = marks ? marks->Child("watermark") : nullptr;
    const TStdStr* target = mark ? mark->Attribute("target") : nullptr;
    const TStdStr* path = mark ? mark->Attribute("path") : nullptr;
    // Only the first watermark element counts, and only when its target is exactly "CCoolMenuBar".
    return target && path && *target == "CCoolMenuBar" ? *path : TStdStr();
}

} // namespace tw
