#pragma once
// A text-link database of no games whose media files lie in one folder: what the editor's
// tests of media links (pictures, sounds, copied media files) give a text or its window.
#include "app/editor/rzbasetextitem.h"
#include "app/editor/textlinkdatabase.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <filesystem>
#include <memory>
#include <utility>

namespace editortest {

class MediaFolder : public TextLinkDatabase {
public:
    explicit MediaFolder(std::filesystem::path folder) : folder(std::move(folder)) {}
    int GetGameCount() override { return 0; }
    int FindByHeader(GameHeader&, bool) override { return 0; }
    int FindText(const SString&, RZTournament&) override { return 0; }
    std::unique_ptr<RZBaseTextItem> LoadText(int) override { return nullptr; }
    DirEntry GetMediaFilePath(const SString& name, int) override {
        return DirEntry(SString((folder / name.GetStr()).c_str()));
    }
    bool CopyMediaFileFrom(TextLinkDatabase&, const SString&, SString&, int) override {
        return false;
    }
    std::filesystem::path folder;
};

} // namespace editortest
