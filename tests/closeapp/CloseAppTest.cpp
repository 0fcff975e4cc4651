// CloseTarnwick.dll as a setup program uses it: its export table, and CloseApp against no
// program, a decoy window of the same class, and a running Tarnwick.exe.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/startup/FakeWindow.h"
#include "shell/ProductIdentity.h"
#include "tests/support/WinProcess.h"

using twtest::FakeWindow;

namespace {

using CloseAppFn = void(__cdecl*)(HWND, int, char*, void**);

struct ExportEntry {
    std::string name;
    DWORD ordinal;
};

// Names and ordinals of a loaded module's export directory, plus the number of functions
// it exports in all (named or not).
std::vector<ExportEntry> ReadExports(HMODULE module, DWORD& functionCount)
{
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::vector<ExportEntry> entries;
    functionCount = 0;
    if (dir.VirtualAddress == 0 || dir.Size == 0)
        return entries;
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    functionCount = exports->NumberOfFunctions;
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    const auto* ordinals = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        entries.push_back({reinterpret_cast<const char*>(base + names[i]), exports->Base + ordinals[i]});
    return entries;
}

// Calls fn with four zero arguments pushed on the stack and returns how many bytes of them
// the callee removed itself: 0 for cdecl, where the caller cleans up.
unsigned BytesPoppedByCallee(void* fn)
{
    unsigned before = 0, after = 0;
    __asm__ volatile(
        "movl %%esp, %0\n\t"
        "pushl $0\n\tpushl $0\n\tpushl $0\n\tpushl $0\n\t"
        "call *%2\n\t"
        "movl %%esp, %1\n\t"
        "movl %0, %%esp\n\t"
        : "=&S"(before), "=&D"(after)
        : "b"(fn)
        : "eax", "ecx", "edx", "memory", "cc");
    return after - (before - 16);
}

class CloseTarnwickDll : public ::testing::Test {
protected:
    void SetUp() override
    {
        module_ = LoadLibraryA((twtest::BinDir() + "CloseTarnwick.dll").c_str());
        ASSERT_NE(module_, nullptr);
        closeApp_ = reinterpret_cast<CloseAppFn>(GetProcAddress(module_, "CloseApp"));
        ASSERT_NE(closeApp_, nullptr);
    }
    void TearDown() override
    {
        if (module_)
            FreeLibrary(module_);
    }

    // Calls CloseApp the way an installer does; returns how long it took.
    DWORD TimedCloseApp()
    {
        char variables[1024] = {};
        void* stackTop = nullptr;
        DWORD start = GetTickCount();
        closeApp_(nullptr, 1024, variables, &stackTop);
        return GetTickCount() - start;
    }

    HMODULE module_ = nullptr;
    CloseAppFn closeApp_ = nullptr;
};

}  // namespace

TEST_F(CloseTarnwickDll, ExportsOnlyCloseAppByNameAtOrdinal1)
{
    DWORD functionCount = 0;
    std::vector<ExportEntry> exports = ReadExports(module_, functionCount);
    EXPECT_EQ(functionCount, 1u);
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_EQ(exports[0].name, "CloseApp");
    EXPECT_EQ(exports[0].ordinal, 1u);
    EXPECT_EQ(reinterpret_cast<FARPROC>(closeApp_), GetProcAddress(module_, MAKEINTRESOURCEA(1)));
}

TEST_F(CloseTarnwickDll, CallerRemovesTheFourArguments)
{
    EXPECT_EQ(BytesPoppedByCallee(reinterpret_cast<void*>(closeApp_)), 0u);
}

TEST_F(CloseTarnwickDll, ReturnsAtOnceWhenNoInstanceRuns)
{
    EXPECT_LT(TimedCloseApp(), 1000u);
}

TEST_F(CloseTarnwickDll, LeavesADecoyOfTheSameClassAlone)
{
    FakeWindow decoy(FakeWindow::Role::Decoy);
    EXPECT_LT(TimedCloseApp(), 1000u);
    EXPECT_TRUE(decoy.Alive());
    EXPECT_EQ(decoy.CloseRequests(), 0);
}

TEST_F(CloseTarnwickDll, ClosesTheRunningProgramAndWaitsForItsExitWork)
{
    // The settings written at exit must be there afterwards, so start from none.
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Vexmoor\\Tarnwick");

    twtest::ChildProcess app;
    ASSERT_TRUE(app.Start("Tarnwick.exe"));
    HWND frame = twtest::WaitForWindow(tw::product::kMainWindowClass, app.Id(), 20000);
    ASSERT_NE(frame, nullptr);
    // A program still busy with its first paint would not answer the finder in time and would
    // be taken for hung: ask only once it waits for input.
    ::WaitForInputIdle(app.Handle(), 20000);
    FakeWindow decoy(FakeWindow::Role::Decoy);

    // Notes when the program's window goes away, independently of CloseApp's own polling.
    std::atomic<DWORD> goneAt{0};
    std::atomic<bool> watching{true};
    std::thread watcher([&] {
        while (watching && IsWindow(frame))
            Sleep(10);
        if (!IsWindow(frame))
            goneAt = GetTickCount();
    });
    DWORD elapsed = TimedCloseApp();
    DWORD returnedAt = GetTickCount();
    watching = false;
    watcher.join();

    ASSERT_FALSE(IsWindow(frame));
    ASSERT_NE(goneAt.load(), 0u);
    DWORD afterGone = returnedAt - goneAt;
    EXPECT_GE(afterGone, 4050u);
    EXPECT_LE(afterGone, 4100u + 500u + 400u);  // one polling period late at most, plus slack
    EXPECT_GE(elapsed, afterGone);
    EXPECT_EQ(app.Wait(5000), 1u);

    EXPECT_TRUE(decoy.Alive());
    EXPECT_EQ(decoy.CloseRequests(), 0);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Vexmoor\\Tarnwick\\Settings", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    DWORD value = 0, size = sizeof(value), type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "BaseViewFlags", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 0x1000u);
    char startPath[MAX_PATH] = {};
    size = sizeof(startPath);
    EXPECT_EQ(RegQueryValueExA(key, "StartPath", nullptr, &type, reinterpret_cast<BYTE*>(startPath), &size),
              ERROR_SUCCESS);
    // The explorer pane stores the folder it shows, as the shell spells it.
    EXPECT_STRCASEEQ(startPath, "c:\\");
    RegCloseKey(key);
}
