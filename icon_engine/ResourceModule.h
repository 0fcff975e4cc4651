// A module opened for reading its resources. Tarnwick.exe reads modules through the
// platform loader (ResourceModule_win.h); the native build, tests and tools use the
// file-based PE/COFF reader (PeResourceModule.h). Both deliver the same names and bytes.
#pragma once

#include "framework/core/StdStr.h"
#include "icon_engine/ByteSource.h"
#include "icon_engine/IconImage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tw {

constexpr std::uint16_t kRtCursor = 1;
constexpr std::uint16_t kRtIcon = 3;
constexpr std::uint16_t kRtGroupCursor = 12;
constexpr std::uint16_t kRtGroupIcon = 14;

// Icons and cursors are stored alike: a group directory naming image resources.
constexpr std::uint16_t GroupTypeOf(EGroupKind kind) { return kind == EGroupKind::kCursor ? kRtGroupCursor : kRtGroupIcon; }
constexpr std::uint16_t ImageTypeOf(EGroupKind kind) { return kind == EGroupKind::kCursor ? kRtCursor : kRtIcon; }

// A resource name: an integer id (0 … 0xFFFF) or a string, kept exactly as delivered.
class CResourceName {
public:
    CResourceName() = default;
    CResourceName(std::uint16_t id) : isId_(true), id_(id) {}  // NOLINT: ids convert like MAKEINTRESOURCE
    explicit CResourceName(TStdStr name) : isId_(false), name_(std::move(name)) {}

    bool IsId() const { return isId_; }
    std::uint16_t Id() const { return id_; }
    const TStdStr& Name() const { return name_; }

    bool operator==(const CResourceName& o) const { return isId_ == o.isId_ && id_ == o.id_ && name_ == o.name_; }
    bool operator!=(const CResourceName& o) const { return !(*this == o); }

private:
    bool isId_ = true;
    std::uint16_t id_ = 0;
    TStdStr name_;
};

enum class ResourceStatus {
    kFound,     // bytes hold the resource (possibly 0 bytes)
    kNotFound,  // no such resource, or its data does not lie inside the file
    kIoError,
};

class IResourceModule {
public:
    virtual ~IResourceModule() = default;  // frees the module

    // Hands every name of the type to onName in directory order (string names first, then
    // integer ids ascending) until onName returns false.
    virtual void EnumerateNames(std::uint16_t type, const std::function<bool(const CResourceName&)>& onName) const = 0;

    // Find, lock and size in one: copies the bytes of one resource into bytes.
    virtual ResourceStatus Read(std::uint16_t type, const CResourceName& name,
                                std::vector<std::uint8_t>& bytes) const = 0;

    // The same bytes, shared with every other read of the same data for as long as the module
    // is open: a group that names one image many times holds it once. The default copies.
    virtual ResourceStatus ReadShared(std::uint16_t type, const CResourceName& name, CImageBytes& bytes) const;
};

class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;
    // Opens path as a data module without running anything; null with status kBadFormat for
    // a file that is no 32-bit module (a 16-bit library, an icon file), kIoError when unreadable.
    virtual std::unique_ptr<IResourceModule> LoadAsData(const TStdStr& path, ReadStatus* status = nullptr) const = 0;
};

// The loader CFileIconInfo uses when none is passed. Starts as the file-based reader;
// Tarnwick.exe installs the platform loader at start-up. nullptr restores the file reader.
// The caller keeps an installed loader alive while it is installed.
void SetDefaultResourceLoader(const IResourceLoader* loader);
const IResourceLoader& DefaultResourceLoader();

}  // namespace tw
