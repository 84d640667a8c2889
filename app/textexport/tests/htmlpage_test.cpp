// The whole page around a body: with and without a background colour.
#include "app/textexport/htmlpage.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlPageTest, PageWithTheDefaultBackgroundAndWithout) {
    StringPair page{"<h3>Room</h3>", ""};
    EXPECT_EQ(BuildHtmlPageStart(page),
              "<html>\r\n<body>\r\n<h3>Room</h3>\r\n</body>\r\n</html>\r\n");
    SetHtmlDefaultBgColor(page);
    EXPECT_EQ(page.second, "#FEFDE8");
    EXPECT_EQ(BuildHtmlPageStart(page),
              "<html>\r\n<body bgcolor=\"#FEFDE8\">\r\n<h3>Room</h3>\r\n</body>\r\n</html>\r\n");
}

} // namespace
