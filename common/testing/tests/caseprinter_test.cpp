// The cases of parameterised tests print by name, or by their fields when they have none,
// wherever the test file keeps them.
#include "common/testing/caseprinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NamedCase {
    const char* name;
    int value;
};

struct FieldsCase {
    int count;
    const char* text;
    std::vector<unsigned char> bytes;
    bool flag;
};

} // namespace

struct GlobalCase {
    std::string name;
};

namespace ownnamespace {

using ardenix_testing::operator<<;

struct OwnCase {
    int width;
    int height;
};

} // namespace ownnamespace

TEST(CasePrinter, ANamedCasePrintsAsItsName) {
    EXPECT_EQ(::testing::PrintToString(NamedCase{"KnightFork", 3}), "KnightFork");
    EXPECT_EQ(::testing::PrintToString(GlobalCase{"Global"}), "Global");
}

TEST(CasePrinter, ACaseWithoutANamePrintsItsFields) {
    EXPECT_EQ(::testing::PrintToString(FieldsCase{2, "e4", {1}, true}),
              "{ 2, \"e4\", { '\\x1' (1) }, true }");
    EXPECT_EQ(::testing::PrintToString(ownnamespace::OwnCase{640, 480}), "{ 640, 480 }");
}
