// The web shop's addresses: the query texts escaped but for the unreserved characters, and the
// addresses the program will open: a web scheme, a host, no blank or control character.
#include "app/online/thalers/shopaddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShopAddress, EncodeKeepsOnlyTheUnreservedCharacters) {
    EXPECT_EQ(shopaddress::Encode("Az09-._~"), "Az09-._~");
    EXPECT_EQ(shopaddress::Encode("a b/c&d=e%\xC3\xBC"), "a%20b%2Fc%26d%3De%25%C3%BC");
}

struct AddressCase {
    const char* name;
    const char* address;
    bool web;
};

class WebAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(WebAddress, NeedsASchemeAHostAndNoBlank) {
    EXPECT_EQ(shopaddress::IsWebAddress(GetParam().address), GetParam().web);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddress,
    testing::Values(AddressCase{"Http", "http://shop.example/thalers?u=1", true},
                    AddressCase{"HttpsInCapitals", "HTTPS://shop.example/", true},
                    AddressCase{"NoHost", "https://", false},
                    AddressCase{"PathWithoutHost", "http:///etc/passwd", false},
                    AddressCase{"FileScheme", "file:///etc/passwd", false},
                    AddressCase{"ABlank", "http://shop.example/a b", false},
                    AddressCase{"ATab", "http://shop.example/a\tb", false},
                    AddressCase{"ADelete", "http://shop.example/a\x7F", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
