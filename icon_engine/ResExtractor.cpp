/*
 * Wraps one resource module for one resource type: the path constructor loads a module and owns
 * it, while the other borrows a module without freeing it. EnumerateNames passes each name to the
 * callback, and Read fetches bytes; both do nothing when no module is loaded.
 */
#include "icon_engine/ResExtractor.h"

namespace tw {

CResExtractorWithEnum::CResExtractorWithEnum(const TStdStr& path, std::uint16_t resourceType, Callback callback,
                                             const IResourceLoader* loader)
    : resourceType_(resourceType), callback_(std::move(callback))
{
    const IResourceLoader& source = loader ? *loader : DefaultResourceLoader();
    owned_ = source.LoadAsData(path, &loadStatus_);
    module_ = owned_.get();
}

CResExtractorWithEnum::CResExtractorWithEnum(const IResourceModule& module, std::uint16_t resourceType)
    : module_(&module), resourceType_(resourceType)
{
}

void CResExtractorWithEnum::EnumerateNames()
{
    if (!module_ || !callback_)
        return;
    // A nonzero callback result continues the module's enumeration; zero stops it.
    module_->EnumerateNames(resourceType_, [this](const CResourceName& name) { return callback_(name, this) != 0; });
}

ResourceStatus CResExtractorWithEnum::Read(const CResourceName& name, std::vector<std::uint8_t>& bytes) const
{
    // Cleared first so a caller sees no stale bytes when no module is loaded.
    bytes.clear();
    if (!module_)
        return ResourceStatus::kNotFound;
    return module_->Read(resourceType_, name, bytes);
}

}  // namespace tw
