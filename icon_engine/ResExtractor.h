// One module opened for reading resources of one type, optionally enumerating their names.
#pragma once

#include "icon_engine/ResourceModule.h"

#include <functional>
#include <memory>

namespace tw {

class CResExtractorWithEnum {
public:
    // Nonzero continues the enumeration, zero stops it.
    using Callback = std::function<int(const CResourceName& name, CResExtractorWithEnum* extractor)>;

    // Loads path as a data module and owns it; loader nullptr means DefaultResourceLoader().
    CResExtractorWithEnum(const TStdStr& path, std::uint16_t resourceType, Callback callback = {},
                          const IResourceLoader* loader = nullptr);
    // Wraps a module another extractor owns; never frees it.
    CResExtractorWithEnum(const IResourceModule& module, std::uint16_t resourceType);

    CResExtractorWithEnum(const CResExtractorWithEnum&) = delete;
    CResExtractorWithEnum& operator=(const CResExtractorWithEnum&) = delete;

    bool IsLoaded() const { return module_ != nullptr; }
    ReadStatus LoadStatus() const { return loadStatus_; }
    const IResourceModule* Module() const { return module_; }
    std::uint16_t ResourceType() const { return resourceType_; }

    void EnumerateNames();
    // The bytes of one resource of this extractor's type.
    ResourceStatus Read(const CResourceName& name, std::vector<std::uint8_t>& bytes) const;

private:
    std::unique_ptr<IResourceModule> owned_;
    const IResourceModule* module_ = nullptr;
    std::uint16_t resourceType_;
    Callback callback_;
    ReadStatus loadStatus_ = ReadStatus::kOk;
};

}  // namespace tw
