#pragma once
// The running test's name as the name of one folder or file. A parameterised test's name
// ("Case/Parameter") holds a slash: used as is, it makes a folder inside a folder, and a
// clean-up that removes the inner one leaves the outer one behind in the temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ardenix_testing {

inline std::string CurrentTestFolderName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

} // namespace ardenix_testing
