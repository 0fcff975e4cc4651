// The folder field's text as the scan takes it.
#include <gtest/gtest.h>

#include "extraction/FolderField.h"

namespace tw {
namespace {

TEST(FolderField, BlanksAndAPastedPathsQuotesGo)
{
    const struct {
        const char* typed;
        const char* taken;
    } cases[] = {
        {"  C:\\Windows\\ \t", "C:\\Windows\\"},
        {"\"C:\\Program Files\"", "C:\\Program Files"},
        {" \" C:\\a b \" \r\n", "C:\\a b"},
        {"\"", "\""},
        {"\"\"", ""},
        {" \t ", ""},
        {"C:\\\"odd", "C:\\\"odd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderFieldText(c.typed), c.taken) << c.typed;
}

}  // namespace
}  // namespace tw
