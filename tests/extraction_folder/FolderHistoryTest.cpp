// The folder history: newest first, 20 entries, a folder started again in any letter case
// moves to the top, one REG_DWORD value of 1 per entry, and what ends the loading.
#include "tests/extraction_folder/FolderDialogHost.h"

#include <algorithm>

#include "resources/resource.h"

namespace foldertest {
namespace {

// The value names of the history key (the registry lists them sorted by name under Wine).
std::vector<std::string> StoredNames()
{
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kHistoryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return names;
    for (DWORD i = 0;; ++i) {
        char name[512] = {};
        DWORD size = sizeof(name);
        DWORD type = 0;
        DWORD data = 0;
        DWORD dataSize = sizeof(data);
        if (::RegEnumValueA(key, i, name, &size, nullptr, &type, reinterpret_cast<BYTE*>(&data), &dataSize) !=
            ERROR_SUCCESS)
            break;
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD)) << name;
        EXPECT_EQ(data, 1u) << name;
        names.push_back(name);
    }
    ::RegCloseKey(key);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Sorted(std::vector<std::string> list)
{
    std::sort(list.begin(), list.end());
    return list;
}

using FolderHistoryTest = FolderDialogTest;

TEST_F(FolderHistoryTest, TwentyNewestFirstAndAFolderAgainInOtherCaseMovesToTheTop)
{
    twtest::CTempDir dir;
    auto folder = [&](int i) { return dir.Path() + "\\none" + std::to_string(100 + i); };
    for (int i = 1; i <= 21; ++i) {
        TypeFolder(folder(i));
        Click(IDC_FOLDER_START);  // a missing folder: the scan ends at once
        Click(IDC_NEW_EXTRACT);
    }
    std::vector<std::string> list = HistoryList();
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list.front(), folder(21));
    EXPECT_EQ(list.back(), folder(2));  // the 1st was pushed out
    EXPECT_EQ(StoredNames(), Sorted(list));

    std::string shouted = folder(5);
    std::transform(shouted.begin(), shouted.end(), shouted.begin(), ::toupper);
    TypeFolder(shouted);
    Click(IDC_FOLDER_START);
    list = HistoryList();
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list.front(), shouted);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [&](const std::string& e) { return lstrcmpiA(e.c_str(), shouted.c_str()) == 0; }), 1);
    EXPECT_EQ(list.back(), folder(2));

    // A new dialog finds the same entries; the field itself starts empty.
    OpenDialog();
    EXPECT_EQ(Sorted(HistoryList()), Sorted(list));
    EXPECT_EQ(Text(IDC_FOLDER_COMBO), "");
    EXPECT_FALSE(Enabled(IDC_FOLDER_START));
    ::SendMessageA(::GetDlgItem(Dialog(), IDC_FOLDER_COMBO), CB_SETCURSEL, 0, 0);
    ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_FOLDER_COMBO, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(Dialog(), IDC_FOLDER_COMBO)));
    EXPECT_TRUE(Enabled(IDC_FOLDER_START));
}

TEST_F(FolderHistoryTest, AValueLongerThanFourBytesEndsTheLoading)
{
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kHistoryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD one = 1;
    const BYTE eight[8] = {1};
    // Enumerated by name under Wine: a, b, c, d.
    ::RegSetValueExA(key, "a", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
    ::RegSetValueExA(key, "b", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
    ::RegSetValueExA(key, "c", 0, REG_BINARY, eight, sizeof(eight));
    ::RegSetValueExA(key, "d", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
    ::RegCloseKey(key);
    OpenDialog();
    EXPECT_EQ(HistoryList(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace foldertest
