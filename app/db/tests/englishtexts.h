#pragma once
// The program's English message catalogs, read from the source tree's resources and asked by
// every message look-up while the object lives; without them each message reads empty.
#include "app/core/texts/messagecatalog.h"

#include <cstdlib>
#include <memory>

class EnglishTexts {
public:
    EnglishTexts() {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        messages_ = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(messages_.get());
    }
    ~EnglishTexts() {
        SetProgramMessageManager(nullptr);
        messages_.reset();
        unsetenv("ARDENIX_RESOURCES");
    }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;

private:
    std::unique_ptr<ProgramMessageManager> messages_;
};
