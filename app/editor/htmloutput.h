#pragma once
// Where the HTML of a text and its links goes: an output that takes text in order. The page
// writers hand one to every link of a text while the text's body is written; HtmlStringOutput
// gathers the text in memory (a note's own page, a link's anchor under test).
#include "framework/base/sstring.h"

#include <string>
#include <string_view>

class HtmlOutput {
public:
    HtmlOutput() = default;
    HtmlOutput(const HtmlOutput&) = delete;
    HtmlOutput& operator=(const HtmlOutput&) = delete;
    virtual ~HtmlOutput() = default;

    // Appends the text.
    virtual void Write(std::string_view text) = 0;
    void Write(const SString& text) { Write(std::string_view(text.GetStr(), text.Len())); }
    void Write(const char* text) { Write(std::string_view(text)); }
};

class HtmlStringOutput : public HtmlOutput {
public:
    void Write(std::string_view text) override { page.append(text); }
    using HtmlOutput::Write;
    // Everything written so far.
    const std::string& GetText() const { return page; }

private:
    std::string page;
};
