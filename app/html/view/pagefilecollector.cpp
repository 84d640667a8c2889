/*
 * Copies the pictures of a shown page into the view's files folder and points each picture's src
 * at its copy. One script fetches the resolved addresses of all images; each address becomes a
 * local path, is tested against the page's folder, copied, and written back by a further script
 * that finds the image by its position. The base and files folders are read from the view, so they
 * must be set before the call.
 */
#include "app/html/view/pagefilecollector.h"

#include "app/core/files/direntrylist.h"
#include "app/html/view/pagescript.h"
#include "app/html/view/rzhtmlview.h"
#include "platform/system/filesystem.h"

#include <filesystem>

namespace {

// The local path of a "file://" URL; empty for any other URL.
std::filesystem::path LocalPath(const std::string& url) {
    constexpr const char* kFileScheme = "file://";
    if (url.rfind(kFileScheme, 0) != 0)
        return {};
    std::string path = PageScript::PercentDecoded(url.substr(7));
    const std::size_t end = path.find_first_of("?#");
    if (end != std::string::npos)
        path.resize(end);
    return std::filesystem::path(path).lexically_normal();
}

// True when the path lies inside the folder (both normalised).
bool LiesInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Seen from /p, the path /p/img/a.png gives img/a.png and passes, while /q/a.png gives
    // ../q/a.png and fails on its first part.
    const auto relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != ".." && relative.is_relative();
}

} // namespace

int CollectLocalPageFiles(RZHtmlView& view, const SString& pageUrl, DirEntryList& list) {
    const std::filesystem::path page = LocalPath(pageUrl.GetStr());
    if (page.empty())
        return 0;
    const std::filesystem::path pageFolder = page.parent_path();
    const std::string filesName = view.GetFilesFolder().GetFull().GetStr();
    const std::filesystem::path target =
        std::filesystem::path(plat::ToLinuxPath(view.GetBaseFolder().GetFull().GetStr())) /
        std::filesystem::path(filesName).filename();
    bool ok = false;
    const auto sources = PageScript::ReadList(
        view.RunScript(PageScript::ListOf("Array.prototype.map.call(document.images, "
                                          "function (i) { return i.src; })"),
                       &ok));
    int collected = 0;
    std::error_code error;
    // The index is the picture's position in document.images, so skipped entries must still be
    // counted for the later ones to be addressed correctly.
    for (std::size_t index = 0; index < sources.size(); ++index) {
        if (!sources[index])
            continue;
        const std::filesystem::path source = LocalPath(*sources[index]);
        if (source.empty() || !LiesInside(source, pageFolder) ||
            !std::filesystem::is_regular_file(source, error))
            continue;
        std::filesystem::create_directories(target, error);
        const std::filesystem::path copy = target / source.filename();
        // A picture that already lies in the files folder is not copied onto itself, which
        // copy_file reports as an error, but it is still referenced and listed.
        if (source != copy.lexically_normal() &&
            !std::filesystem::copy_file(source, copy,
                                        std::filesystem::copy_options::overwrite_existing, error))
            continue;
        const std::string reference =
            (std::filesystem::path(filesName).filename() / source.filename()).string();
        view.RunScript("document.images[" + std::to_string(index) + "].setAttribute('src', " +
                       PageScript::Literal(reference) + "); 0");
        list.AddIfMissing(DirEntry(SString(copy.c_str())), 0);
        // Counts images, not files: a picture shown twice on the page counts twice.
        ++collected;
    }
    return collected;
}
