#include "icon_engine/PeResourceModule.h"

#include "icon_engine/ByteReader.h"
#include "icon_engine/Platform.h"
#include "icon_engine/ReadBudget.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <unordered_map>

namespace tw {
namespace {

constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::uint64_t kDirectoryBytes = 16;  // IMAGE_RESOURCE_DIRECTORY
constexpr std::uint64_t kEntryBytes = 8;       // IMAGE_RESOURCE_DIRECTORY_ENTRY
constexpr std::uint64_t kDataEntryBytes = 16;  // IMAGE_RESOURCE_DATA_ENTRY
constexpr std::uint64_t kSectionBytes = 40;

struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
};

struct DirEntry {
    std::uint32_t name;    // high bit: offset of a string name
    std::uint32_t target;  // high bit: offset of a subdirectory
};

using SharedName = std::shared_ptr<const TStdStr>;

// The names of one resource type, read once per opened module: a group looks up each of its
// images by id, and a damaged directory can hold a hundred thousand entries, all naming the
// same string or the same data.
struct TypeIndex {
    std::uint32_t directory = 0;  // 0 when the type is absent
    std::vector<DirEntry> entries;
    std::vector<SharedName> names;  // per entry: the string name, if it has a readable one
    std::unordered_map<std::uint16_t, std::size_t> firstById;
    std::unordered_map<TStdStr, std::size_t> firstByName;
    // Per entry looked up: kFound with the data's place in the file, or kNotFound.
    std::unordered_map<std::size_t, std::pair<ResourceStatus, std::pair<std::uint64_t, std::uint64_t>>> located;
};

class CPeResourceModule : public IResourceModule {
public:
    CPeResourceModule(std::unique_ptr<IByteSource> owned, const IByteSource& source)
        : owned_(std::move(owned)), source_(source)
    {
    }

    ReadStatus Open();

    void EnumerateNames(std::uint16_t type, const std::function<bool(const CResourceName&)>& onName) const override;
    ResourceStatus Read(std::uint16_t type, const CResourceName& name, std::vector<std::uint8_t>& bytes) const override;
    ResourceStatus ReadShared(std::uint16_t type, const CResourceName& name, CImageBytes& bytes) const override;

private:
    // The entry of index that name denotes, or none.
    std::optional<std::size_t> FindEntry(const TypeIndex& index, const CResourceName& name) const;
    // Where the data of an entry lies in the file.
    ResourceStatus Locate(const TypeIndex& index, const DirEntry& found, std::uint64_t& offset,
                          std::uint64_t& size) const;
    ResourceStatus ReadRange(std::uint64_t offset, std::uint64_t size, CImageBytes& bytes) const;
    // File offset of a resource-relative offset, or none when it leaves the resource section.
    bool ResourceOffset(std::uint32_t offset, std::uint64_t count, std::uint64_t& fileOffset) const;
    // File offset of count bytes at an RVA, all inside one section's raw data.
    bool RvaToOffset(std::uint32_t rva, std::uint64_t count, std::uint64_t& fileOffset) const;
    // The entries of the directory at a resource-relative offset (capped by the bytes there).
    bool ReadDirectory(std::uint32_t offset, std::vector<DirEntry>& entries) const;
    bool ReadName(std::uint32_t offset, TStdStr& name) const;
    TypeIndex& IndexOf(std::uint16_t type) const;

    std::unique_ptr<IByteSource> owned_;
    const IByteSource& source_;
    std::vector<Section> sections_;
    bool hasResources_ = false;
    std::uint64_t rootFileOffset_ = 0;
    std::uint64_t resourceBytes_ = 0;  // from the root to the end of its section's raw data
    mutable std::map<std::uint16_t, TypeIndex> types_;
    // Data read and still held by some group; freed with the last group that names it.
    mutable std::map<std::pair<std::uint64_t, std::uint64_t>, std::weak_ptr<const std::vector<std::uint8_t>>>
        bytesByRange_;
};

ReadStatus CPeResourceModule::Open()
{
    std::vector<std::uint8_t> bytes;
    ReadStatus status = source_.ReadBlock(0, 0x40, bytes);
    if (status != ReadStatus::kOk)
        return status;
    CByteReader dos(bytes);
    if (dos.U16At(0) != 0x5A4D)
        return ReadStatus::kBadFormat;
    const std::uint64_t peOffset = dos.U32At(0x3C);

    // The "PE\0\0" signature and the COFF file header; the optional header follows.
    constexpr std::uint64_t kHeadBytes = 4 + 20;
    if ((status = source_.ReadBlock(peOffset, kHeadBytes, bytes)) != ReadStatus::kOk)
        return status;
    CByteReader pe(bytes);
    if (pe.U32At(0) != 0x00004550)
        return ReadStatus::kBadFormat;
    const std::uint32_t sectionCount = pe.U16At(6);
    const std::uint32_t optionalSize = pe.U16At(20);
    const std::uint64_t optionalOffset = peOffset + kHeadBytes;

    if ((status = source_.ReadBlock(optionalOffset, optionalSize, bytes)) != ReadStatus::kOk)
        return status;
    CByteReader opt(bytes);
    const std::uint16_t magic = opt.U16At(0);
    std::uint64_t countAt = 0;
    if (magic == 0x10B)
        countAt = 92;
    else if (magic == 0x20B)
        countAt = 108;
    else
        return ReadStatus::kBadFormat;
    const std::uint32_t directoryCount = opt.U32At(countAt);
    if (opt.Failed())
        return ReadStatus::kBadFormat;
    std::uint32_t resourceRva = 0;
    if (directoryCount > 2 && opt.Has(countAt + 4 + 2 * 8, 8))
        resourceRva = opt.U32At(countAt + 4 + 2 * 8);

    if (!source_.Has(optionalOffset + optionalSize, std::uint64_t{sectionCount} * kSectionBytes))
        return ReadStatus::kBadFormat;
    if ((status = source_.ReadBlock(optionalOffset + optionalSize, sectionCount * kSectionBytes, bytes)) !=
        ReadStatus::kOk)
        return status;
    CByteReader table(bytes);
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
        const std::uint64_t at = i * kSectionBytes;
        sections_.push_back({table.U32At(at + 12), table.U32At(at + 16), table.U32At(at + 20)});
    }

    // A module without resources still loads; it simply has no groups.
    if (resourceRva == 0)
        return ReadStatus::kOk;
    for (const Section& s : sections_) {
        if (resourceRva >= s.virtualAddress && resourceRva - s.virtualAddress < s.rawSize) {
            const std::uint64_t start = std::uint64_t{s.rawOffset} + (resourceRva - s.virtualAddress);
            const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{s.rawOffset} + s.rawSize, source_.Size());
            if (start < end) {
                hasResources_ = true;
                rootFileOffset_ = start;
                resourceBytes_ = end - start;
            }
            break;
        }
    }
    return ReadStatus::kOk;
}

bool CPeResourceModule::ResourceOffset(std::uint32_t offset, std::uint64_t count, std::uint64_t& fileOffset) const
{
    if (offset > resourceBytes_ || count > resourceBytes_ - offset)
        return false;
    fileOffset = rootFileOffset_ + offset;
    return true;
}

bool CPeResourceModule::RvaToOffset(std::uint32_t rva, std::uint64_t count, std::uint64_t& fileOffset) const
{
    for (const Section& s : sections_) {
        if (rva < s.virtualAddress)
            continue;
        const std::uint64_t delta = rva - s.virtualAddress;
        if (delta < s.rawSize || (delta == s.rawSize && count == 0)) {
            if (count > s.rawSize - delta)
                return false;
            fileOffset = s.rawOffset + delta;
            return source_.Has(fileOffset, count);
        }
    }
    return false;
}

bool CPeResourceModule::ReadDirectory(std::uint32_t offset, std::vector<DirEntry>& entries) const
{
    entries.clear();
    std::uint64_t at = 0;
    std::vector<std::uint8_t> bytes;
    if (!ResourceOffset(offset, kDirectoryBytes, at) || source_.ReadBlock(at, kDirectoryBytes, bytes) != ReadStatus::kOk)
        return false;
    CByteReader head(bytes);
    std::uint64_t count = std::uint64_t{head.U16At(12)} + head.U16At(14);
    // Never more entries than the rest of the section can hold.
    count = std::min<std::uint64_t>(count, (resourceBytes_ - offset - kDirectoryBytes) / kEntryBytes);
    if (source_.ReadBlock(at + kDirectoryBytes, count * kEntryBytes, bytes) != ReadStatus::kOk)
        return false;
    CByteReader list(bytes);
    for (std::uint64_t i = 0; i < count; ++i)
        entries.push_back({list.U32At(i * kEntryBytes), list.U32At(i * kEntryBytes + 4)});
    return true;
}

bool CPeResourceModule::ReadName(std::uint32_t offset, TStdStr& name) const
{
    std::uint64_t at = 0;
    std::vector<std::uint8_t> bytes;
    if (!ResourceOffset(offset, 2, at) || source_.ReadBlock(at, 2, bytes) != ReadStatus::kOk)
        return false;
    const std::uint32_t length = CByteReader(bytes).U16At(0);
    if (!ResourceOffset(offset, 2 + 2 * std::uint64_t{length}, at) ||
        source_.ReadBlock(at + 2, 2 * std::uint64_t{length}, bytes) != ReadStatus::kOk)
        return false;
    std::u16string text(length, u'\0');
    CByteReader chars(bytes);
    for (std::uint32_t i = 0; i < length; ++i)
        text[i] = static_cast<char16_t>(chars.U16At(2 * i));
    name = NarrowFromUtf16(text);
    return true;
}

TypeIndex& CPeResourceModule::IndexOf(std::uint16_t type) const
{
    const auto known = types_.find(type);
    if (known != types_.end())
        return known->second;
    TypeIndex& index = types_[type];
    std::vector<DirEntry> types;
    if (!hasResources_ || !ReadDirectory(0, types))
        return index;
    const auto entry = std::find_if(types.begin(), types.end(), [type](const DirEntry& e) {
        return !(e.name & kHighBit) && (e.name & 0xFFFF) == type && (e.target & kHighBit);
    });
    // A type that leads back to the root is a loop, not a directory.
    if (entry == types.end() || (entry->target & ~kHighBit) == 0 ||
        !ReadDirectory(entry->target & ~kHighBit, index.entries))
        return index;
    index.directory = entry->target & ~kHighBit;
    index.names.resize(index.entries.size());
    // Each distinct name is decoded once, and only up to the text one file may list.
    std::unordered_map<std::uint32_t, SharedName> byOffset;
    std::uint64_t decoded = 0;
    for (std::size_t i = 0; i < index.entries.size(); ++i) {
        const DirEntry& e = index.entries[i];
        if (!(e.name & kHighBit)) {
            index.firstById.emplace(static_cast<std::uint16_t>(e.name & 0xFFFF), i);
            continue;
        }
        SharedName& name = byOffset[e.name & ~kHighBit];
        TStdStr text;
        if (!name && decoded < kMaxNameBytesPerFile && ReadName(e.name & ~kHighBit, text)) {
            decoded += text.size();
            name = std::make_shared<const TStdStr>(std::move(text));
        }
        index.names[i] = name;
        if (name)
            index.firstByName.emplace(*name, i);
    }
    return index;
}

void CPeResourceModule::EnumerateNames(std::uint16_t type,
                                       const std::function<bool(const CResourceName&)>& onName) const
{
    const TypeIndex& index = IndexOf(type);
    // The platform lists string names before ids whatever the directory says; so do we.
    for (const SharedName& text : index.names) {
        if (text && !onName(CResourceName(*text)))
            return;
    }
    for (const DirEntry& e : index.entries) {
        if (!(e.name & kHighBit) && !onName(CResourceName(static_cast<std::uint16_t>(e.name & 0xFFFF))))
            return;
    }
}

bool SameNameIgnoringCase(const TStdStr& a, const TStdStr& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

std::optional<std::size_t> CPeResourceModule::FindEntry(const TypeIndex& index, const CResourceName& name) const
{
    if (name.IsId()) {
        const auto it = index.firstById.find(name.Id());
        return it == index.firstById.end() ? std::nullopt : std::optional<std::size_t>(it->second);
    }
    const auto exact = index.firstByName.find(name.Name());
    if (exact != index.firstByName.end())
        return exact->second;
    // The platform compares names in capitals, so accept that too.
    for (std::size_t i = 0; i < index.entries.size(); ++i) {
        if (index.names[i] && SameNameIgnoringCase(*index.names[i], name.Name()))
            return i;
    }
    return std::nullopt;
}

ResourceStatus CPeResourceModule::Locate(const TypeIndex& index, const DirEntry& found, std::uint64_t& offset,
                                         std::uint64_t& size) const
{
    if (!(found.target & kHighBit))
        return ResourceStatus::kNotFound;
    // The walk has a fixed depth; a directory met twice on it is a loop.
    const std::uint32_t languageDir = found.target & ~kHighBit;
    std::vector<DirEntry> languages;
    if (languageDir == 0 || languageDir == index.directory || !ReadDirectory(languageDir, languages) ||
        languages.empty())
        return ResourceStatus::kNotFound;
    // Language neutral first, then the default and English variants, then whatever is first.
    const DirEntry* chosen = &languages.front();
    for (std::uint32_t preferred : {0x0000u, 0x0400u, 0x0800u, 0x0409u}) {
        auto it = std::find_if(languages.begin(), languages.end(),
                               [&](const DirEntry& e) { return !(e.name & kHighBit) && e.name == preferred; });
        if (it != languages.end()) {
            chosen = &*it;
            break;
        }
    }
    if (chosen->target & kHighBit)
        return ResourceStatus::kNotFound;  // a fourth level: not a resource

    std::uint64_t at = 0;
    std::vector<std::uint8_t> entry;
    if (!ResourceOffset(chosen->target, kDataEntryBytes, at) ||
        source_.ReadBlock(at, kDataEntryBytes, entry) != ReadStatus::kOk)
        return ResourceStatus::kNotFound;
    CByteReader data(entry);
    const std::uint32_t rva = data.U32At(0);
    size = data.U32At(4);
    return RvaToOffset(rva, size, offset) ? ResourceStatus::kFound : ResourceStatus::kNotFound;
}

ResourceStatus CPeResourceModule::ReadRange(std::uint64_t offset, std::uint64_t size, CImageBytes& bytes) const
{
    auto& known = bytesByRange_[{offset, size}];
    bytes = known.lock();
    if (bytes)
        return ResourceStatus::kFound;
    std::vector<std::uint8_t> block;
    switch (source_.ReadBlock(offset, size, block)) {
    case ReadStatus::kOk: break;
    case ReadStatus::kBadFormat: return ResourceStatus::kNotFound;
    default: return ResourceStatus::kIoError;
    }
    bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(block));
    known = bytes;
    return ResourceStatus::kFound;
}

ResourceStatus CPeResourceModule::ReadShared(std::uint16_t type, const CResourceName& name, CImageBytes& bytes) const
{
    bytes.reset();
    TypeIndex& index = IndexOf(type);
    const std::optional<std::size_t> found = FindEntry(index, name);
    if (!found)
        return ResourceStatus::kNotFound;
    auto it = index.located.find(*found);
    if (it == index.located.end()) {
        std::uint64_t offset = 0, size = 0;
        const ResourceStatus status = Locate(index, index.entries[*found], offset, size);
        it = index.located.emplace(*found, std::make_pair(status, std::make_pair(offset, size))).first;
    }
    if (it->second.first != ResourceStatus::kFound)
        return it->second.first;
    return ReadRange(it->second.second.first, it->second.second.second, bytes);
}

ResourceStatus CPeResourceModule::Read(std::uint16_t type, const CResourceName& name,
                                       std::vector<std::uint8_t>& bytes) const
{
    CImageBytes shared;
    const ResourceStatus status = ReadShared(type, name, shared);
    bytes = shared ? *shared : std::vector<std::uint8_t>();
    return status;
}

class CFileResourceLoader : public IResourceLoader {
public:
    std::unique_ptr<IResourceModule> LoadAsData(const TStdStr& path, ReadStatus* status) const override
    {
        auto file = std::make_unique<CFileByteSource>();
        if (!file->Open(path)) {
            if (status)
                *status = ReadStatus::kIoError;
            return nullptr;
        }
        const IByteSource& source = *file;
        auto module = std::make_unique<CPeResourceModule>(std::move(file), source);
        const ReadStatus result = module->Open();
        if (status)
            *status = result;
        if (result != ReadStatus::kOk)
            module.reset();
        return module;
    }
};

}  // namespace

std::unique_ptr<IResourceModule> OpenPeResources(const IByteSource& source, ReadStatus* status)
{
    auto module = std::make_unique<CPeResourceModule>(nullptr, source);
    const ReadStatus result = module->Open();
    if (status)
        *status = result;
    if (result != ReadStatus::kOk)
        module.reset();
    return module;
}

const IResourceLoader& FileResourceLoader()
{
    static const CFileResourceLoader loader;
    return loader;
}

}  // namespace tw
