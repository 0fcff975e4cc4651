// The built Tarnwick.chm is a compiled HTML Help file (ITSF with its directory) that holds
// every topic, the table of contents and the index.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Reads four bytes little-endian; the top byte is widened first because an unsigned char promotes
// to int, where shifting 0x80 or more by 24 would overflow the sign bit.
std::uint32_t Le32(const Bytes& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// The variable-length numbers of the directory: 7 bits a byte, high bit set on all but the last.
bool ReadEncInt(const Bytes& b, std::size_t& at, std::size_t end, std::uint64_t& value)
{
    // Bytes come most significant first: 0x81 0x00 gives (1 << 7) | 0 = 128. A number still
    // unfinished after nine bytes, or at end, is refused.
    value = 0;
    for (int i = 0; i < 9 && at < end; ++i) {
        unsigned char c = b[at++];
        value = (value << 7) | (c & 0x7F);
        if (!(c & 0x80))
            return true;
    }
    return false;
}

// Names of every entry in the listing chunks (PMGL) of the file's directory.
bool ReadDirectory(const Bytes& file, std::set<std::string>& names)
{
    // At least 0x60 bytes are needed before the directory offset at 0x48 can be read.
    if (file.size() < 0x60 || std::string(file.begin(), file.begin() + 4) != "ITSF")
        return false;
    std::size_t directory = Le32(file, 0x48);
    // Requiring 0x54 bytes from the directory start keeps the ITSP fields read below, the last at
    // 0x2C, inside the file.
    if (directory + 0x54 > file.size() || std::string(&file[directory], &file[directory] + 4) != "ITSP")
        return false;
    std::size_t headerLength = Le32(file, directory + 0x08);
    std::size_t chunkSize = Le32(file, directory + 0x10);
    std::size_t chunks = Le32(file, directory + 0x2C);
    // Chunk sizes under 0x20 and counts over 4096 are refused, so a damaged header cannot drive a
    // huge loop.
    if (chunkSize < 0x20 || chunks > 4096)
        return false;
    for (std::size_t i = 0; i < chunks; ++i) {
        // Chunks follow the directory header back to back, each chunkSize bytes long.
        std::size_t chunk = directory + headerLength + i * chunkSize;
        if (chunk + chunkSize > file.size())
            return false;
        // Only listing chunks name entries; any other chunk is passed over.
        if (std::string(&file[chunk], &file[chunk] + 4) != "PMGL")
            continue;
        // The word at offset 4 is the length of the area at the chunk's end that holds no entries,
        // so entries run from 0x14 up to end.
        std::size_t end = chunk + chunkSize - Le32(file, chunk + 4);
        std::size_t at = chunk + 0x14;
        while (at < end) {
            std::uint64_t length = 0, section = 0, offset = 0, size = 0;
            // Each entry is a name length, the name, then section, offset and size; only the name
            // is kept, but all three numbers must still parse to reach the next entry.
            if (!ReadEncInt(file, at, end, length) || at + length > end)
                return false;
            names.insert(std::string(&file[at], &file[at] + length));
            at += length;
            if (!ReadEncInt(file, at, end, section) || !ReadEncInt(file, at, end, offset) ||
                !ReadEncInt(file, at, end, size))
                return false;
        }
    }
    return true;
}

TEST(HelpFile, HoldsEveryTopicWithContentsAndIndex)
{
    // TW_HELP_FILE is the path of the built help file, given to the test as a macro.
    std::ifstream in(TW_HELP_FILE, std::ios::binary);
    ASSERT_TRUE(in) << TW_HELP_FILE;
    Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    ASSERT_TRUE(ReadDirectory(file, names));
    // Besides a page per topic, the file must hold the contents (.hhc), the index (.hhk) and the
    // internal #SYSTEM and #TOPICS entries.
    const char* expected[] = {"/intro.htm",        "/localization.htm", "/extract_file.htm", "/extract_folder.htm",
                              "/explorer.htm",     "/export.htm",       "/tools.htm",        "/skins.htm",
                              "/options.htm",      "/cli.htm",          "/find.htm",         "/Tarnwick.hhc",     "/Tarnwick.hhk",
                              "/#SYSTEM",          "/#TOPICS"};
    for (const char* name : expected)
        EXPECT_EQ(names.count(name), 1u) << name;
}

}  // namespace
