// The exception family's texts and the mapping of Windows error codes to file causes.
#include <gtest/gtest.h>

#include "shell/ZI3RException.h"

namespace {
using tw::ZI3RFileException;

// One row holds a file-exception cause and the Windows error codes expected to map to it.
struct CauseCodes {
    int cause;
    std::vector<unsigned long> codes;
};

TEST(ZI3RFileException, EveryListedWindowsErrorMapsToItsCause)
{
    const CauseCodes table[] = {
        {0, {0}},
        {2, {2, 6, 18, 107}},
        {3, {3, 15, 17, 34, 52, 53, 55, 67, 70, 85, 111, 123, 124, 125, 144, 154, 161, 206, 208, 267}},
        {4, {4, 36, 68, 113}},
        {5, {5, 12, 19, 29, 54, 58, 64, 65, 71, 80, 82, 86, 170, 183, 999}},
        {6, {11, 26, 60, 66, 114, 182, 191, 193}},
        {7, {16, 145}},
        {8, {62}},
        {9, {24, 25, 27, 30, 131, 132}},
        {10, {20, 21, 22, 23, 57, 59, 88, 117, 995, 996, 997}},
        {11, {32}},
        {12, {33, 108, 167}},
        {13, {39, 112}},
        {14, {38}},
        {15, {87}},
    };
    std::size_t listed = 0;
    for (const auto& row : table) {
        for (unsigned long code : row.codes) {
            EXPECT_EQ(ZI3RFileException::CauseFromOsError(code), row.cause) << "Windows error " << code;
            ++listed;
        }
    }
    // The count check fails if a code is added to or dropped from the table without this total
    // being updated.
    EXPECT_EQ(listed, 80u);
    // Any code outside the table, including the largest 32-bit value, falls back to cause 1, which
    // gives the unknown-error text.
    for (unsigned long code : {1ul, 7ul, 1234ul, 998ul, 0xFFFFFFFFul})
        EXPECT_EQ(ZI3RFileException::CauseFromOsError(code), 1) << "Windows error " << code;
}

// ThrowOsError adds the file name to the cause's text; code 87 maps to a cause whose text leaves
// the name out. what() returns the same text, and the thrown object is a ZI3RFileException
// carrying the raw code and the name. Code 0 throws nothing.
TEST(ThrowOsError, ThrowsTheFileTextWithTheFileName)
{
    struct Case {
        unsigned long code;
        const char* message;
    } cases[] = {
        {2, "a.ico was not found."},
        {5, "Access to a.ico was denied."},
        {112, "Disk full while accessing a.ico."},
        {87, "Invalid Parameter."},
        {1234, "An unknown error occurred while accessing a.ico."},
        {24, "Seek failed on a.ico"},
    };
    for (const auto& c : cases) {
        try {
            tw::ThrowOsError(c.code, "a.ico");
            ADD_FAILURE() << "no exception for " << c.code;
        } catch (const tw::ZI3RException& e) {
            EXPECT_EQ(e.ErrorMessage(), c.message);
            EXPECT_STREQ(e.what(), c.message);
            const auto& file = dynamic_cast<const ZI3RFileException&>(e);
            EXPECT_EQ(file.OsError(), static_cast<int>(c.code));
            EXPECT_EQ(file.FileName(), "a.ico");
        }
    }
    EXPECT_NO_THROW(tw::ThrowOsError(0, "a.ico"));
}

// Percent sequences in a name must appear literally, and the 99, 0 pair falls back to the
// unknown-error text.
TEST(ZI3RFileException, FileNameIsInsertedAsTextNotAsAFormat)
{
    EXPECT_EQ(ZI3RFileException(2, 2, "100%s %d.ico").ErrorMessage(), "100%s %d.ico was not found.");
    EXPECT_EQ(ZI3RFileException(99, 0, "x").ErrorMessage(), "An unknown error occurred while accessing x.");
}

// Each cause is used as an index into expected, and only cause 0 leaves out the archive name.
TEST(ZI3RArchiveException, CauseTexts)
{
    const char* const expected[] = {
        "No error occurred.",
        "An unknown error occurred while accessing t.bin.",
        "An attempt was made to write to the reading t.bin.",
        "An attempt was made to access t.bin past its end.",
        "An attempt was made to read from the writing t.bin.",
        "t.bin has a bad format.",
        "t.bin contained an unexpected object.",
        "t.bin contains an incorrect schema.",
    };
    for (int cause = 0; cause < 8; ++cause)
        EXPECT_EQ(tw::ZI3RArchiveException(cause, "t.bin").ErrorMessage(), expected[cause]);
}

// The base exception has an empty message; for the memory exception only a non-empty text is
// required.
TEST(ZI3RException, OtherMembersOfTheFamily)
{
    EXPECT_EQ(tw::ZI3RNotSupportedException().ErrorMessage(), "An unsupported operation was attempted.");
    EXPECT_EQ(tw::ZI3RSimpleTextException("plain").ErrorMessage(), "plain");
    EXPECT_FALSE(tw::ZI3RMemoryException().ErrorMessage().empty());
    EXPECT_EQ(tw::ZI3RException().ErrorMessage(), "");
}

}  // namespace
