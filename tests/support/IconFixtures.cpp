/*
 * Builds test fixtures as little-endian byte vectors: bitmap and PNG icon images, .ico files,
 * group icon directories, PE32 modules whose only section is a resource tree, and 16-bit NE icon
 * libraries, plus file and temporary-folder helpers. The image builders feed the container
 * builders. FieldsOf reads an image's own header to fill the 12 directory bytes that .ico files
 * and group directories share, so each entry matches the image it describes. CPeBuilder collects
 * resources and sorts them into a three-level tree in Build, then hands the section to
 * MakePeAroundResources, which the hand-built MakeSharedGroupsModule also uses. CNeBuilder keeps
 * its options and images until Build lays out one resource table and the data it points at.
 */
#include "tests/support/IconFixtures.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace twtest {
namespace {

// Little-endian, low byte first. Only the low 16 bits of v are written, so a count above 0xFFFF
// wraps.
void Append16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Append32(Bytes& b, std::uint32_t v)
{
    Append16(b, v & 0xFFFF);
    Append16(b, v >> 16);
}

// Big-endian, as PNG chunk lengths, header fields and checksums need.
void AppendBig32(Bytes& b, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Appends zeros until the size is a multiple of alignment, and nothing when it already is (for
// example 0x1A0 with alignment 16).
void PadTo(Bytes& b, std::size_t alignment)
{
    while (b.size() % alignment != 0)
        b.push_back(0);
}

// The reflected CRC-32 that PNG uses. The mask in the inner loop is all ones when the low bit is
// set, so the polynomial is XORed in without a branch.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A chunk is length, type, data and CRC. The CRC covers type and data but not the length, which is
// why start is taken after the length is written.
void AppendPngChunk(Bytes& png, const char* type, const Bytes& data)
{
    AppendBig32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    AppendBig32(png, Crc32(png.data() + start, png.size() - start));
}

// Samples per pixel by PNG colour type: 2 is RGB, 4 is grey with alpha and 6 is RGBA. Grey and
// palette images have one.
std::uint32_t PngChannels(std::uint8_t colourType)
{
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// The fields of a module's or .ico file's directory entry, taken from the image's header.
struct EntryFields {
    std::uint8_t width = 0, height = 0, colours = 0;
    std::uint16_t planes = 0, bitCount = 0;
};

// Reads a PNG's IHDR, or else a BITMAPINFOHEADER. A null image, or one shorter than 16 bytes,
// gives all zeros. PNG is recognised by its first two bytes only.
EntryFields FieldsOf(const Bytes* image)
{
    EntryFields f;
    if (!image || image->size() < 16)
        return f;
    // Width and height are big-endian at 16 and 20, so bytes 19 and 23 are their low bytes, and
    // 256 stores as 0, the directory convention for 256. An 8-bit RGBA image gets bitCount 8 * 4 =
    // 32 and colours 0.
    if (image->size() >= 26 && (*image)[0] == 0x89 && (*image)[1] == 'P') {
        f.width = static_cast<std::uint8_t>((*image)[19]);
        f.height = static_cast<std::uint8_t>((*image)[23]);
        f.planes = 1;
        f.bitCount = static_cast<std::uint16_t>((*image)[24] * PngChannels((*image)[25]));
        return f;
    }
    f.width = static_cast<std::uint8_t>(Get32(*image, 4));
    // The header height covers both the colour bitmap and the mask, so it is halved as a signed
    // value: 32 stored becomes 16.
    f.height = static_cast<std::uint8_t>(static_cast<std::int32_t>(Get32(*image, 8)) / 2);
    f.planes = Get16(*image, 12);
    f.bitCount = Get16(*image, 14);
    const unsigned bits = f.planes * f.bitCount;
    // Colours is the palette size below 8 bits, so 4 bits gives 16. 8 bits and more store 0.
    f.colours = static_cast<std::uint8_t>(bits < 8 ? 1u << bits : 0);
    return f;
}

// The 12 bytes that .ico and group directory entries share: size, depth and byte count.
void AppendEntryFields(Bytes& b, const Bytes* image)
{
    const EntryFields f = FieldsOf(image);
    b.push_back(f.width);
    b.push_back(f.height);
    b.push_back(f.colours);
    b.push_back(0);
    Append16(b, f.planes);
    Append16(b, f.bitCount);
    // The byte count is 0 for a missing image, so a group entry for an unknown id is all zero
    // apart from the id.
    Append32(b, image ? static_cast<std::uint32_t>(image->size()) : 0);
}

}  // namespace

// Put and Get are little-endian and go through at(), so an offset past the end throws
// std::out_of_range instead of growing the vector. Callers size the buffer first.
void Put16(Bytes& bytes, std::size_t offset, std::uint16_t value)
{
    bytes.at(offset) = static_cast<std::uint8_t>(value);
    bytes.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
}

void Put32(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    Put16(bytes, offset, static_cast<std::uint16_t>(value));
    Put16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t Get16(const Bytes& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

std::uint32_t Get32(const Bytes& bytes, std::size_t offset)
{
    return Get16(bytes, offset) | std::uint32_t{Get16(bytes, offset + 2)} << 16;
}

Bytes MakeBitmapImage(std::int32_t width, std::int32_t height, std::uint16_t bitCount, std::uint8_t seed,
                      std::uint16_t planes)
{
    Bytes b;
    Append32(b, 40);
    Append32(b, static_cast<std::uint32_t>(width));
    // The height is doubled to cover colour plus mask rows and keeps its sign. The pixel sizes
    // below use absolute values.
    Append32(b, static_cast<std::uint32_t>(height * 2));
    Append16(b, planes);
    Append16(b, bitCount);
    for (int i = 0; i < 6; ++i)
        Append32(b, 0);  // compression, image size, resolution, colours used and important
    const std::uint64_t w = static_cast<std::uint64_t>(std::abs(width));
    const std::uint64_t h = static_cast<std::uint64_t>(std::abs(height));
    const std::uint64_t bits = std::uint64_t{planes} * bitCount;
    // A colour table is written only for 1 to 8 bits in total, with 1 << bits entries, so 4 bits
    // gives 16 four-byte entries after the 40-byte header.
    if (bits <= 8 && bits > 0) {
        for (std::uint32_t i = 0; i < (1u << bits); ++i)
            Append32(b, (i * 0x3F1D2Bu + seed) & 0xFFFFFF);
    }
    // Rows are padded to 4 bytes: a 32-pixel 4-bit row is (128 + 31) / 32 * 4 = 16 bytes and its
    // mask row is 4. A 16x16 32-bit image is 40 + 64 * 16 + 4 * 16 = 1128 bytes.
    const std::uint64_t colourRow = (w * bits + 31) / 32 * 4;
    const std::uint64_t maskRow = (w + 31) / 32 * 4;
    const std::uint64_t pixels = colourRow * h + maskRow * h;
    for (std::uint64_t i = 0; i < pixels; ++i)
        b.push_back(static_cast<std::uint8_t>(i * 7 + seed));
    return b;
}

Bytes MakePngImage(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colourType,
                   std::uint8_t seed)
{
    Bytes png = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ihdr;
    AppendBig32(ihdr, width);
    AppendBig32(ihdr, height);
    ihdr.push_back(bitDepth);
    ihdr.push_back(colourType);
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    AppendPngChunk(png, "IHDR", ihdr);
    // Palette images (type 3) get a PLTE chunk of 1 << bitDepth three-byte entries.
    if (colourType == 3) {
        Bytes palette;
        for (std::uint32_t i = 0; i < (1u << bitDepth) * 3; ++i)
            palette.push_back(static_cast<std::uint8_t>(i * 5 + seed));
        AppendPngChunk(png, "PLTE", palette);
    }

    // Scanlines with filter 0, stored in uncompressed deflate blocks.
    const std::uint64_t rowBytes = (std::uint64_t{width} * bitDepth * PngChannels(colourType) + 7) / 8;
    // Each row is a filter byte of 0 followed by rowBytes, rounded up to whole bytes: width 3 at 1
    // bit in one channel is (3 + 7) / 8 = 1 byte.
    Bytes raw;
    for (std::uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        for (std::uint64_t x = 0; x < rowBytes; ++x)
            raw.push_back(static_cast<std::uint8_t>(x * 3 + y + seed));
    }
    Bytes zlib = {0x78, 0x01};
    std::size_t pos = 0;
    // Each stored deflate block is a header byte whose low bit marks the last block, then LEN and
    // its one's complement NLEN, then up to 65535 raw bytes. The do-while still writes one empty
    // final block when raw is empty.
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - pos, 65535);
        zlib.push_back(pos + n == raw.size() ? 1 : 0);
        Append16(zlib, static_cast<std::uint32_t>(n));
        Append16(zlib, static_cast<std::uint32_t>(~n & 0xFFFF));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                    raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed data, stored big-endian after the blocks as zlib requires.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    AppendBig32(zlib, b << 16 | a);
    AppendPngChunk(png, "IDAT", zlib);
    AppendPngChunk(png, "IEND", {});
    return png;
}

// Directory entries keep the order of images. Only where their data sits depends on
// reverseImageData. The type and count are 16-bit, and sizes and depths come from FieldsOf.
Bytes MakeIcoFile(const std::vector<Bytes>& images, const IcoOptions& options)
{
    Bytes b;
    Append16(b, 0);
    Append16(b, options.type);
    Append16(b, static_cast<std::uint32_t>(images.size()));
    std::vector<std::size_t> order(images.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = options.reverseImageData ? order.size() - 1 - i : i;
    std::vector<std::uint32_t> offsets(images.size());
    // Data starts after the 6-byte header and the 16-byte entries. With two images of 100 and 200
    // bytes stored in reverse, image 1 lands at 38 and image 0 at 238.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i : order) {
        offsets[i] = offset;
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        AppendEntryFields(b, &images[i]);
        Append32(b, offsets[i]);
    }
    for (std::size_t i : order)
        b.insert(b.end(), images[i].begin(), images[i].end());
    return b;
}

Bytes MakeOverBudgetIcoFile()
{
    // The directory alone is 6 + 16 * 65535 bytes. Every entry stays zero except its byte count
    // and offset, and the header gets type 1 and count 65535.
    Bytes crowded(6 + 16 * std::size_t{0xFFFF}, 0);
    const Bytes big = MakeBitmapImage(512, 512, 32);
    Put16(crowded, 2, 1);
    Put16(crowded, 4, 0xFFFF);
    // Every entry points at the one 512x512 32-bit bitmap stored once after the directory. The
    // offset written is crowded.size() before the image is appended, which is where the image
    // starts.
    for (std::size_t i = 0; i < 0xFFFF; ++i) {
        Put32(crowded, 6 + 16 * i + 8, static_cast<std::uint32_t>(big.size()));
        Put32(crowded, 6 + 16 * i + 12, static_cast<std::uint32_t>(crowded.size()));
    }
    crowded.insert(crowded.end(), big.begin(), big.end());
    return crowded;
}

// Group directories always have type 1. Each 14-byte entry is the shared 12 bytes followed by a
// 16-bit icon id in place of a file offset. A null image pointer yields zero fields.
Bytes MakeGroupDirectory(const std::vector<std::pair<std::uint16_t, const Bytes*>>& entries)
{
    Bytes b;
    Append16(b, 0);
    Append16(b, 1);
    Append16(b, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [id, image] : entries) {
        AppendEntryFields(b, image);
        Append16(b, id);
    }
    return b;
}

// Resources are kept in the order added. Duplicates of type, name and language are settled in
// Build, where the last one added wins.
CPeBuilder& CPeBuilder::AddResource(std::uint16_t type, const ResName& name, Bytes data, std::uint16_t language)
{
    resources_.push_back({type, name, language, std::move(data)});
    return *this;
}

CPeBuilder& CPeBuilder::AddIcon(std::uint16_t id, Bytes image, std::uint16_t language)
{
    return AddResource(3, id, std::move(image), language);
}

// Returns the first RT_ICON (type 3) with this integer id, in any language; string-named icons
// never match. The pointer is into resources_ and may be invalidated when another resource is
// added.
const Bytes* CPeBuilder::FindIcon(std::uint16_t id) const
{
    for (const Resource& r : resources_) {
        if (r.type == 3 && r.name.isId && r.name.id == id)
            return &r.data;
    }
    return nullptr;
}

// The entries are built from the icons added so far. MakeGroupDirectory copies their fields before
// AddResource grows resources_, so an icon added after the group is not reflected in it.
CPeBuilder& CPeBuilder::AddGroup(const ResName& name, const std::vector<std::uint16_t>& iconIds,
                                 std::uint16_t language)
{
    std::vector<std::pair<std::uint16_t, const Bytes*>> entries;
    for (std::uint16_t id : iconIds)
        entries.emplace_back(id, FindIcon(id));
    return AddResource(14, name, MakeGroupDirectory(entries), language);
}

Bytes CPeBuilder::Build() const
{
    // The resource tree as the format wants it: types ascending; per type, string names
    // sorted first, then ids ascending; per name, languages ascending.
    struct NameKey {
        ResName name;
        // Names with isId false sort before ids. Strings compare bytewise, as std::string does.
        bool operator<(const NameKey& o) const
        {
            if (name.isId != o.name.isId)
                return !name.isId;
            return name.isId ? name.id < o.name.id : name.name < o.name.name;
        }
    };
    // Map assignment means a later resource with the same type, name and language replaces an
    // earlier one.
    std::map<std::uint16_t, std::map<NameKey, std::map<std::uint16_t, const Bytes*>>> tree;
    for (const Resource& r : resources_)
        tree[r.type][NameKey{r.name}][r.language] = &r.data;

    // The layout is: the root directory; then each type directory followed by the language
    // directories of its names; then 16-byte data entries, name strings and data. Each directory
    // is a 16-byte header plus 8 bytes per entry, so one type with two ids in one language each
    // needs 24 + 32 + 2 * 24 = 104 bytes.
    std::size_t dirBytes = 16 + 8 * tree.size();
    std::size_t dataEntries = 0;
    for (const auto& [type, names] : tree) {
        dirBytes += 16 + 8 * names.size();
        for (const auto& [name, languages] : names) {
            dirBytes += 16 + 8 * languages.size();
            dataEntries += languages.size();
        }
    }
    const std::size_t entriesStart = dirBytes;
    std::size_t stringsPos = entriesStart + 16 * dataEntries;

    // Directories and data entries are zero-filled up front so their slots can be patched with
    // Put. Strings and data are appended behind them.
    Bytes rsrc(stringsPos, 0);
    std::size_t dirPos = 0;
    std::size_t entryPos = entriesStart;
    std::vector<std::pair<std::size_t, const Bytes*>> blobs;  // data entry offset, data

    // Only the counts of named and id entries are set. Characteristics, time stamp and version
    // stay zero.
    auto writeDirectory = [&](std::size_t at, std::uint16_t named, std::uint16_t ids) {
        Put16(rsrc, at + 12, named);
        Put16(rsrc, at + 14, ids);
    };
    // Writes a length in characters, then each byte widened to one UTF-16 unit, with no
    // terminator.
    auto appendString = [&](const std::string& text) {
        const std::size_t at = rsrc.size();
        Append16(rsrc, static_cast<std::uint32_t>(text.size()));
        for (char c : text)
            Append16(rsrc, static_cast<std::uint8_t>(c));
        return at;
    };

    const std::size_t root = dirPos;
    writeDirectory(root, 0, static_cast<std::uint16_t>(tree.size()));
    dirPos += 16 + 8 * tree.size();
    std::size_t typeSlot = root + 16;
    for (const auto& [type, names] : tree) {
        const std::size_t typeDir = dirPos;
        Put32(rsrc, typeSlot, type);
        // The high bit marks an offset to a subdirectory rather than to a data entry. Offsets
        // count from the start of the section.
        Put32(rsrc, typeSlot + 4, 0x80000000u | static_cast<std::uint32_t>(typeDir));
        typeSlot += 8;
        const auto named = std::count_if(names.begin(), names.end(), [](const auto& n) { return !n.first.name.isId; });
        writeDirectory(typeDir, static_cast<std::uint16_t>(named), static_cast<std::uint16_t>(names.size() - named));
        dirPos += 16 + 8 * names.size();
        std::size_t nameSlot = typeDir + 16;
        for (const auto& [key, languages] : names) {
            const std::size_t langDir = dirPos;
            const std::uint32_t nameField =
                key.name.isId ? key.name.id : 0x80000000u | static_cast<std::uint32_t>(appendString(key.name.name));
            Put32(rsrc, nameSlot, nameField);
            Put32(rsrc, nameSlot + 4, 0x80000000u | static_cast<std::uint32_t>(langDir));
            nameSlot += 8;
            writeDirectory(langDir, 0, static_cast<std::uint16_t>(languages.size()));
            dirPos += 16 + 8 * languages.size();
            std::size_t langSlot = langDir + 16;
            for (const auto& [language, data] : languages) {
                Put32(rsrc, langSlot, language);
                // Language entries point at a data entry without the high bit, which marks them as
                // leaves.
                Put32(rsrc, langSlot + 4, static_cast<std::uint32_t>(entryPos));
                langSlot += 8;
                blobs.emplace_back(entryPos, data);
                entryPos += 16;
            }
        }
    }
    // Data follows the strings, with each blob aligned to 8. Its data entry holds the section's
    // RVA plus the blob's offset, then the blob's size.
    for (const auto& [entry, data] : blobs) {
        PadTo(rsrc, 8);
        Put32(rsrc, entry, kPeResourceRva + static_cast<std::uint32_t>(rsrc.size()));
        Put32(rsrc, entry + 4, static_cast<std::uint32_t>(data->size()));
        rsrc.insert(rsrc.end(), data->begin(), data->end());
    }
    return MakePeAroundResources(std::move(rsrc));
}

// Entries are zero except the byte count at 8 and id 1 at 12, so every entry names the same icon.
// The header count is cut to 16 bits.
Bytes MakeSharedGroupDirectory(std::uint32_t count, std::uint32_t imageSize)
{
    Bytes dir(6 + 14 * std::size_t{count}, 0);
    Put16(dir, 2, 1);
    Put16(dir, 4, static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        Put32(dir, 6 + 14 * i + 8, imageSize);
        Put16(dir, 6 + 14 * i + 12, 1);
    }
    return dir;
}

// A 16-bit library of 65535 group resources that all lead to one directory of 65535 entries,
// beside 65535 icon resources.
Bytes MakeSharedGroupsLibrary(const Bytes& icon)
{
    // The table at 0x80 holds two type blocks of 65535 entries, and offsets are stored in 64-byte
    // units (shift 6). tableBytes is 2 + 2 * (8 + 12 * 65535) + 2 = 1572860, so the directory
    // lands at 1572992 (unit 24578) and the icon at 2490496 (unit 38914). Both fit in 16 bits.
    constexpr std::uint32_t kGroups = 0xFFFF;
    constexpr std::size_t kTable = 0x80, kShift = 6;
    const std::size_t tableBytes = 2 + 2 * (8 + 12 * std::size_t{kGroups}) + 2;
    const std::size_t groupAt = (kTable + tableBytes + 63) / 64 * 64;
    const Bytes dir = MakeSharedGroupDirectory(kGroups, static_cast<std::uint32_t>(icon.size()));
    const std::size_t iconAt = (groupAt + dir.size() + 63) / 64 * 64;
    Bytes b(iconAt + icon.size(), 0);
    // The DOS header holds, at 0x3C, the offset 0x40 of the NE header. NE fields 0x24 and 0x26
    // give the resource table and resident-name table offsets relative to that header. The zero
    // bytes after the table leave the resident-name table empty.
    Put16(b, 0, 0x5A4D);
    Put32(b, 0x3C, 0x40);
    Put16(b, 0x40, 0x454E);
    Put16(b, 0x40 + 0x24, kTable - 0x40);
    Put16(b, 0x40 + 0x26, static_cast<std::uint16_t>(kTable - 0x40 + tableBytes));
    Put16(b, kTable, kShift);
    std::size_t at = kTable + 2;
    for (const std::uint16_t type : {std::uint16_t{0x8003}, std::uint16_t{0x800E}}) {
        Put16(b, at, type);
        Put16(b, at + 2, static_cast<std::uint16_t>(kGroups));
        at += 8;
        for (std::uint32_t k = 0; k < kGroups; ++k, at += 12) {
            // Every icon entry points at the single icon and every group entry at the single
            // directory. Ids carry the high bit.
            Put16(b, at, static_cast<std::uint16_t>((type == 0x8003 ? iconAt : groupAt) >> kShift));
            Put16(b, at + 6, static_cast<std::uint16_t>(0x8000 | (k + 1)));
        }
    }
    std::copy(dir.begin(), dir.end(), b.begin() + static_cast<std::ptrdiff_t>(groupAt));
    std::copy(icon.begin(), icon.end(), b.begin() + static_cast<std::ptrdiff_t>(iconAt));
    return b;
}

// The resource tree is built by hand so that many name entries can share one subtree, which
// CPeBuilder's map cannot express.
Bytes MakeSharedGroupsModule(std::uint32_t groups, bool named, const Bytes& groupData, const Bytes& icon)
{
    Bytes r;
    const auto reserve = [&r](std::size_t n) {
        const std::size_t at = r.size();
        r.resize(at + n, 0);
        return static_cast<std::uint32_t>(at);
    };
    // Offsets follow reserve order: root (two entries); icon type and language directories with
    // one entry each; the group type directory with one entry per group; one group language
    // directory; two data entries; the optional name; then icon and group data, unaligned. reserve
    // zero-fills and returns the offset.
    const std::uint32_t root = reserve(32), iconType = reserve(24), iconLang = reserve(24);
    const std::uint32_t groupType = reserve(16 + 8 * std::size_t{groups}), groupLang = reserve(24);
    const std::uint32_t iconEntry = reserve(16), groupEntry = reserve(16);
    constexpr std::size_t kNameLength = 0xFFFF;
    const std::uint32_t name = named ? reserve(2 + 2 * kNameLength) : 0;
    const std::uint32_t iconAt = reserve(icon.size()), groupAt = reserve(groupData.size());
    std::copy(icon.begin(), icon.end(), r.begin() + iconAt);
    std::copy(groupData.begin(), groupData.end(), r.begin() + groupAt);
    if (named) {
        // The name is 65535 'N' characters, stored once and shared by every named entry.
        Put16(r, name, static_cast<std::uint16_t>(kNameLength));
        for (std::size_t i = 0; i < kNameLength; ++i)
            Put16(r, name + 2 + 2 * i, 'N');
    }
    // The root lists types 3 and 14 as ids, in ascending order.
    Put16(r, root + 14, 2);
    Put32(r, root + 16, 3u), Put32(r, root + 20, 0x80000000u | iconType);
    Put32(r, root + 24, 14u), Put32(r, root + 28, 0x80000000u | groupType);
    Put16(r, iconType + 14, 1);
    Put32(r, iconType + 16, 1), Put32(r, iconType + 20, 0x80000000u | iconLang);
    Put16(r, iconLang + 14, 1);
    Put32(r, iconLang + 20, iconEntry);
    // The count goes in the named field at 12 or the id field at 14. Every entry leads to the same
    // language directory, so each group resolves to groupData.
    Put16(r, groupType + (named ? 12 : 14), static_cast<std::uint16_t>(groups));
    for (std::uint32_t i = 0; i < groups; ++i) {
        Put32(r, groupType + 16 + 8 * i, named ? 0x80000000u | name : i + 1);
        Put32(r, groupType + 20 + 8 * i, 0x80000000u | groupLang);
    }
    Put16(r, groupLang + 14, 1);
    Put32(r, groupLang + 20, groupEntry);
    // Data entries hold RVAs: the section's RVA plus the data's offset.
    Put32(r, iconEntry, kPeResourceRva + iconAt), Put32(r, iconEntry + 4, static_cast<std::uint32_t>(icon.size()));
    Put32(r, groupEntry, kPeResourceRva + groupAt);
    Put32(r, groupEntry + 4, static_cast<std::uint32_t>(groupData.size()));
    return MakePeAroundResources(std::move(r));
}

// The headers fill the first kPeResourceFileOffset bytes, and the section follows, padded to the
// 0x200 file alignment. rsrcSize is taken before padding, so the virtual size and the data
// directory give the real size while the raw size is padded.
Bytes MakePeAroundResources(Bytes rsrc)
{
    const std::uint32_t rsrcSize = static_cast<std::uint32_t>(rsrc.size());
    PadTo(rsrc, 0x200);

    Bytes pe(kPeResourceFileOffset, 0);
    Put16(pe, 0, 0x5A4D);
    Put32(pe, 0x3C, 0x40);
    std::size_t at = 0x40;
    Put32(pe, at, 0x00004550);
    Put16(pe, at + 4, 0x14C);   // i386
    Put16(pe, at + 6, 1);       // one section
    Put16(pe, at + 20, 0xE0);   // optional header size
    Put16(pe, at + 22, 0x2102);  // executable image, 32-bit, DLL
    const std::size_t opt = at + 24;
    Put16(pe, opt, 0x10B);
    Put32(pe, opt + 20, 0x1000);       // base of code
    Put32(pe, opt + 24, 0x1000);       // base of data
    Put32(pe, opt + 28, 0x10000000);   // image base
    Put32(pe, opt + 32, 0x1000);       // section alignment
    Put32(pe, opt + 36, 0x200);        // file alignment
    Put16(pe, opt + 40, 4);            // OS version
    Put16(pe, opt + 48, 4);            // subsystem version
    // The headers take one 0x1000 page and the section is rounded up to whole pages, so a
    // 0x1234-byte section gives 0x1000 + 0x2000 = 0x3000.
    Put32(pe, opt + 56, 0x1000 + (rsrcSize + 0xFFF) / 0x1000 * 0x1000);  // size of image
    Put32(pe, opt + 60, kPeResourceFileOffset);                           // size of headers
    Put16(pe, opt + 68, 2);            // GUI subsystem
    // Stack reserve and commit, then heap reserve and commit.
    Put32(pe, opt + 72, 0x100000);
    Put32(pe, opt + 76, 0x1000);
    Put32(pe, opt + 80, 0x100000);
    Put32(pe, opt + 84, 0x1000);
    Put32(pe, opt + 92, 16);           // data directories
    // Data directory 2 is the resource table.
    Put32(pe, opt + 96 + 2 * 8, kPeResourceRva);
    Put32(pe, opt + 96 + 2 * 8 + 4, rsrcSize);
    // The section header follows the 0xE0-byte optional header at 0x138 and ends at 0x160, inside
    // the zeroed headers.
    const std::size_t section = opt + 0xE0;
    const char name[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
    std::copy(name, name + 8, pe.begin() + static_cast<std::ptrdiff_t>(section));
    Put32(pe, section + 8, rsrcSize);
    Put32(pe, section + 12, kPeResourceRva);
    Put32(pe, section + 16, static_cast<std::uint32_t>(rsrc.size()));
    Put32(pe, section + 20, kPeResourceFileOffset);
    Put32(pe, section + 36, 0x40000040);  // initialised data, readable
    pe.insert(pe.end(), rsrc.begin(), rsrc.end());
    return pe;
}

CNeBuilder& CNeBuilder::AlignShift(std::uint16_t shift)
{
    shift_ = shift;
    return *this;
}

CNeBuilder& CNeBuilder::IconTypeFirst(bool first)
{
    iconFirst_ = first;
    return *this;
}

CNeBuilder& CNeBuilder::OmitIconType(bool omit)
{
    omitIcons_ = omit;
    return *this;
}

CNeBuilder& CNeBuilder::Unterminated(bool cut)
{
    unterminated_ = cut;
    return *this;
}

CNeBuilder& CNeBuilder::AddIcon(std::uint16_t id, Bytes image)
{
    icons_.emplace_back(id, std::move(image));
    return *this;
}

CNeBuilder& CNeBuilder::AddGroup(const std::vector<std::uint16_t>& iconIds)
{
    groups_.push_back(iconIds);
    return *this;
}

// Group directories are built first from the icons held now, and a missing id gives zero fields.
// Groups get ids 1, 2, and so on in the order added. Block items point into icons_ and groupData,
// which stay unchanged until Build returns.
Bytes CNeBuilder::Build() const
{
    std::vector<Bytes> groupData;
    for (const auto& ids : groups_) {
        std::vector<std::pair<std::uint16_t, const Bytes*>> entries;
        for (std::uint16_t id : ids) {
            auto it = std::find_if(icons_.begin(), icons_.end(), [id](const auto& icon) { return icon.first == id; });
            entries.emplace_back(id, it == icons_.end() ? nullptr : &it->second);
        }
        groupData.push_back(MakeGroupDirectory(entries));
    }

    struct Block {
        std::uint16_t type;
        std::vector<std::pair<std::uint16_t, const Bytes*>> items;  // id, data
    };
    Block icons{0x8003, {}};
    for (const auto& [id, image] : icons_)
        icons.items.emplace_back(id, &image);
    Block groups{0x800E, {}};
    for (std::size_t i = 0; i < groupData.size(); ++i)
        groups.items.emplace_back(static_cast<std::uint16_t>(i + 1), &groupData[i]);
    // IconTypeFirst sets the order of the two blocks. OmitIconType drops the icon block and with
    // it all icon data.
    std::vector<const Block*> blocks;
    if (!omitIcons_ && iconFirst_)
        blocks.push_back(&icons);
    blocks.push_back(&groups);
    if (!omitIcons_ && !iconFirst_)
        blocks.push_back(&icons);

    // The resource table sits 0x40 bytes after the NE header at 0x40, which is file offset 0x80.
    constexpr std::size_t kNeOffset = 0x40;
    constexpr std::size_t kTableOffset = 0x40;  // relative to the NE header
    std::size_t tableBytes = 2 + 2;              // shift, terminating type
    for (const Block* block : blocks)
        tableBytes += 8 + 12 * block->items.size();

    Bytes b(kNeOffset + kTableOffset, 0);
    Put16(b, 0, 0x5A4D);
    Put32(b, 0x3C, kNeOffset);
    Put16(b, kNeOffset, 0x454E);
    Put16(b, kNeOffset + 0x24, kTableOffset);
    Put16(b, kNeOffset + 0x26, static_cast<std::uint16_t>(kTableOffset + tableBytes));
    const std::size_t table = b.size();
    b.resize(table + tableBytes + 2, 0);  // table and an empty resident-name table
    Put16(b, table, shift_);

    // Offsets and lengths are stored in units of 1 << shift bytes. With the default shift 4, data
    // at 0x1A0 is offset 0x1A and a 100-byte image is 7 units. Both fields are 16 bits.
    const std::size_t unit = std::size_t{1} << shift_;
    std::size_t pos = table + 2;
    std::size_t firstBlockEnd = 0;
    for (const Block* block : blocks) {
        Put16(b, pos, block->type);
        Put16(b, pos + 2, static_cast<std::uint16_t>(block->items.size()));
        pos += 8;
        for (const auto& [id, data] : block->items) {
            // Each resource starts on a unit boundary. The file grows at its end while pos walks
            // the table inside its zeroed front.
            PadTo(b, unit);
            Put16(b, pos, static_cast<std::uint16_t>(b.size() / unit));
            Put16(b, pos + 2, static_cast<std::uint16_t>((data->size() + unit - 1) / unit));
            Put16(b, pos + 4, 0x1C30);  // moveable, pure, discardable
            Put16(b, pos + 6, static_cast<std::uint16_t>(0x8000 | id));
            b.insert(b.end(), data->begin(), data->end());
            pos += 12;
        }
        // pos is never 0 here, so only the first block sets firstBlockEnd.
        if (firstBlockEnd == 0)
            firstBlockEnd = pos;
    }
    PadTo(b, unit);
    // Everything after that point, including all resource data, is cut off. With a single block
    // the cut falls before the terminating type.
    if (unterminated_)
        b.resize(firstBlockEnd);  // the file ends where the next type header should be
    return b;
}

// Creates or truncates the file, and throws if it cannot be opened or written.
void WriteBytesToFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened reads as no bytes.
Bytes ReadBytesFromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The name joins steady-clock ticks with a process-wide counter, so two folders made in the same
// tick still differ. create_directories throws on failure.
CTempDir::CTempDir()
{
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tw-icons-" + std::to_string(ticks) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    path_ = dir.string();
}

CTempDir::~CTempDir()
{
    // Removal errors are ignored so the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string CTempDir::File(const std::string& name) const
{
    return (std::filesystem::path(path_) / name).string();
}

}  // namespace twtest
