#pragma once
// Replaces member files of a database by their twins so that the end of the process at any
// moment leaves, once the database is opened again, either every old member or every new one,
// never a mix.
//
// Before the first rename a marker beside the database ("rzx") names every rename: the twin,
// the member it replaces, whether that member existed and the twin's size. The twins are
// synced first, and the marker is written whole and synced with its folder. Then every
// existing member moves aside ("<member>.old"), every twin takes its member's name, the marker
// is written again as finished (which syncs the renames with the folder), the members moved
// aside are deleted and the marker is removed.
//
// Opening a database calls Recover: a marker found belongs to a replacement that was cut
// short. When every new file is there whole, the replacement is finished; else it is undone
// (the members moved aside return, the new files take their twin names again). Either way the
// program log says so and the user is told.
//
// Marker layout (little-endian):
//    0 u32 magic "RZX1"
//    4 u8  1 when every rename was done, else 0
//    5 u32 rename count
//   then per rename: u16 length and the twin's file name, u16 length and the member's file
//                    name, u8 1 when the member existed, u64 the twin's size
//   last u32 FNV-1a checksum of every byte before it
// Names are plain file names in the database's folder; a marker naming anything else, or one
// that does not decode, is removed without effect.
#include "framework/base/sstring.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class MemberReplacement {
public:
    // What Recover found and did.
    enum class Recovery {
        None,     // no marker: nothing was cut short
        Finished, // the new members were put in place
        Undone,   // the old members were put back
        Failed    // a rename failed: the marker stays for the next open
    };
    // Called with the step number (from 1) before every change of a file: a test stops the
    // process there to see what a crash leaves.
    using StepHook = void (*)(int step);

    // A replacement for the database at the path (any member or extension) of the pairs
    // (twin, member), full paths in the database's folder; pairs whose twin is missing are
    // left out.
    MemberReplacement(const SString& databasePath,
                      const std::vector<std::pair<SString, SString>>& pairs);

    // Moves every twin onto its member as above: true once done; false (the files then as
    // before, the marker removed) when a twin lies outside the database's folder, a twin
    // cannot be synced, the marker cannot be written or a rename fails.
    bool Run();

    // Finishes or undoes a replacement of the database at the path that was cut short (see
    // above) and tells the user and the program log what it did.
    static Recovery Recover(const SString& databasePath);
    // The marker file of the database at the path.
    static SString MarkerPath(const SString& databasePath);
    // Installs the step hook (null for none).
    static void SetStepHook(StepHook hook);

private:
    struct Rename {
        std::string twin;   // file name of the twin
        std::string member; // file name of the member it replaces
        bool memberExisted = false;
        std::uint64_t size = 0; // the twin's size
    };

    bool WriteMarker(bool finished) const;
    void Undo(std::size_t asideDone, std::size_t twinsDone) const;
    static bool Decode(const std::vector<std::uint8_t>& bytes, bool& finished,
                       std::vector<Rename>& renames);
    static bool FinishRenames(const std::string& folder, const std::vector<Rename>& renames);
    static bool UndoRenames(const std::string& folder, const std::vector<Rename>& renames);

    std::string folder; // the database's folder
    std::string marker; // the marker's full path
    std::vector<Rename> renames;
    bool valid = true; // every twin lies in the database's folder
};
