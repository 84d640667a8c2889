/*
 * Swaps twin files into the place of members by renames alone, copying no file content. Run goes
 * forward and calls Undo when a rename fails while the process lives; Recover repairs from the
 * marker after the process ended midway, through FinishRenames or UndoRenames. WriteMarker and
 * Decode are the two ends of the marker format and must change together. The step hook and its
 * counter belong to the process, not to one object.
 */
#include "app/db/members/memberreplacement.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/log/programlog.h"
#include "platform/system/atomicfile.h"
#include "platform/system/file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kMarkerMagic = 0x31585A52; // "RZX1"
constexpr const char* kMarkerExtension = ".rzx";
constexpr const char* kAsideSuffix = ".old";
// Largest marker read: far above any real one.
constexpr std::uintmax_t kMaxMarkerBytes = 1 << 20;

MemberReplacement::StepHook stepHook = nullptr;
int stepCount = 0;

void NextStep() {
    ++stepCount;
    if (stepHook)
        stepHook(stepCount);
}

// The xor comes before the multiply and the product wraps modulo 2^32; changing either would make
// markers already on disk fail their check.
std::uint32_t MarkerChecksum(const std::uint8_t* bytes, std::size_t length) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < length; ++i) {
        hash ^= bytes[i];
        hash *= 16777619u;
    }
    return hash;
}

// Puts the low byte first whatever the machine's byte order: 258 in 2 bytes goes out as 2, 1. Bits
// above the given width are dropped.
void PutNumber(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

void PutName(std::vector<std::uint8_t>& out, const std::string& name) {
    PutNumber(out, name.size(), 2);
    out.insert(out.end(), name.begin(), name.end());
}

// Reads the marker's fields in order; every read past the end fails the decode.
class MarkerCursor {
public:
    MarkerCursor(const std::uint8_t* bytes, std::size_t length) : at(bytes), left(length) {}
    // The length is checked before a byte is read, so a failing call leaves value and cursor as
    // they were. The cast to 64 bits precedes the shift because an 8-byte number shifts by up to
    // 56.
    bool Number(std::uint64_t& value, int bytes) {
        if (left < std::size_t(bytes))
            return false;
        value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t(at[i]) << (8 * i);
        at += bytes;
        left -= std::size_t(bytes);
        return true;
    }
    bool Name(std::string& name) {
        std::uint64_t length = 0;
        // Number has already taken its 2 bytes off left, so the length is compared with what
        // follows them.
        if (!Number(length, 2) || left < length)
            return false;
        name.assign(reinterpret_cast<const char*>(at), std::size_t(length));
        at += length;
        left -= std::size_t(length);
        return true;
    }
    bool AtEnd() const { return left == 0; }

private:
    const std::uint8_t* at;
    std::size_t left;
};

// A plain file name: no folder part, not empty, not "." or "..".
bool IsPlainName(const std::string& name) {
    // Joining a folder with an absolute name drops the folder, and "../x" climbs out of it; both
    // hold a slash and are refused. A zero byte would end the name early in system calls.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string InFolder(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// An existing target is replaced; FinishRenames relies on this for a member that was not yet moved
// aside.
bool RenameFile(const std::string& from, const std::string& to) {
    NextStep();
    std::error_code error;
    fs::rename(from, to, error);
    return !error;
}

void RemoveFile(const std::string& path) {
    NextStep();
    std::error_code error;
    fs::remove(path, error);
}

// Writes a file's data through to the disk.
bool SyncFile(const std::string& path) {
    plat::File file;
    return file.Open(path, false, plat::FileShare::ReadWrite, plat::FileCreation::OpenExisting) &&
           file.Flush();
}

std::string DatabaseFolder(const SString& databasePath) {
    std::error_code error;
    // Made absolute first, since the parent of a bare file name is an empty path.
    const fs::path absolute = fs::absolute(databasePath.GetStr(), error);
    return (error ? fs::path(databasePath.GetStr()) : absolute).parent_path().string();
}

void Tell(const std::string& text) {
    LogAdd(SString(text.c_str()));
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowInfo(SString(text.c_str()));
}

} // namespace

MemberReplacement::MemberReplacement(const SString& databasePath,
                                     const std::vector<std::pair<SString, SString>>& pairs)
    : folder(DatabaseFolder(databasePath)), marker(MarkerPath(databasePath).GetStr()) {
    for (const auto& [twin, member] : pairs) {
        std::error_code error;
        const fs::path twinPath = fs::absolute(twin.GetStr(), error);
        const fs::path memberPath = fs::absolute(member.GetStr(), error);
        if (!fs::is_regular_file(twinPath, error))
            continue;
        // Folders are compared as path text, without resolving links. One pair outside the folder
        // makes Run refuse the whole set, not just that pair.
        if (twinPath.parent_path() != fs::path(folder) ||
            memberPath.parent_path() != fs::path(folder)) {
            valid = false;
            continue;
        }
        const std::uintmax_t size = fs::file_size(twinPath, error);
        renames.push_back({twinPath.filename().string(), memberPath.filename().string(),
                           fs::exists(memberPath, error), error ? 0 : std::uint64_t(size)});
    }
}

SString MemberReplacement::MarkerPath(const SString& databasePath) {
    fs::path path(databasePath.GetStr());
    // Members that differ only in extension share one marker: games.abc and games.xyz both give
    // games.rzx.
    path.replace_extension(kMarkerExtension);
    return SString(path.string().c_str());
}

void MemberReplacement::SetStepHook(StepHook hook) {
    stepHook = hook;
    stepCount = 0;
}

bool MemberReplacement::Run() {
    if (!valid)
        return false;
    if (renames.empty())
        return true;
    // The twins' data must be on the disk before a marker vouches for them, because Recover judges
    // a new file by its size, not its content.
    for (const Rename& rename : renames)
        if (!SyncFile(InFolder(folder, rename.twin)))
            return false;
    NextStep();
    // No file has been renamed yet, so dropping the marker is all the cleanup needed.
    if (!WriteMarker(false)) {
        RemoveFile(marker);
        return false;
    }
    // Counts the members dealt with, including those that did not exist. It outlives its loop
    // because the next one passes it to Undo, then equal to renames.size().
    std::size_t aside = 0;
    for (; aside < renames.size(); ++aside) {
        const Rename& rename = renames[aside];
        const std::string member = InFolder(folder, rename.member);
        // The failing entry is not counted: a failure at index 2 calls Undo(2, 0), which restores
        // entries 1 and 0.
        if (rename.memberExisted && !RenameFile(member, member + kAsideSuffix)) {
            Undo(aside, 0);
            return false;
        }
    }
    for (std::size_t moved = 0; moved < renames.size(); ++moved) {
        const Rename& rename = renames[moved];
        if (!RenameFile(InFolder(folder, rename.twin), InFolder(folder, rename.member))) {
            Undo(aside, moved);
            return false;
        }
    }
    // Written again, the marker syncs the folder, so the renames are on the disk before the
    // members moved aside go.
    NextStep();
    // The result is not needed to go on: with the unfinished marker still there, Recover finds
    // each new file under its member's name with the recorded size and finishes too.
    WriteMarker(true);
    for (const Rename& rename : renames)
        if (rename.memberExisted)
            RemoveFile(InFolder(folder, rename.member) + kAsideSuffix);
    // Goes last: while it exists, Recover can still delete members left aside.
    RemoveFile(marker);
    return true;
}

bool MemberReplacement::WriteMarker(bool finished) const {
    std::vector<std::uint8_t> bytes;
    PutNumber(bytes, kMarkerMagic, 4);
    PutNumber(bytes, finished ? 1 : 0, 1);
    PutNumber(bytes, renames.size(), 4);
    for (const Rename& rename : renames) {
        PutName(bytes, rename.twin);
        PutName(bytes, rename.member);
        PutNumber(bytes, rename.memberExisted ? 1 : 0, 1);
        PutNumber(bytes, rename.size, 8);
    }
    // The checksum is computed before its own 4 bytes are appended, so it covers just the fields
    // above.
    PutNumber(bytes, MarkerChecksum(bytes.data(), bytes.size()), 4);
    std::string error;
    return plat::ReplaceFileContents(marker, bytes.data(), bytes.size(), error);
}

// Works backwards through both phases. Twins leave the member names first, otherwise the members
// moved aside would return onto names still in use. With asideDone 3 and twinsDone 1, entry 0
// gives its twin back, then entries 2, 1 and 0 get their old members.
void MemberReplacement::Undo(std::size_t asideDone, std::size_t twinsDone) const {
    for (std::size_t i = twinsDone; i-- > 0;)
        RenameFile(InFolder(folder, renames[i].member), InFolder(folder, renames[i].twin));
    for (std::size_t i = asideDone; i-- > 0;) {
        const std::string member = InFolder(folder, renames[i].member);
        if (renames[i].memberExisted)
            RenameFile(member + kAsideSuffix, member);
    }
    RemoveFile(marker);
}

bool MemberReplacement::Decode(const std::vector<std::uint8_t>& bytes, bool& finished,
                               std::vector<Rename>& out) {
    // The smallest marker has 4 bytes of magic, 1 of state, 4 of count and 4 of checksum. An empty
    // buffer, as Recover passes for an oversized marker, ends here.
    if (bytes.size() < 13)
        return false;
    const std::size_t body = bytes.size() - 4;
    MarkerCursor checksum(bytes.data() + body, 4);
    std::uint64_t stored = 0;
    if (!checksum.Number(stored, 4) || stored != MarkerChecksum(bytes.data(), body))
        return false;
    // Limited to the body, so the checksum bytes cannot be taken for a field.
    MarkerCursor cursor(bytes.data(), body);
    std::uint64_t magic = 0, done = 0, count = 0;
    if (!cursor.Number(magic, 4) || magic != kMarkerMagic || !cursor.Number(done, 1) ||
        !cursor.Number(count, 4))
        return false;
    finished = done == 1;
    out.clear();
    // Nothing is reserved from count; a count too large for the data fails at the first read past
    // the end.
    for (std::uint64_t i = 0; i < count; ++i) {
        Rename rename;
        std::uint64_t existed = 0;
        if (!cursor.Name(rename.twin) || !cursor.Name(rename.member) ||
            !cursor.Number(existed, 1) || !cursor.Number(rename.size, 8) ||
            !IsPlainName(rename.twin) || !IsPlainName(rename.member) ||
            rename.twin == rename.member)
            return false;
        rename.memberExisted = existed == 1;
        out.push_back(rename);
    }
    // Bytes left over after the last rename fail the decode as well.
    return cursor.AtEnd();
}

MemberReplacement::Recovery MemberReplacement::Recover(const SString& databasePath) {
    const std::string marker = MarkerPath(databasePath).GetStr();
    std::error_code error;
    if (!fs::is_regular_file(marker, error))
        return Recovery::None;
    const std::uintmax_t size = fs::file_size(marker, error);
    std::vector<std::uint8_t> bytes;
    if (!error && size <= kMaxMarkerBytes) {
        std::ifstream in(marker, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool finished = false;
    std::vector<Rename> renames;
    if (!Decode(bytes, finished, renames)) {
        // The marker is written whole in one step, so a damaged one was never followed by a
        // rename.
        LogAdd(SString(("Damaged reorganisation marker removed: " + marker).c_str()));
        fs::remove(marker, error);
        return Recovery::None;
    }
    const std::string folder = DatabaseFolder(databasePath);
    bool complete = true;
    for (const Rename& rename : renames) {
        const std::string twin = InFolder(folder, rename.twin);
        // A twin still under its own name has not been moved; once it is gone, the new file is
        // looked for under the member's name.
        const std::string fresh = Exists(twin) ? twin : InFolder(folder, rename.member);
        const std::uintmax_t freshSize = fs::file_size(fresh, error);
        // One new file that is missing or differs in size turns complete off for good.
        complete = complete && !error && freshSize == rename.size;
    }
    // A finished marker settles the matter without the sizes; an unfinished one needs every size
    // to match.
    const bool finish = finished || complete;
    const bool done = finish ? FinishRenames(folder, renames) : UndoRenames(folder, renames);
    const std::string path = databasePath.GetStr();
    if (!done) {
        Tell("The reorganisation of " + path +
             " was cut short and its files could not be put in order; the next open tries "
             "again.");
        return Recovery::Failed;
    }
    fs::remove(marker, error);
    Tell(finish ? "The reorganisation of " + path +
                      " was cut short after its new files were complete; it was finished."
                : "The reorganisation of " + path +
                      " was cut short before its new files were complete; the database is "
                      "as it was before.");
    return finish ? Recovery::Finished : Recovery::Undone;
}

// Can be repeated after a failure: twins already moved are skipped. The rename stands before "&&
// done" so that it is tried even after an earlier one failed.
bool MemberReplacement::FinishRenames(const std::string& folder,
                                      const std::vector<Rename>& renames) {
    bool done = true;
    for (const Rename& rename : renames) {
        const std::string twin = InFolder(folder, rename.twin);
        if (Exists(twin))
            done = RenameFile(twin, InFolder(folder, rename.member)) && done;
    }
    // Old members stay aside until every twin is in place.
    if (!done)
        return false;
    for (const Rename& rename : renames)
        RemoveFile(InFolder(folder, rename.member) + kAsideSuffix);
    return true;
}

bool MemberReplacement::UndoRenames(const std::string& folder, const std::vector<Rename>& renames) {
    bool done = true;
    // With the twin gone and both member and aside present, the member is the new file: it goes
    // back to the twin's name, then aside returns. If the member existed but has no aside, it is
    // the old file and stays untouched.
    for (const Rename& rename : renames) {
        const std::string twin = InFolder(folder, rename.twin);
        const std::string member = InFolder(folder, rename.member);
        const std::string aside = member + kAsideSuffix;
        // A twin that already took its member's name gives the name back.
        if (!Exists(twin) && Exists(member) && (Exists(aside) || !rename.memberExisted))
            done = RenameFile(member, twin) && done;
        if (Exists(aside))
            done = RenameFile(aside, member) && done;
    }
    if (!done)
        return false;
    // The new files are deleted only after every rename back succeeded.
    for (const Rename& rename : renames)
        RemoveFile(InFolder(folder, rename.twin));
    return true;
}
