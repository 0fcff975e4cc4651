#include "shell/crash/CrashReport_win.h"

#include "shell/crash/CrashFrame_win.h"
#include "shell/crash/CrashReportModules_win.h"
#include "shell/crash/CrashReportOutput_win.h"
#include "shell/crash/OperatingSystemName.h"

namespace tw {
namespace {

const char kReportName[] = "ERRORLOG.TXT";
const char kViewerName[] = "Faultpost.exe";
const int kPathSize = 520;
const DWORD kCodeBytes = 16;
const DWORD kStackReach = 0x3000;

// Cleared by the first report: a second fault while it is written, or one on another
// thread, writes nothing. Unguarded on purpose: a lock could be held by the faulting code.
volatile BYTE g_armed = 1;

// Outside the stack, which may be nearly used up when the report is written.
CCrashReportOutput g_output;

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

void FindProgram(ProgramPaths& program)
{
    char path[kPathSize];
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

// Beside the program; where that folder cannot be written (a normal user and Program
// Files), in the user's temporary folder, so the report is not lost.
HANDLE OpenReport(const ProgramPaths& program, char* reportPath, bool& besideProgram)
{
    besideProgram = true;
    wsprintfA(reportPath, "%s%s", program.folder, kReportName);
    HANDLE file = program.folder[0] ? CreateReport(reportPath) : INVALID_HANDLE_VALUE;
    if (file != INVALID_HANDLE_VALUE)
        return file;
    besideProgram = false;
    char temp[kPathSize];
    DWORD length = GetTempPathA(kPathSize - sizeof(kReportName), temp);
    if (length == 0 || length >= kPathSize - sizeof(kReportName))
        return INVALID_HANDLE_VALUE;
    wsprintfA(reportPath, "%s%s", temp, kReportName);
    return CreateReport(reportPath);
}

void FaultingModule(const CONTEXT& context, char* name, int size)
{
    lstrcpynA(name, "Unknown", size);
    MEMORY_BASIC_INFORMATION region = {};
    if (!VirtualQuery(reinterpret_cast<const void*>(context.Eip), &region, sizeof(region)) || !region.AllocationBase)
        return;
    char path[kPathSize];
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

    char user[198];
    DWORD userSize = sizeof(user);
    if (!GetUserNameA(user, &userSize))
        lstrcpynA(user, "Unknown", sizeof(user));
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

DWORD StackBase()
{
    DWORD base;
    __asm__("movl %%fs:0x04, %0" : "=r"(base));
    return base;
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
    DWORD base = StackBase();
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
    char module[kPathSize];
    FaultingModule(context, module, sizeof(module));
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
    out.Print("\r\n===== [end of %s] =====\r\n", kReportName);
}

// "<program folder>\Faultpost.exe" "<program file>", and the report's path when it lies
// elsewhere than beside the program. The viewer's path is quoted and named on its own, so a
// folder with blanks (Program Files) can never start C:\Program.exe in its place.
bool StartViewer(const ProgramPaths& program, const char* reportPath, bool besideProgram)
{
    char viewer[kPathSize + sizeof(kViewerName)];
    wsprintfA(viewer, "%s%s", program.folder, kViewerName);
    char commandLine[3 * kPathSize + 16];
    if (besideProgram)
        wsprintfA(commandLine, "\"%s\" \"%s\"", viewer, program.fileName);
    else
        wsprintfA(commandLine, "\"%s\" \"%s\" \"%s\"", viewer, program.fileName, reportPath);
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

    ProgramPaths program;
    FindProgram(program);
    char reportPath[kPathSize];
    bool besideProgram = true;
    HANDLE file = OpenReport(program, reportPath, besideProgram);
    if (file == INVALID_HANDLE_VALUE) {
        OutputDebugStringA("Error creating exception report\r\n");
        return EXCEPTION_CONTINUE_SEARCH;
    }
    g_output.Open(file);
    WriteReport(g_output, *info, location, program);
    g_output.Flush();
    CloseHandle(file);

    if (IsDebuggerPresent())
        return EXCEPTION_CONTINUE_SEARCH;
    return StartViewer(program, reportPath, besideProgram) ? EXCEPTION_EXECUTE_HANDLER : EXCEPTION_CONTINUE_SEARCH;
}

void InstallCrashReport() { SetCrashFilter(&WriteCrashReport); }

}  // namespace tw
