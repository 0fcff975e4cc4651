#include "icon_engine/PeResourceModule.h"

namespace tw {

std::unique_ptr<IResourceModule> OpenPeResources(const IByteSource& source, ReadStatus* status)
{
    if (status)
        *status = ReadStatus::kBadFormat;
    return nullptr;
}

const IResourceLoader& FileResourceLoader()
{
    struct CLoader : IResourceLoader {
        std::unique_ptr<IResourceModule> LoadAsData(const TStdStr&, ReadStatus* status) const override
        {
            if (status)
                *status = ReadStatus::kBadFormat;
            return nullptr;
        }
    };
    static const CLoader loader;
    return loader;
}

}  // namespace tw
