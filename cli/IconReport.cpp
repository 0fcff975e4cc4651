/*
 * Turns file and group reports into printable text and JSON. DescribeGroup fills an SGroupReport
 * from one group, with SHA-256 digests only when asked. WriteFileText and WriteFileJson print one
 * file with all its groups. The two distinct writers print one group together with the other files
 * holding the same images. Names pass through ToUtf8 for JSON and through EscapeControls for text.
 */
#include "cli/IconReport.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "cli/CliPlatform.h"
#include "icon_engine/Sha256.h"

namespace tw {
namespace {

using Json = nlohmann::ordered_json;

Json ResourceJson(const CResourceName& name)
{
    // An integer id appears as a JSON number, and a name appears as a UTF-8 string.
    if (name.IsId())
        return name.Id();
    return ToUtf8(name.Name());
}

Json ImageJson(const SImageReport& image)
{
    Json json;
    json["width"] = image.width;
    json["height"] = image.height;
    json["bpp"] = image.bpp;
    json["colors"] = image.colors;
    json["size"] = image.size;
    json["label"] = ToUtf8(image.label);
    json["sha256"] = image.sha256;
    return json;
}

Json GroupJson(const SGroupReport& group)
{
    Json json;
    json["index"] = group.index;
    json["name"] = ToUtf8(group.name);
    json["resource"] = ResourceJson(group.resource);
    json["classes"] = group.classes;
    // A group without a display image or without a hash still gets the key, set to null.
    json["display"] = group.display ? Json(*group.display) : Json(nullptr);
    json["hash"] = group.hash ? Json(GroupHashText(*group.hash)) : Json(nullptr);
    Json images = Json::array();
    for (const auto& image : group.images)
        images.push_back(image ? ImageJson(*image) : Json(nullptr));
    json["images"] = std::move(images);
    return json;
}

}  // namespace

const char* SourceKindName(CFileIconInfo::SourceKind kind)
{
    switch (kind) {
    case CFileIconInfo::SourceKind::kModule:
        return "pe";
    case CFileIconInfo::SourceKind::kNeLibrary:
        return "ne";
    case CFileIconInfo::SourceKind::kIconFile:
        return "ico";
    default:
        return "none";
    }
}

SGroupReport DescribeGroup(const CFileIconInfo& info, std::int32_t index, const CIconGroup& group, bool withDigests,
                           CGroupHasher* hasher)
{
    // Without a caller's hasher, a local one serves this call only.
    CGroupHasher ownHasher;
    if (!hasher)
        hasher = &ownHasher;
    SGroupReport report;
    report.index = index;
    report.name = info.GetGroupName(index);
    if (auto name = info.GetResourceName(index))
        report.resource = *name;
    report.classes = GetColourClasses(group);
    report.display = ChooseDisplayImage(group);
    report.images.reserve(group.GetImageCount());
    for (std::uint32_t i = 0; i < group.GetImageCount(); ++i) {
        const CIconImage& image = group.GetImage(i);
        if (!image.HasHeader()) {  // too short for a header: as empty as a slot without bytes
            report.images.emplace_back();
            continue;
        }
        SImageReport item;
        item.width = image.Width();
        item.height = image.Height();
        item.bpp = image.BitsPerPixel();
        item.colors = image.ColorCount();
        item.size = image.Size();
        item.label = FormatImageLabel(image);
        // Digests are computed only when asked for; otherwise sha256 and hash stay unset.
        if (withDigests)
            item.sha256 = CSha256::Hex(hasher->ImageDigest(image));
        report.images.push_back(std::move(item));
    }
    if (withDigests)
        report.hash = hasher->Hash(group);
    return report;
}

// Every byte below 0x20, and DEL, becomes \xNN; a newline in a name prints as \x0a, so it cannot
// break an output line. Bytes from 0x80 up pass unchanged, which keeps multibyte text intact.
TStdStr EscapeControls(const TStdStr& text)
{
    TStdStr escaped;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", unsigned(byte));
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

void WriteFileText(std::ostream& out, const SFileReport& report)
{
    const std::size_t count = report.groups.size();
    // A header line such as "app.exe: pe, 2 groups".
    out << EscapeControls(report.file) << ": " << SourceKindName(report.kind) << ", " << count
        << (count == 1 ? " group\n" : " groups\n");
    char classes[16];
    for (const SGroupReport& group : report.groups) {
        // At least two hex digits, so a class value of 5 prints as 0x05.
        std::snprintf(classes, sizeof(classes), "0x%02x", unsigned(group.classes));
        const std::size_t slots = group.images.size();
        // Only non-empty slots count as images; the slot count is shown only when the two differ,
        // as in "3 images (4 slots)".
        const auto readable = static_cast<std::size_t>(
            std::count_if(group.images.begin(), group.images.end(), [](const auto& image) { return bool(image); }));
        out << "  " << group.index << "  " << EscapeControls(group.name) << "  " << readable
            << (readable == 1 ? " image" : " images");
        if (readable != slots)
            out << " (" << slots << (slots == 1 ? " slot)" : " slots)");
        out << "  classes " << classes << '\n';
        for (std::uint32_t i = 0; i < slots; ++i) {
            // The display image is marked with "* ", and the other lines get the same indent.
            out << (group.display && *group.display == i ? "    * " : "      ");
            if (const auto& image = group.images[i])
                out << image->label << "  " << image->size << " bytes\n";
            else
                out << "(empty slot)\n";
        }
    }
}

void WriteFileJson(std::ostream& out, const SFileReport& report)
{
    Json json;
    json["file"] = ToUtf8(report.file);
    json["kind"] = SourceKindName(report.kind);
    Json groups = Json::array();
    for (const SGroupReport& group : report.groups)
        groups.push_back(GroupJson(group));
    json["groups"] = std::move(groups);
    // An indent of -1 writes the JSON on a single line, and the replace handler turns invalid
    // UTF-8 into U+FFFD instead of throwing.
    out << json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void WriteDistinctText(std::ostream& out, const SDistinctReport& report)
{
    // Relies on report.first holding at least one group and uses its front one; the count after
    // "x" is that group plus its copies.
    const SGroupReport& group = report.first.groups.front();
    out << EscapeControls(report.first.file) << "  " << group.index << "  " << EscapeControls(group.name) << "  x"
        << 1 + report.others.size() << "  " << (group.hash ? GroupHashText(*group.hash) : TStdStr()) << '\n';
}

void WriteDistinctJson(std::ostream& out, const SDistinctReport& report)
{
    Json json;
    json["file"] = ToUtf8(report.first.file);
    json["kind"] = SourceKindName(report.first.kind);
    Json group = GroupJson(report.first.groups.front());
    // The group's keys are moved to the top level after file and kind (ordered_json keeps that
    // order), giving one flat object per distinct group.
    for (auto& item : group.items())
        json[item.key()] = std::move(item.value());
    json["copies"] = 1 + report.others.size();
    Json others = Json::array();
    for (const SGroupCopy& copy : report.others)
        others.push_back(Json{{"file", ToUtf8(copy.file)}, {"index", copy.index}});
    json["others"] = std::move(others);
    out << json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tw
