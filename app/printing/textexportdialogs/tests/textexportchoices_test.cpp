// The sheet's rules without windows: the writer of an extension, the file dialog's filter
// order, and the choices the RTF and HTML pages open with.
#include "app/printing/textexportdialogs/textexportchoices.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using F = TextExportFormat;

struct OrderCase {
    const char* extension;
    std::array<F, 4> order;
};

class FilterOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FilterOrderTest, CurrentFormatFirst) {
    EXPECT_EQ(FilterOrder(GetParam().extension), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, FilterOrderTest,
    ::testing::Values(OrderCase{"pgn", {F::Pgn, F::Html, F::Rtf, F::PlainText}},
                      OrderCase{"TXT", {F::PlainText, F::Html, F::Rtf, F::Pgn}},
                      OrderCase{"doc", {F::PlainText, F::Html, F::Rtf, F::Pgn}},
                      OrderCase{"html", {F::Html, F::Rtf, F::PlainText, F::Pgn}},
                      OrderCase{"htm", {F::Html, F::Rtf, F::PlainText, F::Pgn}},
                      OrderCase{"rtf", {F::Rtf, F::Html, F::PlainText, F::Pgn}},
                      OrderCase{"xyz", {F::Rtf, F::Html, F::PlainText, F::Pgn}}),
    [](const auto& info) { return std::string(info.param.extension); });

TEST(TextExportChoicesTest, ExtensionsChooseOneWriterBit) {
    EXPECT_EQ(FormatStatusBit(FormatOfExtension("doc")), 0x04);
    EXPECT_EQ(FormatStatusBit(FormatOfExtension("PGN")), 0x10);
    EXPECT_EQ(FormatStatusBit(FormatOfExtension("Html")), 0x02);
    EXPECT_EQ(FormatStatusBit(FormatOfExtension("xyz")), 0x01);
    EXPECT_EQ(FormatOfStatus(0x202), F::Html);
    EXPECT_EQ(FormatOfStatus(0x3), F::Rtf);
    EXPECT_STREQ(ExtensionOfFormat(F::Html), "htm");
}

// The extension is what follows the last dot of the file's own name: none without a dot, and
// none when the only dot is in a folder's name.
TEST(TextExportChoicesTest, TheExtensionIsTheFileNamesOwn) {
    EXPECT_EQ(PathExtension("/tmp/out.rtf"), "rtf");
    EXPECT_EQ(PathExtension("/tmp/games.2026/out.pgn"), "pgn");
    EXPECT_EQ(PathExtension("/tmp/games.2026/out"), "");
    EXPECT_EQ(PathExtension("out"), "");
    EXPECT_EQ(PathExtension("out."), "");
}

TEST(TextExportChoicesTest, RtfAndHtmlPagesOpenWithTheirChoices) {
    EXPECT_EQ(RtfCoordinateChoice(0x1AF), 0);
    EXPECT_EQ(RtfCoordinateChoice(0x105), 1);
    EXPECT_EQ(RtfCoordinateChoice(0x09), 2);
    EXPECT_EQ(RtfCoordinateChoice(0x06), 3);
    EXPECT_EQ(RtfCoordinateChoice(0x0A), 4);
    EXPECT_EQ(RtfCoordinateChoice(0x01), 0);
    EXPECT_EQ(HtmlDiagramChoice(0x18), 1);
    EXPECT_EQ(HtmlDiagramChoice(0x38), 2);
    EXPECT_EQ(HtmlDiagramChoice(0x09), 0);
    EXPECT_EQ(HtmlDiagramChoice(0x05), 2);
}

} // namespace
