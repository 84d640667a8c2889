#pragma once
// AfxParseURL: splits an Internet address into its service, server, object and port, the way
// the program's fetches and downloads read the addresses they are given.
#include <cstdint>
#include <string>

namespace plat {

// The service an address names.
enum class InternetService { Unknown, Http, Https, Ftp, File, Mailto };

// Splits url ("service://[user[:password]@]server[:port][/object]"). The service is read
// without regard to case; the account part is dropped; the object keeps its query and
// fragment and is "/" when the address names none; the port is the service's own (80, 443,
// 21) unless the address gives one. False, with the service Unknown and the other parts
// empty, when the address has no "://", names no server, or gives a port that is not a
// number from 1 to 65535. mailto: addresses answer Mailto with the mailbox as the object
// and no server.
bool AfxParseURL(const std::string& url, InternetService& service, std::string& server,
                 std::string& object, std::uint16_t& port);

} // namespace plat
