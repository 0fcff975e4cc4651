/*
 * Builds the translated messages of the exception family and maps Windows error codes to file
 * causes. A file or archive exception picks its English format from a table by cause, translates
 * it and puts the file name in place of "%s". ThrowOsError turns a nonzero Windows error into a
 * cause through the sorted lookup table and throws a file exception carrying both codes and the
 * name.
 */
#include "shell/ZI3RException.h"

#include "framework/core/Translation.h"

#include <algorithm>
#include <iterator>

namespace tw {
namespace {
// Entry i is the text for ZI3RFileException cause i, so the order must follow that enum;
// kArchiveMessages below does the same for ZI3RArchiveException.
const char* const kFileMessages[] = {
    "No error occurred.",
    "An unknown error occurred while accessing %s.",
    "%s was not found.",
    "%s contains an invalid path.",
    "%s could not be opened because there are too many open files.",
    "Access to %s was denied.",
    "An invalid file handle was associated with %s.",
    "%s could not be removed because it is the current directory.",
    "%s could not be created because the directory is full.",
    "Seek failed on %s",
    "A hardware I/O error was reported while accessing %s.",
    "A sharing violation occurred while accessing %s.",
    "A locking violation occurred while accessing %s.",
    "Disk full while accessing %s.",
    "An attempt was made to access %s past its end.",
    "Invalid Parameter.",
};

const char* const kArchiveMessages[] = {
    "No error occurred.",
    "An unknown error occurred while accessing %s.",
    "An attempt was made to write to the reading %s.",
    "An attempt was made to access %s past its end.",
    "An attempt was made to read from the writing %s.",
    "%s has a bad format.",
    "%s contained an unexpected object.",
    "%s contains an incorrect schema.",
};

// One Windows error code and the ZI3RFileException cause it maps to.
struct OsErrorCause {
    unsigned long osError;
    int cause;
};

// Sorted by Windows error code for the binary search below.
const OsErrorCause kOsErrorCauses[] = {
    {0, 0},    {2, 2},    {3, 3},    {4, 4},    {5, 5},    {6, 2},    {11, 6},   {12, 5},   {15, 3},
    {16, 7},   {17, 3},   {18, 2},   {19, 5},   {20, 10},  {21, 10},  {22, 10},  {23, 10},  {24, 9},
    {25, 9},   {26, 6},   {27, 9},   {29, 5},   {30, 9},   {32, 11},  {33, 12},  {34, 3},   {36, 4},
    {38, 14},  {39, 13},  {52, 3},   {53, 3},   {54, 5},   {55, 3},   {57, 10},  {58, 5},   {59, 10},
    {60, 6},   {62, 8},   {64, 5},   {65, 5},   {66, 6},   {67, 3},   {68, 4},   {70, 3},   {71, 5},
    {80, 5},   {82, 5},   {85, 3},   {86, 5},   {87, 15},  {88, 10},  {107, 2},  {108, 12}, {111, 3},
    {112, 13}, {113, 4},  {114, 6},  {117, 10}, {123, 3},  {124, 3},  {125, 3},  {131, 9},  {132, 9},
    {144, 3},  {145, 7},  {154, 3},  {161, 3},  {167, 12}, {170, 5},  {182, 6},  {183, 5},  {191, 6},
    {193, 6},  {206, 3},  {208, 3},  {267, 3},  {995, 10}, {996, 10}, {997, 10}, {999, 5},
};

// The file name goes in as text, never as a format: a "%" in a file name stays a "%".
TStdStr WithFileName(const char* message, const TStdStr& fileName)
{
    // The untranslated format is what gets translated; only then is the first "%s" replaced, and a
    // message without one comes back as translated.
    TStdStr text = Translate(message);
    const auto at = text.find("%s");
    if (at != TStdStr::npos)
        text.replace(at, 2, fileName);
    return text;
}

template <std::size_t N>
const char* TableText(const char* const (&table)[N], int cause)
{
    // A cause outside the table falls back to entry 1, the unknown-error text: cause 20 against
    // the 16 file messages gives that generic message.
    return cause >= 0 && static_cast<std::size_t>(cause) < N ? table[cause] : table[1];
}
}  // namespace

const char* ZI3RException::what() const noexcept
{
    // The text is kept in the mutable member so the returned pointer stays valid until the next
    // call; nothing may escape a noexcept function, so a failure gives a fixed name.
    try {
        what_ = ErrorMessage();
        return what_.c_str();
    } catch (...) {
        return "ZI3RException";
    }
}

TStdStr ZI3RMemoryException::ErrorMessage() const
{
    return Translate("Out of memory.");
}

ZI3RFileException::ZI3RFileException(int cause, int osError, TStdStr fileName)
    : cause_(cause), osError_(osError), fileName_(std::move(fileName))
{
}

TStdStr ZI3RFileException::ErrorMessage() const
{
    return WithFileName(TableText(kFileMessages, cause_), fileName_);
}

int ZI3RFileException::CauseFromOsError(unsigned long osError)
{
    const auto end = std::end(kOsErrorCauses);
    // lower_bound needs the table sorted by code and only an exact hit counts: code 1 lands on the
    // entry for 2 and yields kGeneric.
    const auto it = std::lower_bound(std::begin(kOsErrorCauses), end, osError,
                                     [](const OsErrorCause& e, unsigned long code) { return e.osError < code; });
    return it != end && it->osError == osError ? it->cause : kGeneric;
}

ZI3RArchiveException::ZI3RArchiveException(int cause, TStdStr fileName) : cause_(cause), fileName_(std::move(fileName))
{
}

TStdStr ZI3RArchiveException::ErrorMessage() const
{
    return WithFileName(TableText(kArchiveMessages, cause_), fileName_);
}

TStdStr ZI3RNotSupportedException::ErrorMessage() const
{
    return Translate("An unsupported operation was attempted.");
}

void ThrowOsError(unsigned long osError, const TStdStr& fileName)
{
    // Zero means the call succeeded, so nothing is thrown.
    if (osError == 0)
        return;
    throw ZI3RFileException(ZI3RFileException::CauseFromOsError(osError), static_cast<int>(osError), fileName);
}

}  // namespace tw
