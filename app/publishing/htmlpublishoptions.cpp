/*
 * Supplies a publication's default options, carries them to and from the stored set, and strips a
 * file name down to the characters a page name may hold.
 */
#include "app/publishing/htmlpublishoptions.h"

#include <string>

HtmlPublishOptions::HtmlPublishOptions() {
    folderRoot = SString();
    baseName = SString("base");
    backColor = SString("#FEFDE8");
    gameColor = SString("#FEFDE8");
    textColor = SString("#000000");
    fontFace = SString("Times new Roman");
    fontSize = 12;
}

// The default constructor runs first, so a field that FillPublishRecord leaves alone still has its
// default value.
HtmlPublishOptions::HtmlPublishOptions(const SavedHTMLParams& saved) : HtmlPublishOptions() {
    saved.FillPublishRecord(*this);
}

void HtmlPublishOptions::StoreInto(SavedHTMLParams& saved) const {
    saved.TakePublishRecord(*this);
}

bool IsFileNameChar(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9') || character == '_';
}

bool CleanFileNameStem(SString& name) {
    std::string kept;
    const std::string given = name.GetStr();
    for (char c : given)
        if (IsFileNameChar(c))
            kept += c;
    name = SString(kept.c_str());
    return kept.size() != given.size();
}
