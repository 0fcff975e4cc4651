/*
 * Holds the process-wide default resource loader in an atomic pointer and gives modules a
 * shared-bytes read built on their plain Read.
 */
#include "icon_engine/ResourceModule.h"

#include "icon_engine/PeResourceModule.h"

#include <atomic>

namespace tw {
namespace {
std::atomic<const IResourceLoader*> g_defaultLoader{nullptr};
}

ResourceStatus IResourceModule::ReadShared(std::uint16_t type, const CResourceName& name, CImageBytes& bytes) const
{
    std::vector<std::uint8_t> block;
    const ResourceStatus status = Read(type, name, block);
    // Only a found resource is wrapped; any other status leaves bytes null, and a found empty
    // resource still gives a non-null empty vector.
    bytes = status == ResourceStatus::kFound ? std::make_shared<const std::vector<std::uint8_t>>(std::move(block))
                                             : nullptr;
    return status;
}

void SetDefaultResourceLoader(const IResourceLoader* loader)
{
    g_defaultLoader.store(loader);
}

const IResourceLoader& DefaultResourceLoader()
{
    const IResourceLoader* loader = g_defaultLoader.load();
    return loader ? *loader : FileResourceLoader();
}

}  // namespace tw
