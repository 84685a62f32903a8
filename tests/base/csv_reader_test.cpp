/*
 * Checks how CSV text is cut into rows and fields, and what is reported when it cannot be.
 * Well-formed text mostly goes through expectRows, which compares line number, fields and line end
 * of every row. One test drives CsvReader row by row to show that it can go on after a fault; the
 * others read the whole text with readCsvText. Malformed text must raise CsvSyntaxError with the
 * right line and wording.
 */
#include "base/csv_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pennywardston {
namespace {

using Fields = std::vector<std::string>;

// The line is the one on which the row begins, counted from 1; a quoted field may carry the row
// over further lines.
struct Row {
    int line;
    Fields fields;
    CsvRow::End end;
};

// The trace puts the CSV text into each failure message, as all callers share these checks.
void expectRows(const std::string& text, const std::vector<Row>& expected) {
    SCOPED_TRACE(text);
    const CsvText csv = readCsvText(text);
    // Has to be an ASSERT: the loop indexes csv.rows by the expected count. It leaves only this
    // helper, so the calling test goes on with its next text.
    ASSERT_EQ(csv.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(csv.rows[i].line, expected[i].line) << "row " << i;
        EXPECT_EQ(csv.rows[i].fields, expected[i].fields) << "row " << i;
        EXPECT_EQ(csv.rows[i].end, expected[i].end) << "row " << i;
    }
}

constexpr CsvRow::End kCrLf = CsvRow::End::CrLf;
constexpr CsvRow::End kLf = CsvRow::End::Lf;
constexpr CsvRow::End kEnd = CsvRow::End::EndOfText;

TEST(CsvReader, ReadsRecordsWithTheirLinesWhateverTheirLineEnds) {
    expectRows("date,payment\r\n2019-04-15,1200.00\r\n", {{1, {"date", "payment"}, kCrLf}, {2, {"2019-04-15", "1200.00"}, kCrLf}});
    expectRows("a,b\nc,d\n", {{1, {"a", "b"}, kLf}, {2, {"c", "d"}, kLf}});
    expectRows("a,b\r\nc,d", {{1, {"a", "b"}, kCrLf}, {2, {"c", "d"}, kEnd}});
    // Empty text gives no row at all, whereas an empty line gives a row with one empty field.
    expectRows("", {});
    // Empty fields and empty lines are kept as they are written.
    expectRows(",,\r\n\r\nx\n", {{1, {"", "", ""}, kCrLf}, {2, {""}, kCrLf}, {3, {"x"}, kLf}});
    expectRows(" 1 , 2 \n", {{1, {" 1 ", " 2 "}, kLf}});
}

TEST(CsvReader, AQuotedFieldHoldsCommasQuotesAndLineEndsAndTheLinesGoOnCounting) {
    expectRows("\"1,050.00\",\"say \"\"hi\"\"\",\"\"\r\nnext\r\n",
               {{1, {"1,050.00", "say \"hi\"", ""}, kCrLf}, {2, {"next"}, kCrLf}});
    expectRows("\"two\r\nlines\",x\nafter\n", {{1, {"two\r\nlines", "x"}, kLf}, {3, {"after"}, kLf}});
    expectRows("\"last\"", {{1, {"last"}, kEnd}});
}

TEST(CsvReader, BlanksAroundAQuotedFieldAreNoPartOfIt) {
    expectRows("date, \"$1,200.00\" ,x\r\n", {{1, {"date", "$1,200.00", "x"}, kCrLf}});
    expectRows(" \"a\"\t,\t\"b\"\n", {{1, {"a", "b"}, kLf}});
    // A plain field keeps its blanks; a tab that separates is no blank.
    expectRows(" a ,\"b\" \n", {{1, {" a ", "b"}, kLf}});
}

TEST(CsvReader, ReadsASemicolonOrATabAsTheSeparatorWhenGivenOne) {
    SCOPED_TRACE("semicolon");
    CsvText csv = readCsvText("date;payment\r\n04/15/2019;\"1;200,00\"\r\n", ';');
    ASSERT_EQ(csv.rows.size(), 2u);
    EXPECT_EQ(csv.rows[1].fields, (Fields{"04/15/2019", "1;200,00"}));
    // With a tab as separator the comma is plain text. The second line opens with a tab, so its
    // first field is empty, and the blanks around "x" are dropped.
    csv = readCsvText("date\tpayment, escrow\n\t \"x\" \n", '\t');
    ASSERT_EQ(csv.rows.size(), 2u);
    EXPECT_EQ(csv.rows[0].fields, (Fields{"date", "payment, escrow"}));
    EXPECT_EQ(csv.rows[1].fields, (Fields{"", "x"}));
}

// A reader that passes over a line it cannot use goes on at the next one, counting lines on.
TEST(CsvReader, AfterAFaultTheReaderGoesOnAtTheNextLine) {
    CsvReader reader("a,b\nAccount \"Home\" loan,1\nc,d\n");
    EXPECT_EQ(reader.next()->fields, (Fields{"a", "b"}));
    EXPECT_THROW(reader.next(), CsvSyntaxError);
    const std::optional<CsvRow> after = reader.next();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->line, 3);
    EXPECT_EQ(after->fields, (Fields{"c", "d"}));
    EXPECT_FALSE(reader.next().has_value());
}

TEST(CsvReader, ByteOrderMarkIsNoPartOfTheFirstField) {
    // The literal is split after \xBF because a hex escape takes in all the hex digits that
    // follow, and the d and a of "date" are such digits.
    const CsvText csv = readCsvText("\xEF\xBB\xBF" "date,payment\r\n");
    EXPECT_TRUE(csv.byteOrderMark);
    ASSERT_EQ(csv.rows.size(), 1u);
    EXPECT_EQ(csv.rows[0].fields, (Fields{"date", "payment"}));
    EXPECT_FALSE(readCsvText("date\r\n").byteOrderMark);
}

TEST(CsvReader, AMalformedFileNamesTheLineOfItsFault) {
    struct Case {
        std::string text;
        int line;
        std::string what;
    };
    const std::vector<Case> cases = {
        {"a,b\r\nc,5\" pipe\r\n", 2, "a quote inside field 2, which does not begin with one"},
        {"a\r\n x \"y\",z\r\n", 2, "a quote inside field 1, which does not begin with one"},
        {"a\r\n\"x\"y,z\r\n", 2, "text after the closing quote of a field"},
        {"a\r\n\"x\" y,z\r\n", 2, "text after the closing quote of a field"},
        {std::string(kMostCsvFields, ',') + "\n", 1, "more than 1000 fields in one row"},
        {"a\r\nb\r\n\"open\r\nstill\r\n", 3, "a quoted field is not closed"},
        {"a\rb\r\n", 1, "a carriage return without its line feed"},
        {"a\r\n\"x\r\ny\"\rz", 3, "a carriage return without its line feed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            readCsvText(c.text);
            // Reached only if nothing was thrown; without it, text accepted by mistake would pass
            // the test.
            ADD_FAILURE() << "read without a fault";
        } catch (const CsvSyntaxError& error) {
            EXPECT_EQ(error.line, c.line);
            EXPECT_EQ(std::string(error.what()), c.what);
        }
    }
}

}  // namespace
}  // namespace pennywardston
