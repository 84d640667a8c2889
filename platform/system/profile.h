#pragma once
// Private-profile (ini) files: [group] lines and key=value lines, read and written by our
// own code. Groups and keys match without regard to ASCII case, and the first group of a
// name is the one read and written. Writes go straight to the file (through a temporary
// file that replaces it), so a flush has nothing left to do. One lock serialises every
// access of the process.
//
// A file name without any folder separator names a file in the Windows folder, which here
// is the user's configuration folder: $XDG_CONFIG_HOME/Ardenix, or ~/.config/Ardenix.
// Other names are Windows or Linux paths, turned into Linux paths by ToLinuxPath.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// Copies the value of the key in the group into `buffer` (size characters, zero included),
// or the default (null: "") when the key, group or file is missing. Returns the number of
// characters copied; a value cut to fit gives size - 1. With a null key the buffer receives
// the group's key names, with a null group the file's group names: each ended by a zero,
// the list by a second zero; a list cut to fit gives size - 2.
std::uint32_t GetPrivateProfileString(const char* group, const char* key, const char* defaultValue,
                                      char* buffer, std::uint32_t size, const char* fileName);

// Writes key=value into the group, creating group and file as needed. A null value deletes
// the key; a null key deletes the whole group; a null group flushes the file (nothing to do).
// False when the file cannot be written, or when a group, key or value holds a line break,
// a key holds '=' or a group holds ']', which the line format cannot hold.
bool WritePrivateProfileString(const char* group, const char* key, const char* value,
                               const char* fileName);

// One write of a batch: the arguments of one WritePrivateProfileString call with a group.
struct ProfileWrite {
    std::string group;
    std::optional<std::string> key;   // none: delete the whole group
    std::optional<std::string> value; // none: delete the key
};

// Applies the writes in their order, with the result that calling WritePrivateProfileString
// for each would give, but reads the file once and replaces it once: the file holds either
// all of them or, when the replacement fails, none. A write the line format cannot hold is
// skipped as WritePrivateProfileString would refuse it. False when one was skipped or the
// file cannot be written.
bool WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, const char* fileName);

// Copies the Windows folder (see above), ending with '/', into `buffer` and returns its
// length; when the buffer is too small, returns the size needed (zero included) and copies
// nothing; 0 when the folder cannot be determined (no HOME nor XDG_CONFIG_HOME).
std::uint32_t GetWindowsDirectory(char* buffer, std::uint32_t size);

} // namespace plat
