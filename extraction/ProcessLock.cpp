/*
 * Hands out the one recursive mutex, built once on first use.
 */
#include "extraction/ProcessLock.h"

namespace tw {

std::recursive_mutex& ProcessLock()
{
    static std::recursive_mutex lock;
    return lock;
}

}  // namespace tw
