/*
 * Lists every module mapped into the process for the crash report. WriteModuleList steps through
 * the 32-bit address space with VirtualQuery and passes the base of each new committed allocation
 * to DescribeModule. DescribeModule keeps only allocations that have a module file name and
 * readable PE headers. For each of those it prints the path, the header fields, the file size and
 * time, and the version texts that CModuleVersion::Read extracts. The module path, version query
 * and version record are single globals reused for each module, so these calls must not overlap or
 * nest.
 */
#include "shell/crash/CrashReportModules_win.h"

#include "shell/crash/CrashFrame_win.h"

namespace tw {
namespace {

// Distance skipped (0x10000, 64 KB) when VirtualQuery fails at an address.
const DWORD kQueryStep = 0x10000;
const int kPathSize = 520;

// Off the stack, like every larger buffer of the report: the report may be written on the
// last pages of a stack that a runaway recursion used up.
char g_modulePath[kPathSize];
char g_versionQuery[96];
CModuleVersion g_version;

// Splits a fixed-info version pair into four parts, high word first: 0x00050002 and 0x00010003
// give 5, 2, 1, 3.
void SplitVersion(DWORD mostSignificant, DWORD leastSignificant, WORD (&parts)[4])
{
    parts[0] = HIWORD(mostSignificant);
    parts[1] = LOWORD(mostSignificant);
    parts[2] = HIWORD(leastSignificant);
    parts[3] = LOWORD(leastSignificant);
}

void ReadVersionText(const void* block, WORD language, WORD codePage, const char* name, char* field)
{
    // Language and code page become eight hex digits: 0x0409 and 0x04B0 give
    // \StringFileInfo\040904b0\CompanyName. A missing or empty value leaves field as it was, and
    // lstrcpynA cuts longer texts to kFieldSize - 1 characters.
    wsprintfA(g_versionQuery, "\\StringFileInfo\\%04x%04x\\%s", language, codePage, name);
    char* text = nullptr;
    UINT length = 0;
    if (VerQueryValueA(block, g_versionQuery, reinterpret_cast<void**>(&text), &length) && text && length > 0)
        lstrcpynA(field, text, CModuleVersion::kFieldSize);
}

// What the module's headers tell; read with guarded copies, as a damaged module or one
// unloaded meanwhile may fault.
struct ModuleHeaders {
    DWORD imageBase;
    DWORD imageSize;
    DWORD checksum;
    DWORD timeStamp;
};

bool ReadHeaders(const BYTE* base, ModuleHeaders& headers)
{
    IMAGE_DOS_HEADER dos;
    // e_lfanew is the offset of the NT headers from base; a zero or negative offset rejects the
    // allocation.
    if (!CopyGuarded(&dos, base, sizeof(dos)) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew <= 0)
        return false;
    IMAGE_NT_HEADERS32 nt;
    // The headers are read in their 32-bit form, and only the signature is checked before the
    // optional-header fields are taken.
    if (!CopyGuarded(&nt, base + dos.e_lfanew, sizeof(nt)) || nt.Signature != IMAGE_NT_SIGNATURE)
        return false;
    headers = {nt.OptionalHeader.ImageBase, nt.OptionalHeader.SizeOfImage, nt.OptionalHeader.CheckSum,
               nt.FileHeader.TimeDateStamp};
    return true;
}

void WriteFileFacts(CCrashReportOutput& out, const char* path)
{
    DWORD size = 0;
    char time[64] = "";
    // Sharing read and write lets the open succeed while other handles hold the file. If the open
    // fails, the line still prints, with size 0 and an empty time.
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        // Only the low 32 bits of the size are kept.
        size = GetFileSize(file, nullptr);
        FILETIME written = {};
        if (GetFileTime(file, nullptr, nullptr, &written))
            FormatReportTime(written, time, sizeof(time));
        CloseHandle(file);
    }
    out.Print("File Size:  %-10d  File Time:  %s\r\n", static_cast<int>(size), time);
}

bool DescribeModule(CCrashReportOutput& out, const BYTE* base, int number)
{
    char* path = g_modulePath;
    // The name lookup doubles as the module test: an allocation that is not a loaded module fails
    // here, before anything is printed.
    if (GetModuleFileNameA(reinterpret_cast<HMODULE>(const_cast<BYTE*>(base)), path, kPathSize) == 0)
        return false;
    // Terminated by hand, since a truncated name may come back without a terminator.
    path[kPathSize - 1] = '\0';
    ModuleHeaders headers;
    if (!ReadHeaders(base, headers))
        return false;
    out.Print("Module %d\r\n", number);
    out.Print("%s\r\n", path);
    out.Print("Image Base: 0x%08x  Image Size: 0x%08x\r\n", headers.imageBase, headers.imageSize);
    out.Print("Checksum:   0x%08x  Time Stamp: 0x%08x\r\n", headers.checksum, headers.timeStamp);
    WriteFileFacts(out, path);
    CModuleVersion& version = g_version;
    version.Read(path);
    out.Print("Version Information:\r\n");
    // %.197s caps each text in the line, whatever its 520-byte field holds.
    out.Print("   Company:    %.197s\r\n", version.company);
    out.Print("   Product:    %.197s\r\n", version.product);
    out.Print("   FileDesc:   %.197s\r\n", version.description);
    const WORD* f = version.fileVersion;
    const WORD* p = version.productVersion;
    out.Print("   FileVer:    %d.%d.%d.%d\r\n", f[0], f[1], f[2], f[3]);
    out.Print("   ProdVer:    %d.%d.%d.%d\r\n", p[0], p[1], p[2], p[3]);
    out.Print("\r\n");
    return true;
}

}  // namespace

void CModuleVersion::Read(const char* path)
{
    // Cleared first, so every early return leaves empty texts and zero versions.
    company[0] = product[0] = description[0] = '\0';
    for (int i = 0; i < 4; ++i)
        fileVersion[i] = productVersion[i] = 0;
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &handle);
    if (size == 0)
        return;
    // One byte more than reported, zero-filled, and freed before returning whatever the queries
    // found.
    void* block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size + 1);
    if (!block)
        return;
    if (GetFileVersionInfoA(path, 0, size, block)) {
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        // The root block holds the fixed-size info, which is used only when the returned length
        // covers the whole structure.
        if (VerQueryValueA(block, "\\", reinterpret_cast<void**>(&fixed), &length) && fixed &&
            length >= sizeof(VS_FIXEDFILEINFO)) {
            SplitVersion(fixed->dwFileVersionMS, fixed->dwFileVersionLS, fileVersion);
            SplitVersion(fixed->dwProductVersionMS, fixed->dwProductVersionLS, productVersion);
        }
        WORD* translation = nullptr;
        // Only the first language and code-page pair of the translation table is used for all
        // three texts.
        if (VerQueryValueA(block, "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) &&
            translation && length >= 2 * sizeof(WORD)) {
            ReadVersionText(block, translation[0], translation[1], "CompanyName", company);
            ReadVersionText(block, translation[0], translation[1], "FileDescription", description);
            ReadVersionText(block, translation[0], translation[1], "ProductName", product);
        }
    }
    HeapFree(GetProcessHeap(), 0, block);
}

void WriteModuleList(CCrashReportOutput& out)
{
    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    // One past the last 32-bit address; the walk ends once address reaches it.
    const unsigned long long kEnd = 0x100000000ULL;
    // Falls back to 4 KB when no page size is reported, so the rounding below never divides by
    // zero.
    const DWORD page = system.dwPageSize ? system.dwPageSize : 0x1000;
    unsigned long long address = 0;
    DWORD lastBase = 0;
    int number = 0;
    while (address < kEnd) {
        MEMORY_BASIC_INFORMATION region = {};
        const void* at = reinterpret_cast<const void*>(static_cast<DWORD>(address));
        if (VirtualQuery(at, &region, sizeof(region)) == 0 || region.RegionSize == 0) {
            address += kQueryStep;
            continue;
        }
        DWORD base = reinterpret_cast<DWORD>(region.AllocationBase);
        // Regions come in rising order, so a base above the last one seen marks a new allocation,
        // and each allocation is tried once. number grows only when DescribeModule printed the
        // module, so the list runs 1, 2, 3 with no gaps.
        if (region.State == MEM_COMMIT && base > lastBase) {
            lastBase = base;
            if (DescribeModule(out, static_cast<const BYTE*>(region.AllocationBase), number + 1))
                ++number;
        }
        // Summed in 64 bits, so a region ending at the top gives 0x100000000 and ends the loop
        // instead of wrapping to 0. With 4 KB pages, a next of 0x12345 rounds up to 0x13000.
        unsigned long long next = reinterpret_cast<DWORD>(region.BaseAddress) + 0ULL + region.RegionSize;
        // Whole pages on, never backwards.
        address = next > address ? (next + page - 1) / page * page : address + page;
    }
}

}  // namespace tw
