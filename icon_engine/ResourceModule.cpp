#include "icon_engine/ResourceModule.h"

#include "icon_engine/PeResourceModule.h"

#include <atomic>

namespace tw {
namespace {
std::atomic<const IResourceLoader*> g_defaultLoader{nullptr};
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
