/*
 * Returns one loader object, created on first call and kept for the program's life, whose
 * LoadAsData opens nothing and reports kBadFormat.
 */
#include "icon_engine/ResourceModule_win.h"

#include <windows.h>

namespace tw {

const IResourceLoader& Win32ResourceLoader()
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
