// Builders for the files the icon engine reads: icon images (bitmap and PNG), .ico files,
// 32-bit modules with icon resources and 16-bit icon libraries. Tests write their fixtures
// with these instead of keeping binary files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace twtest {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& bytes, std::size_t offset, std::uint16_t value);
void Put32(Bytes& bytes, std::size_t offset, std::uint32_t value);
std::uint16_t Get16(const Bytes& bytes, std::size_t offset);
std::uint32_t Get32(const Bytes& bytes, std::size_t offset);

// A bitmap icon image: BITMAPINFOHEADER (height doubled for the mask), colour table for up
// to 8 bits, colour bitmap and mask, filled with a pattern that depends on seed.
Bytes MakeBitmapImage(std::int32_t width, std::int32_t height, std::uint16_t bitCount, std::uint8_t seed = 0,
                      std::uint16_t planes = 1);

// A complete, decodable PNG image (uncompressed deflate blocks).
Bytes MakePngImage(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth = 8, std::uint8_t colourType = 6,
                   std::uint8_t seed = 0);

// An .ico file of about 2 MB whose 65535 entries all name one 1 MB image: more icon data than
// one file may give.
Bytes MakeOverBudgetIcoFile();

struct IcoOptions {
    std::uint16_t type = 1;         // 2 writes a cursor file
    bool reverseImageData = false;  // stores the images in the opposite order of the directory
};
Bytes MakeIcoFile(const std::vector<Bytes>& images, const IcoOptions& options = {});

// A resource name in a module fixture: an integer id or a string.
struct ResName {
    ResName(std::uint16_t id) : isId(true), id(id) {}  // NOLINT
    ResName(const char* text) : isId(false), name(text) {}  // NOLINT
    ResName(std::string text) : isId(false), name(std::move(text)) {}  // NOLINT
    bool isId;
    std::uint16_t id = 0;
    std::string name;
};

// The resource section of a module fixture starts here in the file (its RVA is 0x1000).
constexpr std::uint32_t kPeResourceFileOffset = 0x200;
constexpr std::uint32_t kPeResourceRva = 0x1000;

// A PE32 DLL holding only a resource section.
class CPeBuilder {
public:
    CPeBuilder& AddResource(std::uint16_t type, const ResName& name, Bytes data, std::uint16_t language = 0x0409);
    CPeBuilder& AddIcon(std::uint16_t id, Bytes image, std::uint16_t language = 0x0409);
    // An RT_GROUP_ICON directory listing iconIds; entry fields come from the images added
    // with AddIcon (zeros for ids never added).
    CPeBuilder& AddGroup(const ResName& name, const std::vector<std::uint16_t>& iconIds,
                         std::uint16_t language = 0x0409);
    Bytes Build() const;

private:
    struct Resource {
        std::uint16_t type;
        ResName name;
        std::uint16_t language;
        Bytes data;
    };
    const Bytes* FindIcon(std::uint16_t id) const;
    std::vector<Resource> resources_;
};

// A PE32 DLL whose one section holds rsrc as its resource section (file offset
// kPeResourceFileOffset, RVA kPeResourceRva): for resource trees built by hand.
Bytes MakePeAroundResources(Bytes rsrc);

// A group directory of count entries that all name icon id 1, each claiming imageSize bytes.
Bytes MakeSharedGroupDirectory(std::uint32_t count, std::uint32_t imageSize);
// A module whose RT_GROUP_ICON type lists groups entries (ids 1, 2, ... or, named, all sharing
// one 65535-character name) that all lead to one directory, groupData, beside a single
// RT_ICON with id 1.
Bytes MakeSharedGroupsModule(std::uint32_t groups, bool named, const Bytes& groupData, const Bytes& icon);

// A 16-bit library of 65535 group resources that all lead to one directory of 65535 entries
// naming icon, beside 65535 icon resources that all lead to icon.
Bytes MakeSharedGroupsLibrary(const Bytes& icon);

// The group directory of a module's RT_GROUP_ICON resource (14-byte entries).
Bytes MakeGroupDirectory(const std::vector<std::pair<std::uint16_t, const Bytes*>>& entries);

// A 16-bit NE library holding icon and group icon resources (an .icl file).
class CNeBuilder {
public:
    CNeBuilder& AlignShift(std::uint16_t shift);
    CNeBuilder& IconTypeFirst(bool first);    // icon type block before the group block
    CNeBuilder& OmitIconType(bool omit);      // leaves the icon type out of the table
    CNeBuilder& Unterminated(bool cut);       // ends the file after the first type block's entries
    CNeBuilder& AddIcon(std::uint16_t id, Bytes image);
    CNeBuilder& AddGroup(const std::vector<std::uint16_t>& iconIds);
    Bytes Build() const;

private:
    std::uint16_t shift_ = 4;
    bool iconFirst_ = true;
    bool omitIcons_ = false;
    bool unterminated_ = false;
    std::vector<std::pair<std::uint16_t, Bytes>> icons_;
    std::vector<std::vector<std::uint16_t>> groups_;
};

void WriteBytesToFile(const std::string& path, const Bytes& bytes);
Bytes ReadBytesFromFile(const std::string& path);

// A fresh folder for one test, removed with everything in it at the end.
class CTempDir {
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;
    const std::string& Path() const { return path_; }
    // The path of a file in the folder, written with the platform's separator.
    std::string File(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace twtest
