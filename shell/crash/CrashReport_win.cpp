#include "shell/crash/CrashReport_win.h"

#include "shell/crash/CrashFrame_win.h"
#include "shell/crash/CrashReportModules_win.h"
#include "shell/crash/CrashReportOutput_win.h"
#include "shell/crash/OperatingSystemName.h"

namespace tw {
namespace {

const char kReportName[] = "ERRORLOG.TXT";
// The report is written under this name beside its place and moved there when complete,
// so that a report that fails half-way never empties the one before it.
const char kNewReportName[] = "ERRORLOG.NEW";
const char kViewerName[] = "Faultpost.exe";
const int kPathSize = 520;
const DWORD kCodeBytes = 16;
const DWORD kStackReach = 0x3000;

// Cleared by the first report: a second fault while it is written, or one on another
// thread, writes nothing. Unguarded on purpose: a lock could be held by the faulting code.
volatile BYTE g_armed = 1;

// Outside the stack, which may be nearly used up when the report is written.
CCrashReportOutput g_output;

CrashLogHook g_logHook = nullptr;

struct ExceptionNameEntry {
    DWORD code;
    const char* name;
};

const ExceptionNameEntry kExceptionNames[] = {
    {0x40010005, "a Control-C"},
    {0x40010008, "a Control-Break"},
    {0x80000002, "a Datatype Misalignment"},
    {0x80000003, "a Breakpoint"},
    {0xC0000005, "an Access Violation"},
    {0xC0000006, "an In Page Error"},
    {0xC0000017, "a No Memory"},
    {0xC000001D, "an Illegal Instruction"},
    {0xC0000025, "a Noncontinuable Exception"},
    {0xC0000026, "an Invalid Disposition"},
    {0xC000008C, "a Array Bounds Exceeded"},
    {0xC000008D, "a Float Denormal Operand"},
    {0xC000008E, "a Float Divide by Zero"},
    {0xC000008F, "a Float Inexact Result"},
    {0xC0000090, "a Float Invalid Operation"},
    {0xC0000091, "a Float Overflow"},
    {0xC0000092, "a Float Stack Check"},
    {0xC0000093, "a Float Underflow"},
    {0xC0000094, "an Integer Divide by Zero"},
    {0xC0000095, "an Integer Overflow"},
    {0xC0000096, "a Privileged Instruction"},
    {0xC00000FD, "a Stack Overflow"},
    {0xC0000142, "a DLL Initialization Failed"},
    {0xE06D7363, "a Microsoft C++ Exception"},
};

// The part after the last backslash.
const char* FileNamePart(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c; ++c) {
        if (*c == '\\')
            name = c + 1;
    }
    return name;
}

// Folder (with its backslash) and file name of the running program.
struct ProgramPaths {
    char path[kPathSize] = "Unknown";
    char folder[kPathSize] = "";
    char name[kPathSize] = "Unknown";  // without extension
    const char* fileName = path;       // with extension
};

// Every buffer of the report, outside the stack like the output. Used once per process.
struct ReportBuffers {
    ProgramPaths program;
    char scratch[kPathSize];
    char temporaryFolder[kPathSize];
    char reportPath[kPathSize];
    char newReportPath[kPathSize];
    char module[kPathSize];
    char user[198];
    char logPath[kPathSize];
    char viewer[kPathSize + sizeof(kViewerName)];
    char commandLine[3 * kPathSize + 16];
    WCHAR wideViewer[kPathSize + sizeof(kViewerName)];
    WCHAR wideScratch[MAX_PATH + 1];
};
ReportBuffers g_buffers;

void FindProgram(ProgramPaths& program)
{
    char* path = g_buffers.scratch;
    DWORD length = GetModuleFileNameA(nullptr, path, kPathSize - 2);
    if (length == 0 || length >= kPathSize - 2)
        return;
    path[length] = '\0';
    lstrcpynA(program.path, path, kPathSize);
    program.fileName = FileNamePart(program.path);
    lstrcpynA(program.folder, program.path, static_cast<int>(program.fileName - program.path) + 1);
    lstrcpynA(program.name, program.fileName, kPathSize);
    char* dot = nullptr;
    for (char* c = program.name; *c; ++c) {
        if (*c == '.')
            dot = c;
    }
    if (dot)
        *dot = '\0';
}

HANDLE CreateReport(const char* path)
{
    return CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH,
                       nullptr);
}

void FaultingModule(const CONTEXT& context, char* name, int size)
{
    lstrcpynA(name, "Unknown", size);
    MEMORY_BASIC_INFORMATION region = {};
    if (!VirtualQuery(reinterpret_cast<const void*>(context.Eip), &region, sizeof(region)) || !region.AllocationBase)
        return;
    char* path = g_buffers.scratch;
    if (GetModuleFileNameA(static_cast<HMODULE>(region.AllocationBase), path, kPathSize) > 0) {
        path[kPathSize - 1] = '\0';
        lstrcpynA(name, FileNamePart(path), size);
    }
}

int Megabytes(SIZE_T bytes)
{
    return static_cast<int>((static_cast<unsigned long long>(bytes) + 0xFFFFF) >> 20);
}

void WriteSystemBlock(CCrashReportOutput& out, const ProgramPaths& program)
{
    FILETIME now = {};
    GetSystemTimeAsFileTime(&now);
    char time[64];
    FormatReportTime(now, time, sizeof(time));
    out.Print("Error occurred at %s.\r\n", time);

    char* user = g_buffers.user;
    DWORD userSize = sizeof(g_buffers.user);
    if (!GetUserNameA(user, &userSize))
        lstrcpynA(user, "Unknown", sizeof(g_buffers.user));
    out.Print("%s, run by %s.\r\n", program.path, user);

    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    GetVersionExA(&version);
    OsVersionNumbers numbers = {version.dwPlatformId, version.dwMajorVersion, version.dwMinorVersion,
                                version.dwBuildNumber};
    char versionText[48];
    wsprintfA(versionText, "%u.%u.%u", version.dwMajorVersion, version.dwMinorVersion,
              version.dwBuildNumber & 0xFFFF);
    out.Print("Operating system:  %s (%s).\r\n", OperatingSystemName(numbers), versionText);

    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    out.Print("%d processor(s), type %d.\r\n", system.dwNumberOfProcessors, system.dwProcessorType);

    MEMORYSTATUS memory = {};
    memory.dwLength = sizeof(memory);
    GlobalMemoryStatus(&memory);
    out.Print("%d%% memory in use.\r\n", memory.dwMemoryLoad);
    out.Print("%d MBytes physical memory.\r\n", Megabytes(memory.dwTotalPhys));
    out.Print("%d MBytes physical memory free.\r\n", Megabytes(memory.dwAvailPhys));
    out.Print("%d MBytes paging file.\r\n", Megabytes(memory.dwTotalPageFile));
    out.Print("%d MBytes paging file free.\r\n", Megabytes(memory.dwAvailPageFile));
    out.Print("%d MBytes user address space.\r\n", Megabytes(memory.dwTotalVirtual));
    out.Print("%d MBytes user address space free.\r\n", Megabytes(memory.dwAvailVirtual));
}

void WriteRegisters(CCrashReportOutput& out, const CONTEXT& c)
{
    out.Print("\r\n");
    out.Print("Context:\r\n");
    out.Print("EDI:    0x%08x  ESI: 0x%08x  EAX:   0x%08x\r\n", c.Edi, c.Esi, c.Eax);
    out.Print("EBX:    0x%08x  ECX: 0x%08x  EDX:   0x%08x\r\n", c.Ebx, c.Ecx, c.Edx);
    out.Print("EIP:    0x%08x  EBP: 0x%08x  SegCs: 0x%08x\r\n", c.Eip, c.Ebp, c.SegCs);
    out.Print("EFlags: 0x%08x  ESP: 0x%08x  SegSs: 0x%08x\r\n", c.EFlags, c.Esp, c.SegSs);
}

void WriteCodeBytes(CCrashReportOutput& out, const CONTEXT& c)
{
    out.Print("\r\nBytes at CS:EIP:\r\n");
    const BYTE* code = reinterpret_cast<const BYTE*>(c.Eip);
    for (DWORD i = 0; i < kCodeBytes; ++i) {
        BYTE value = 0;
        if (CopyGuarded(&value, code + i, 1))
            out.Print("%02x ", value);
        else
            out.Print("?? ");
    }
}

void WriteStackLine(CCrashReportOutput& out, DWORD address, const DWORD* words, DWORD count)
{
    out.Print("0x%08x: ", address);
    for (DWORD i = 0; i < 4; ++i)
        out.Print(i < count ? "%08x " : "         ", words[i]);
    char text[17];
    const BYTE* bytes = reinterpret_cast<const BYTE*>(words);
    DWORD length = count * 4;
    for (DWORD i = 0; i < length; ++i)
        text[i] = bytes[i] >= 0x20 && bytes[i] <= 0x7E ? static_cast<char>(bytes[i]) : '.';
    text[length] = '\0';
    out.Print("%s\r\n", text);
}

void WriteStack(CCrashReportOutput& out, const CONTEXT& c)
{
    out.Print("\r\n\r\nStack:\r\n");
    DWORD address = c.Esp;
    DWORD base = FaultingStackBase();
    DWORD end = address + kStackReach > address ? address + kStackReach : 0xFFFFFFFF;
    if (base < end)
        end = base;
    while (address < end && end - address >= 4) {
        DWORD count = (end - address) / 4;
        if (count > 4)
            count = 4;
        DWORD words[4] = {};
        if (!CopyGuarded(words, reinterpret_cast<const void*>(address), count * 4)) {
            out.Print("Exception encountered during stack dump.\r\n");
            return;
        }
        WriteStackLine(out, address, words, count);
        address += count * 4;
    }
    out.Print("\r\n");
}

void WriteReport(CCrashReportOutput& out, const EXCEPTION_POINTERS& info, const char* location,
                 const ProgramPaths& program)
{
    const EXCEPTION_RECORD& record = *info.ExceptionRecord;
    const CONTEXT& context = *info.ContextRecord;
    char* module = g_buffers.module;
    FaultingModule(context, module, sizeof(g_buffers.module));
    out.Print("%s caused %s (0x%08x) \r\nin module %s at %04x:%08x.\r\n\r\n", program.name,
              ExceptionName(record.ExceptionCode), record.ExceptionCode, module, context.SegCs, context.Eip);
    out.Print("Exception handler called in %s.\r\n", location ? location : "");
    WriteSystemBlock(out, program);
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record.NumberParameters >= 2) {
        out.Print("%s location %08x caused an access violation.\r\n",
                  record.ExceptionInformation[0] == 0 ? "Read from" : "Write to", record.ExceptionInformation[1]);
    }
    WriteRegisters(out, context);
    WriteCodeBytes(out, context);
    WriteStack(out, context);
    WriteModuleList(out);
    if (g_buffers.logPath[0])
        out.Print("Diagnostic log: %s\r\n", g_buffers.logPath);
    out.Print("\r\n===== [end of %s] =====\r\n", kReportName);
}

// Writes the whole report into folder (which ends with a backslash) under its temporary
// name and moves it into place; false, with nothing left behind, when any step failed.
bool WriteReportInto(const char* folder, const EXCEPTION_POINTERS& info, const char* location)
{
    int length = lstrlenA(folder);
    if (length == 0 || length + static_cast<int>(sizeof(kNewReportName)) > kPathSize)
        return false;
    wsprintfA(g_buffers.reportPath, "%s%s", folder, kReportName);
    wsprintfA(g_buffers.newReportPath, "%s%s", folder, kNewReportName);
    HANDLE file = CreateReport(g_buffers.newReportPath);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    g_output.Open(file);
    WriteReport(g_output, info, location, g_buffers.program);
    bool written = g_output.Flush();
    CloseHandle(file);
    if (written && MoveFileExA(g_buffers.newReportPath, g_buffers.reportPath,
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileA(g_buffers.newReportPath);
    return false;
}

// The log's last messages reach its file before the report is written, and the report
// names the file. A fault in the log's code leaves the report without that line.
void FlushLog()
{
    g_buffers.logPath[0] = '\0';
    if (!g_logHook)
        return;
    RunGuarded(
        [](void*) {
            g_logHook(g_buffers.logPath, sizeof(g_buffers.logPath));
            g_buffers.logPath[sizeof(g_buffers.logPath) - 1] = '\0';
        },
        nullptr);
}

bool LaunchViewer(const char* viewer, const char* programFile, const char* reportPath)
{
    char* commandLine = g_buffers.commandLine;
    if (reportPath)
        wsprintfA(commandLine, "\"%s\" \"%s\" \"%s\"", viewer, programFile, reportPath);
    else
        wsprintfA(commandLine, "\"%s\" \"%s\"", viewer, programFile);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(viewer, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool ToAnsi(const WCHAR* wide, char* text, int size)
{
    return WideCharToMultiByte(CP_ACP, 0, wide, -1, text, size, nullptr, nullptr) > 0;
}

// The short form of the viewer's long path, into g_buffers.viewer.
bool ShortViewerPath()
{
    DWORD length = GetShortPathNameW(g_buffers.wideViewer, g_buffers.wideScratch, MAX_PATH);
    return length > 0 && length < MAX_PATH && ToAnsi(g_buffers.wideScratch, g_buffers.viewer, sizeof(g_buffers.viewer));
}

// A copy of the viewer in the user's temporary folder, its path into g_buffers.viewer.
bool ViewerCopy()
{
    DWORD length = GetTempPathW(MAX_PATH, g_buffers.wideScratch);
    if (length == 0 || length + lstrlenA(kViewerName) >= MAX_PATH)
        return false;
    lstrcatW(g_buffers.wideScratch, L"Faultpost.exe");
    return CopyFileW(g_buffers.wideViewer, g_buffers.wideScratch, FALSE) &&
           ToAnsi(g_buffers.wideScratch, g_buffers.viewer, sizeof(g_buffers.viewer));
}

// "<program folder>\Faultpost.exe" "<program file>", and the report's path when it lies
// elsewhere than beside the program. The viewer's path is quoted and named on its own, so a
// folder with blanks (Program Files) can never start C:\Program.exe in its place.
bool StartViewer(const ProgramPaths& program, const char* reportPath, bool besideProgram)
{
    wsprintfA(g_buffers.viewer, "%s%s", program.folder, kViewerName);
    if (lstrlenA(g_buffers.viewer) < MAX_PATH)
        return LaunchViewer(g_buffers.viewer, program.fileName, besideProgram ? nullptr : reportPath);
    // A program deep in a folder tree: process creation takes no path that long. Its short
    // form does on Windows; where that is expanded again (Wine), a copy of the viewer in
    // the temporary folder is started, which has to be told where the report is.
    const int wideSize = static_cast<int>(sizeof(g_buffers.wideViewer) / sizeof(WCHAR));
    if (!MultiByteToWideChar(CP_ACP, 0, g_buffers.viewer, -1, g_buffers.wideViewer, wideSize))
        return false;
    if (ShortViewerPath() && LaunchViewer(g_buffers.viewer, program.fileName, besideProgram ? nullptr : reportPath))
        return true;
    return ViewerCopy() && LaunchViewer(g_buffers.viewer, program.fileName, reportPath);
}

}  // namespace

const char* ExceptionName(DWORD code)
{
    for (const ExceptionNameEntry& entry : kExceptionNames) {
        if (entry.code == code)
            return entry.name;
    }
    return "an Unknown exception type";
}

LONG WriteCrashReport(EXCEPTION_POINTERS* info, const char* location)
{
    if (!g_armed)
        return EXCEPTION_CONTINUE_SEARCH;
    g_armed = 0;
    if (!info || !info->ExceptionRecord || !info->ContextRecord)
        return EXCEPTION_CONTINUE_SEARCH;

    ProgramPaths& program = g_buffers.program;
    FindProgram(program);
    FlushLog();
    // Beside the program; where that folder cannot be written (a normal user and Program
    // Files), in the user's temporary folder, so the report is not lost.
    bool besideProgram = WriteReportInto(program.folder, *info, location);
    if (!besideProgram) {
        DWORD length = GetTempPathA(kPathSize, g_buffers.temporaryFolder);
        if (length == 0 || length >= kPathSize || !WriteReportInto(g_buffers.temporaryFolder, *info, location)) {
            OutputDebugStringA("Error creating exception report\r\n");
            return EXCEPTION_CONTINUE_SEARCH;
        }
    }

    if (IsDebuggerPresent())
        return EXCEPTION_CONTINUE_SEARCH;
    return StartViewer(program, g_buffers.reportPath, besideProgram) ? EXCEPTION_EXECUTE_HANDLER
                                                                     : EXCEPTION_CONTINUE_SEARCH;
}

bool StartCrashViewer(const char* programPath, const char* reportPath)
{
    ProgramPaths& program = g_buffers.program;
    lstrcpynA(program.path, programPath, kPathSize);
    program.fileName = FileNamePart(program.path);
    lstrcpynA(program.folder, program.path, static_cast<int>(program.fileName - program.path) + 1);
    return StartViewer(program, reportPath ? reportPath : "", reportPath == nullptr);
}

void SetCrashLogHook(CrashLogHook hook) { g_logHook = hook; }

void InstallCrashReport() { SetCrashFilter(&WriteCrashReport); }

}  // namespace tw
