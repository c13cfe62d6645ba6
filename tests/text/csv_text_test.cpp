/*
 * Checks the exact bytes CsvText builds up, first for single fields and then for whole records
 * with numbers among the text.
 */
#include "text/csv_text.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvText, FieldsThatNeedItAreQuotedWithTheirQuotesDoubled)
{
    // A lone quote is written as four: two for the doubled quote and two around the field. Empty
    // text and outer spaces get no quotes.
    struct Case {
        const char* value;
        const char* written;
    } const cases[] = {
        {"Ann", "Ann"},
        {"", ""},
        {"Smith, Ann", "\"Smith, Ann\""},
        {"Ann \"The Arrow\"", "\"Ann \"\"The Arrow\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"Zoë Ærø 東京", "Zoë Ærø 東京"},           // UTF-8 passes as it is
        {"Zoë, 東京", "\"Zoë, 東京\""},
        {"\xff\xfe bytes", "\xff\xfe bytes"},  // and so do bytes that are not UTF-8
        {" spaced ", " spaced "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CsvText csv;
        csv.field(c.value);
        csv.endRecord();
        EXPECT_EQ(csv.text(), std::string(c.written) + "\r\n");
    }
}

TEST(CsvText, RecordsOfMixedFields)
{
    CsvText csv;
    csv.field("game");
    csv.field("x");
    csv.endRecord();
    csv.field(12LL);
    // Four decimals round -0.123456 to -0.1235, and zero decimals below write 3.0 as "3" without a
    // point.
    csv.field(-0.123456, 4);
    csv.field(std::string("a,b"));
    csv.endRecord();
    csv.field(3.0, 0);
    csv.endRecord();
    EXPECT_EQ(csv.text(), "game,x\r\n12,-0.1235,\"a,b\"\r\n3\r\n");
}

}  // namespace
