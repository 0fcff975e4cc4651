// The folder walk: order (files first, last-found subfolder next), hidden entries, the stop
// flag and the per-entry hook, over a lister made of a table; then the platform's own
// lister on a real tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <vector>

#include "extraction/FolderWalk.h"

#ifdef _WIN32
#include <direct.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>

namespace tw {
namespace {

// Folder path -> its entries in listing order; "name/" is a folder, "~name" is hidden,
// "@name/" a link to a folder, "!name" an entry that cannot be read.
using FakeTree = std::map<TStdStr, std::vector<TStdStr>>;

class CTableLister : public IFolderLister {
public:
    explicit CTableLister(FakeTree tree) : tree_(std::move(tree)) {}

    void List(const TStdStr& folder, const std::function<bool(const SFolderEntry&)>& onEntry) const override
    {
        listed.push_back(folder);
        auto found = tree_.find(folder);
        if (found == tree_.end())
            return;
        for (TStdStr item : found->second) {
            SFolderEntry entry;
            entry.hidden = item[0] == '~';
            entry.isLink = item[0] == '@';
            if (item[0] == '!')
                entry.skipReason = "unreadable";
            if (entry.hidden || entry.isLink || !entry.skipReason.empty())
                item.erase(0, 1);
            entry.isFolder = item.back() == '/';
            if (entry.isFolder)
                item.pop_back();
            entry.name = item;
            if (!onEntry(entry))
                return;
        }
    }
    TStdStr AsFolderPath(const TStdStr& folder) const override
    {
        return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
    }
    char Separator() const override { return '/'; }

    mutable std::vector<TStdStr> listed;

private:
    FakeTree tree_;
};

const FakeTree kTree = {
    {"r/", {"a.dll", "first/", "b.exe", "second/", "~hidden/", "third/", "~secret.ico"}},
    {"r/first/", {"f1.ico"}},
    {"r/second/", {"deep/", "s1.icl"}},
    {"r/second/deep/", {"d1.dll"}},
    {"r/third/", {}},
    {"r/hidden/", {"never.ico"}},
};

std::vector<TStdStr> Walk(const IFolderLister& lister, const TStdStr& start)
{
    std::vector<TStdStr> files;
    CFolderWalk walk(lister);
    EXPECT_TRUE(walk.Run(start, [&](const TStdStr& path) { files.push_back(path); }));
    return files;
}

TEST(FolderWalk, FilesFirstThenSubfoldersFoundLastFirstDepthFirst)
{
    CTableLister lister(kTree);
    const std::vector<TStdStr> expected = {"r/a.dll", "r/b.exe", "r/second/s1.icl", "r/second/deep/d1.dll",
                                           "r/first/f1.ico"};
    EXPECT_EQ(Walk(lister, "r"), expected);
    // Hidden folders are never listed; the start folder gets its separator once.
    const std::vector<TStdStr> folders = {"r/", "r/third/", "r/second/", "r/second/deep/", "r/first/"};
    EXPECT_EQ(lister.listed, folders);
    CTableLister again(kTree);
    EXPECT_EQ(Walk(again, "r/"), expected);
}

TEST(FolderWalk, LinksToFoldersAreNeverEntered)
{
    CTableLister lister({{"r/", {"@up/", "a.dll", "sub/"}}, {"r/up/", {"never.dll"}}, {"r/sub/", {"s.ico"}}});
    const std::vector<TStdStr> expected = {"r/a.dll", "r/sub/s.ico"};
    EXPECT_EQ(Walk(lister, "r"), expected);
    const std::vector<TStdStr> folders = {"r/", "r/sub/"};
    EXPECT_EQ(lister.listed, folders);
}

TEST(FolderWalk, EntriesThatCannotBeReadAreReportedNotOffered)
{
    CTableLister lister({{"r/", {"a.dll", "!deep/", "!b?.ico", "~!hidden.ico"}}, {"r/deep/", {"never.dll"}}});
    std::vector<TStdStr> files, skipped;
    CFolderWalk walk(lister);
    EXPECT_TRUE(walk.Run(
        "r", [&](const TStdStr& path) { files.push_back(path); }, {},
        [&](const TStdStr& path, const TStdStr& reason) { skipped.push_back(path + ": " + reason); }));
    EXPECT_EQ(files, std::vector<TStdStr>{"r/a.dll"});
    EXPECT_EQ(skipped, (std::vector<TStdStr>{"r/deep: unreadable", "r/b?.ico: unreadable"}));
    EXPECT_EQ(lister.listed, std::vector<TStdStr>{"r/"});
}

TEST(FolderWalk, MissingFolderYieldsNothing)
{
    CTableLister lister(kTree);
    EXPECT_TRUE(Walk(lister, "nowhere").empty());
}

TEST(FolderWalk, StopFromTheEntryHookEndsBeforeTheNextEntry)
{
    // The hook runs after every non-hidden entry (files and folders alike).
    struct Case {
        int stopAfterEntries;
        std::vector<TStdStr> files;
    };
    const Case cases[] = {
        {1, {"r/a.dll"}},
        {3, {"r/a.dll", "r/b.exe"}},
        {6, {"r/a.dll", "r/b.exe"}},  // r/ shows 5 entries, r/third/ none, the 6th is second/deep/
        {7, {"r/a.dll", "r/b.exe", "r/second/s1.icl"}},
    };
    for (const Case& c : cases) {
        CTableLister lister(kTree);
        CFolderWalk walk(lister);
        std::vector<TStdStr> files;
        int entries = 0;
        const bool finished = walk.Run(
            "r", [&](const TStdStr& path) { files.push_back(path); },
            [&] {
                if (++entries == c.stopAfterEntries)
                    walk.RequestStop();
            });
        EXPECT_FALSE(finished) << c.stopAfterEntries;
        EXPECT_EQ(entries, c.stopAfterEntries);
        EXPECT_EQ(files, c.files) << c.stopAfterEntries;
    }
}

// --- the platform's lister on a real folder tree ---

void MakeDir(const TStdStr& path)
{
#ifdef _WIN32
    _mkdir(path.c_str());
#else
    mkdir(path.c_str(), 0777);
#endif
}

void MakeFile(const TStdStr& path)
{
    std::ofstream(path.c_str()) << "x";
}

// A name that is hidden on this platform: a leading dot on POSIX, the attribute on Windows.
TStdStr MakeHidden(const TStdStr& folder, const TStdStr& name, bool isFolder)
{
#ifdef _WIN32
    const TStdStr path = folder + name;
    isFolder ? MakeDir(path) : MakeFile(path);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | (isFolder ? FILE_ATTRIBUTE_DIRECTORY : 0));
    return path;
#else
    const TStdStr path = folder + "." + name;
    isFolder ? MakeDir(path) : MakeFile(path);
    return path;
#endif
}

TEST(FolderWalk, PlatformListerSkipsHiddenEntriesAndOffersEveryOtherFile)
{
    const auto lister = CreatePlatformFolderLister();
    const char sep = lister->Separator();
    const TStdStr root = testing::TempDir() + "tw_walk_" + std::to_string(std::time(nullptr)) + sep;
    MakeDir(root);
    MakeDir(root + "sub");
    MakeFile(root + "top.txt");
    MakeFile(root + "sub" + sep + "inner.dll");
    const TStdStr hiddenFolder = MakeHidden(root, "hid", true);
    MakeFile(hiddenFolder + sep + "inside.ico");
    MakeHidden(root, "quiet.ico", false);

    std::vector<TStdStr> files = Walk(*lister, root);
    const std::vector<TStdStr> expected = {root + "top.txt", root + "sub" + sep + "inner.dll"};
    EXPECT_EQ(files, expected);
}

#ifdef _WIN32
bool Exists(const TStdStr& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Wine reports CreateSymbolicLinkA as done without making the link; there the Unix "ln" that
// Wine can start makes it between the two paths' Unix names.
bool MakeLinkThroughUnix(const TStdStr& target, const TStdStr& path)
{
    using UnixName = char*(CDECL*)(const WCHAR*);
    const auto toUnix = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return false;
    auto unixName = [&](const TStdStr& name) {
        std::wstring wide(name.begin(), name.end());
        char* found = toUnix(wide.c_str());
        TStdStr result = found ? found : "";
        ::HeapFree(::GetProcessHeap(), 0, found);
        return result;
    };
    TStdStr command = "/bin/ln -s \"" + unixName(target) + "\" \"" + unixName(path) + "\"";
    STARTUPINFOA startup = {sizeof(startup)};
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA("Z:\\bin\\ln", &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return false;
    ::WaitForSingleObject(process.hProcess, 10000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // Wine may report a Unix program as ended before it has done its work.
    for (int wait = 0; wait < 100 && !Exists(path); ++wait)
        ::Sleep(50);
    return Exists(path);
}
#endif

// A link at path to target (a folder or a file); false where the platform refuses.
bool MakeLink(const TStdStr& target, const TStdStr& path, bool isFolder)
{
#ifdef _WIN32
    ::CreateSymbolicLinkA(path.c_str(), target.c_str(), isFolder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
    return Exists(path) || MakeLinkThroughUnix(target, path);
#else
    (void)isFolder;
    return symlink(target.c_str(), path.c_str()) == 0;
#endif
}

TEST(FolderWalk, PlatformListerNeverEntersALinkLoopButTriesFilesReachedThroughLinks)
{
    const auto lister = CreatePlatformFolderLister();
    const char sep = lister->Separator();
    const TStdStr root = testing::TempDir() + "tw_links_" + std::to_string(std::time(nullptr)) + sep;
    MakeDir(root);
    MakeDir(root + "sub");
    MakeFile(root + "sub" + sep + "inner.dll");
    if (!MakeLink(root, root + "sub" + sep + "up", true) ||
        !MakeLink(root + "sub" + sep + "inner.dll", root + "alias.dll", false))
        GTEST_SKIP() << "links cannot be made here";

    std::vector<TStdStr> files = Walk(*lister, root);
    const std::vector<TStdStr> expected = {root + "alias.dll", root + "sub" + sep + "inner.dll"};
    EXPECT_EQ(files, expected);
}

}  // namespace
}  // namespace tw
