// The defaults of the shared preferences, as a first start must see them.
#pragma once

#include <gtest/gtest.h>

#include "shell/settings/AppSettings.h"

namespace twtest {

inline void ExpectDefaults(const tw::AppSettings& settings)
{
    EXPECT_EQ(settings.baseViewFlags.value, 0x1000u);
    EXPECT_EQ(settings.lastOptionId.value, 0xFFFFFFFFu);
    EXPECT_EQ(settings.sysFlags, 0u);
    EXPECT_EQ(settings.folderPane, 240);
    EXPECT_EQ(settings.mainPane, 320);
    EXPECT_EQ(settings.startPath, "c:\\");
}

}  // namespace twtest
