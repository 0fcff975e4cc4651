#include "icon_engine/win/ResourceModule_win.h"

#include "framework/win/Handles.h"
#include "icon_engine/PeResourceModule.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <map>

namespace tw {
namespace {

// True when every byte of the block is committed, readable memory: a damaged module can
// name a size that runs past its own mapping.
bool IsReadable(const void* data, std::size_t size)
{
    // A size from the file can run past the top of the address space: compare without a sum.
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    if (size > UINTPTR_MAX - start)
        return false;
    const auto* p = static_cast<const std::uint8_t*>(data);
    const std::uint8_t* end = p + size;
    while (p < end) {
        MEMORY_BASIC_INFORMATION info;
        if (::VirtualQuery(p, &info, sizeof info) == 0 || info.State != MEM_COMMIT ||
            (info.Protect & (PAGE_NOACCESS | PAGE_GUARD)) != 0)
            return false;
        const auto* regionEnd = static_cast<const std::uint8_t*>(info.BaseAddress) + info.RegionSize;
        if (regionEnd <= p)
            return false;
        p = regionEnd;
    }
    return true;
}

LPCSTR AsResourceName(const CResourceName& name)
{
    return name.IsId() ? MAKEINTRESOURCEA(name.Id()) : name.Name().c_str();
}

// Resources named by a string are read from the file, as the native build reads them: the
// platform looks names up in capitals, so a group named in small letters ("plain") finds
// another group or none, and a name with characters outside the code page cannot be asked
// for at all. Ids, by far the common case, stay with the platform.
class CWin32ResourceModule : public IResourceModule {
public:
    CWin32ResourceModule(HMODULE module, TStdStr path) : module_(module), path_(std::move(path)) {}

    void EnumerateNames(std::uint16_t type, const std::function<bool(const CResourceName&)>& onName) const override
    {
        // The platform lists string names first: when there are any, the file lists them,
        // then the platform the ids.
        SEnumeration walk{&onName, true, true, false};
        ::EnumResourceNamesA(module_.Get(), MAKEINTRESOURCEA(type), &OnName, reinterpret_cast<LONG_PTR>(&walk));
        const IResourceModule* file = walk.sawName ? FileModule() : nullptr;
        bool stopped = false;
        if (file) {
            file->EnumerateNames(type, [&](const CResourceName& name) {
                if (name.IsId())
                    return false;
                stopped = !onName(name);
                return !stopped;
            });
        }
        if (stopped)
            return;
        walk = SEnumeration{&onName, false, !file, false};
        ::EnumResourceNamesA(module_.Get(), MAKEINTRESOURCEA(type), &OnName, reinterpret_cast<LONG_PTR>(&walk));
    }

    ResourceStatus Read(std::uint16_t type, const CResourceName& name, std::vector<std::uint8_t>& bytes) const override
    {
        if (!name.IsId()) {
            if (const IResourceModule* file = FileModule())
                return file->Read(type, name, bytes);
        }
        bytes.clear();
        HRSRC found = ::FindResourceA(module_.Get(), AsResourceName(name), MAKEINTRESOURCEA(type));
        if (!found)
            return ResourceStatus::kNotFound;
        HGLOBAL loaded = ::LoadResource(module_.Get(), found);
        if (!loaded)
            return ResourceStatus::kNotFound;
        const void* data = ::LockResource(loaded);
        const DWORD size = ::SizeofResource(module_.Get(), found);
        if (size == 0)
            return ResourceStatus::kFound;
        if (!data || !IsReadable(data, size))
            return ResourceStatus::kNotFound;
        const auto* first = static_cast<const std::uint8_t*>(data);
        bytes.assign(first, first + size);
        return ResourceStatus::kFound;
    }

    ResourceStatus ReadShared(std::uint16_t type, const CResourceName& name, CImageBytes& bytes) const override
    {
        if (!name.IsId()) {
            if (const IResourceModule* file = FileModule())
                return file->ReadShared(type, name, bytes);
        }
        // Many directory entries can name one resource: its bytes are copied once.
        bytes.reset();
        HRSRC found = ::FindResourceA(module_.Get(), AsResourceName(name), MAKEINTRESOURCEA(type));
        HGLOBAL loaded = found ? ::LoadResource(module_.Get(), found) : nullptr;
        if (!loaded)
            return ResourceStatus::kNotFound;
        const void* data = ::LockResource(loaded);
        const DWORD size = ::SizeofResource(module_.Get(), found);
        auto& known = shared_[{data, size}];
        bytes = known.lock();
        if (bytes)
            return ResourceStatus::kFound;
        std::vector<std::uint8_t> block;
        const ResourceStatus status = Read(type, name, block);
        if (status != ResourceStatus::kFound)
            return status;
        bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(block));
        known = bytes;
        return ResourceStatus::kFound;
    }

private:
    struct SEnumeration {
        const std::function<bool(const CResourceName&)>* onName;
        bool probe;    // only looks whether the first entry is a string name
        bool names;    // string names are handed on too, not only ids
        bool sawName;  // the first entry is a string name
    };

    // Nothing may unwind through the platform's enumeration: a failure stops it instead.
    static BOOL CALLBACK OnName(HMODULE, LPCSTR, LPSTR name, LONG_PTR param)
    {
        auto& walk = *reinterpret_cast<SEnumeration*>(param);
        try {
            if (walk.probe) {
                walk.sawName = !IS_INTRESOURCE(name);
                return FALSE;
            }
            if (!IS_INTRESOURCE(name) && !walk.names)
                return TRUE;  // ids follow the names
            const bool more = IS_INTRESOURCE(name)
                                  ? (*walk.onName)(CResourceName(static_cast<std::uint16_t>(reinterpret_cast<ULONG_PTR>(name))))
                                  : (*walk.onName)(CResourceName(TStdStr(name)));
            return more ? TRUE : FALSE;
        } catch (...) {
            return FALSE;
        }
    }

    // The file reader over the same file, opened the first time a string name is met.
    const IResourceModule* FileModule() const
    {
        if (!fileTried_) {
            fileTried_ = true;
            file_ = FileResourceLoader().LoadAsData(path_);
        }
        return file_.get();
    }

    CModule module_;
    TStdStr path_;
    mutable bool fileTried_ = false;
    mutable std::unique_ptr<IResourceModule> file_;
    // Resources copied and still held by some group.
    mutable std::map<std::pair<const void*, DWORD>, std::weak_ptr<const std::vector<std::uint8_t>>> shared_;
};

class CWin32ResourceLoader : public IResourceLoader {
public:
    std::unique_ptr<IResourceModule> LoadAsData(const TStdStr& path, ReadStatus* status) const override
    {
        // No "insert a disk" box may reach the user while files are probed.
        const UINT previous = ::SetErrorMode(SEM_NOOPENFILEERRORBOX);
        HMODULE module = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        const DWORD error = module ? 0 : ::GetLastError();
        ::SetErrorMode(previous);
        if (status) {
            const bool unreadable = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                                    error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
            *status = module ? ReadStatus::kOk : unreadable ? ReadStatus::kIoError : ReadStatus::kBadFormat;
        }
        if (!module)
            return nullptr;
        return std::make_unique<CWin32ResourceModule>(module, path);
    }
};

}  // namespace

const IResourceLoader& Win32ResourceLoader()
{
    static const CWin32ResourceLoader loader;
    return loader;
}

}  // namespace tw
