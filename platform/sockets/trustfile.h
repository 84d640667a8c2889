#pragma once
// The check of the file of trusted certificate authorities a TLS link reads at every
// connection: whoever may change that file decides which server the program trusts with the
// user's password. The file is taken only when no other user can change it or what its name
// leads to, the standard test of files that grant trust (as ssh does for its keys).
#include <string>

namespace plat {

// Why other users could change the trusted-certificate file at the path, in words for the
// user; empty when the file may be trusted or does not exist (then nothing is read and nothing
// trusted). It may not be trusted when it is no regular file, when it belongs to another user than
// this one or root or its group or every user may write it, when a folder on its way (as named, and
// as the links lead) belongs to another user or may be written by its group or every user without
// the sticky bit that keeps others from renaming what they do not own, or when a symbolic link on
// its way belongs to another user.
std::string TrustFileProblem(const std::string& path);

} // namespace plat
