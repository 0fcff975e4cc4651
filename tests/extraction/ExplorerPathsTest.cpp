// The explorer pane's path rules: the files it lists, the folder it remembers, and where it
// opens when that folder is gone.
#include <gtest/gtest.h>

#include <set>

#include "extraction/ExplorerPaths.h"

namespace tw {
namespace {

TEST(ExplorerPaths, ListsOnlyFilesTheEngineReads)
{
    // Extensions match in any letter case, a full path is judged by its last part, and the ".mun"
    // name counts as well.
    for (const char* name : {"a.DLL", "b.exe", "c.Cpl", "d.drv", "e.ocx", "f.scr", "g.icl", "h.ico", "imageres.dll.mun",
                             "C:\\Windows\\SystemResources\\shell32.dll.MUN"})
        EXPECT_TRUE(IsExtractableFileName(name)) << name;
    // A name with no dot, an extra suffix, an empty name, a trailing dot, or an extension that
    // sits on a folder part is refused.
    for (const char* name : {"b.txt", "dll", "a.dll.bak", "", "x.", "folder.dll\\readme"})
        EXPECT_FALSE(IsExtractableFileName(name)) << name;
}

TEST(ExplorerPaths, StartFolderIsTheDriveAndDirectoryPart)
{
    // With no final separator, the last part is dropped even though it names a folder.
    EXPECT_EQ(StartFolderOf("D:\\Tools\\Icons"), "D:\\Tools\\");
    EXPECT_EQ(StartFolderOf("D:\\Tools\\a.dll"), "D:\\Tools\\");
    EXPECT_EQ(StartFolderOf("D:\\"), "D:\\");
    // A name without a drive gives empty text.
    EXPECT_EQ(StartFolderOf("Control Panel"), "");
}

TEST(ExplorerPaths, AGoneFolderFallsBackToItsNearestParentOnTheSameDrive)
{
    const std::set<TStdStr> existing = {"D:\\", "D:\\Tools\\", "E:\\Deep\\"};
    const auto exists = [&](const TStdStr& path) { return existing.count(path) > 0; };
    EXPECT_EQ(NearestExistingFolder("D:\\Tools\\", exists), "D:\\Tools\\");
    // Two missing levels are climbed until "D:\Tools\" is found.
    EXPECT_EQ(NearestExistingFolder("D:\\Tools\\Gone\\Deeper\\", exists), "D:\\Tools\\");
    EXPECT_EQ(NearestExistingFolder("D:\\Gone", exists), "D:\\");
    // Nothing exists on F:, and no other drive is tried, so the result is empty.
    EXPECT_EQ(NearestExistingFolder("F:\\Gone\\", exists), "");
    EXPECT_EQ(NearestExistingFolder("", exists), "");
}

}  // namespace
}  // namespace tw
