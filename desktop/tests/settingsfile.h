#pragma once
// Reads the settings file the program writes when it ends (the program's own binary settings
// store), for the paths that check what a run left behind.
#include <filesystem>
#include <map>
#include <string>

namespace desktoptest {

// Every stored value: "group/key" to its stored bytes; empty when the file cannot be read.
// The count of runs (General/Life), which every run changes, is left out.
std::map<std::string, std::string> ReadSettings(const std::filesystem::path& file);
// The count of runs the file holds (General/Life); -1 without one.
int StoredRuns(const std::filesystem::path& file);
// The entries of `a` that `b` lacks or holds with other bytes.
std::map<std::string, std::string> ChangedFrom(const std::map<std::string, std::string>& a,
                                               const std::map<std::string, std::string>& b);

} // namespace desktoptest
