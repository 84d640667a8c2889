#pragma once
// Texts for the lobby models' tests: a text as a standard string, and a catalog text.
#include "app/core/texts/messagecatalog.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace modeltest {

inline std::string Text(const SString& text) {
    return text.GetStr();
}
inline std::string Catalog(std::int32_t id) {
    return Text(GetMessageText(id));
}

// Tests that read the program's English message texts.
class CatalogTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        SetProgramMessageManager(&messages);
    }
    void TearDown() override {
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }

    ProgramMessageManager messages{0};
};

} // namespace modeltest
