#pragma once
// Who uses the machine: the stand-ins of the registered owner, organisation and computer
// name that the settings propose as the user's defaults.
#include <string>

namespace plat {

// The full name of the logged-in user from the account database (the first field of its
// comment), else the login name; empty when neither is known.
std::string GetRegisteredOwner();
// The host name of the machine; empty when it cannot be read.
std::string GetComputerName();

} // namespace plat
