#pragma once
// The web shop's addresses: the page the server names for buying thalers (routed 454) and the
// thalers page of the account overview. Only http:// and https:// addresses are opened; the
// user name and the coin are URL-encoded into the query, so that neither can change it.
#include <string>

namespace shopaddress {

// Percent-encodes every byte but letters, digits and "-._~".
std::string Encode(const std::string& text);
// Whether the address begins with "http://" or "https://" (any case) and names a host.
bool IsWebAddress(const std::string& address);
// The server's shop address with "user=" + the user name and "&coin=" + the coin; empty when
// the address is empty or not a web address.
std::string ForServerShop(const std::string& shop, const std::string& user,
                          const std::string& coin);
// The thalers page "/shop/thalers" of the site for the program's language setting, its query
// ending in "user=" + the user name; empty when the site is not a web address.
std::string ForThalersPage(const std::string& site, int language, const std::string& user);

} // namespace shopaddress
