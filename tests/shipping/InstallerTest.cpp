// The installer and the portable zip as users get them: the silent install closes a
// running Tarnwick through CloseTarnwick::CloseApp, installs release files that start, and
// the silent uninstall takes away what it made but the user's settings.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/ProductIdentity.h"
#include "tests/shell/crash/CrashSandbox.h"
#include "tests/support/WinProcess.h"

namespace {

using twtest::ChildProcess;

const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarnwick";
const char kSettings[] = "software\\Vexmoor\\Tarnwick\\Settings";
const char* const kReleaseFiles[] = {"Tarnwick.exe", "CloseTarnwick.dll", "Faultpost.exe", "tarnwick-cli.exe",
                                     "Tarnwick.chm"};

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

DWORD FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0;
}

bool MachineKeyExists(const char* key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

std::string FileVersion(const std::string& path)
{
    DWORD handle = 0;
    std::vector<char> block(GetFileVersionInfoSizeA(path.c_str(), &handle));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (block.empty() || !GetFileVersionInfoA(path.c_str(), 0, block.size(), block.data()) ||
        !VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length))
        return {};
    return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionMS)) +
           "." + std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionLS));
}

TEST(Installer, ClosesTheRunningProgramInstallsAndUninstallsCleanly)
{
    twtest::CrashSandbox sandbox;
    const std::string target = sandbox.Folder() + "Tarnwick";
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kSettings, "Placement");

    // A running Tarnwick is asked to close, and saves its settings on the way out.
    ChildProcess running;
    ASSERT_TRUE(running.Start("Tarnwick.exe"));
    ASSERT_NE(twtest::WaitForWindow(tw::product::kMainWindowClass, running.Id(), 20000), nullptr);
    // Busy with its first paint, it would not answer CloseApp's finder in time.
    ::WaitForInputIdle(running.Handle(), 20000);
    ChildProcess setup;
    ASSERT_TRUE(setup.Start("Tarnwick-1.9-setup.exe", "/S /D=" + target));
    EXPECT_EQ(setup.Wait(120000), 0u);
    EXPECT_EQ(running.Wait(1000), 1u);
    std::vector<BYTE> placement;
    EXPECT_TRUE(twtest::ReadUserValue(kSettings, "Placement", placement));

    for (const char* name : kReleaseFiles)
        EXPECT_TRUE(Exists(target + "\\" + name)) << name;
    // Release binaries: without debug information, with their version.
    EXPECT_LT(FileSize(target + "\\Tarnwick.exe"), FileSize(twtest::BinDir() + "Tarnwick.exe") / 2);
    EXPECT_EQ(FileVersion(target + "\\Tarnwick.exe"), "1.9.0.100");
    EXPECT_TRUE(MachineKeyExists(kUninstallKey));

    // The installed program starts.
    ChildProcess installed;
    ASSERT_TRUE(installed.StartProgram(target + "\\Tarnwick.exe"));
    HWND frame = twtest::WaitForWindow(tw::product::kMainWindowClass, installed.Id(), 20000);
    ASSERT_NE(frame, nullptr);
    PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(installed.Wait(20000), 1u);

    // What the program writes into its folder: the log (the run above), a tools list the
    // user edited with the temporary file of a save cut short, a crash report.
    CreateDirectoryA((target + "\\config").c_str(), nullptr);
    const char* const programFiles[] = {"config\\ExtTools.ini", "config\\tw1A2B.tmp", "ERRORLOG.TXT", "R3OZev.htm"};
    for (const char* name : programFiles)
        std::ofstream(target + "\\" + name) << "[Notepad]\n";

    // The uninstaller, run in place (_?=) so that it can be waited for.
    ChildProcess uninstall;
    ASSERT_TRUE(uninstall.StartProgram(target + "\\uninstall.exe", "/S _?=" + target));
    EXPECT_EQ(uninstall.Wait(120000), 0u);
    for (const char* name : kReleaseFiles)
        EXPECT_FALSE(Exists(target + "\\" + name)) << name;
    for (const char* name : programFiles)
        EXPECT_FALSE(Exists(target + "\\" + name)) << name;
    EXPECT_FALSE(Exists(target + "\\config"));
    EXPECT_FALSE(MachineKeyExists(kUninstallKey));
    EXPECT_TRUE(twtest::ReadUserValue(kSettings, "Placement", placement));
}

TEST(PortableZip, HoldsTheReleaseFilesInOneFolder)
{
    std::ifstream in(twtest::BinDir() + "Tarnwick-1.9.zip", std::ios::binary);
    ASSERT_TRUE(in);
    std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(zip.compare(0, 4, "PK\x03\x04"), 0);
    for (const char* name : kReleaseFiles)
        EXPECT_NE(zip.find(std::string("Tarnwick/") + name), std::string::npos) << name;
}

}  // namespace
