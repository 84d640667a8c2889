#pragma once
// Copy a database to the hard disk: into a folder as a new database, or appended to an
// existing database. A folder or database the program cannot write (an optical disc, a
// read-only or missing disk) is refused and the previous target stays.
#include "app/dialogs/rzdialog.h"
#include "framework/base/direntry.h"

class CCopyToHardDiskDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 873;
    static constexpr int kAppend = 1187, kIntoFolder = 1147, kFolder = 1142, kDatabase = 1143,
                         kChooseFolder = 1134, kChooseDatabase = 1135;
    // The radio index of each choice.
    static constexpr int kAppendIndex = 0;
    static constexpr int kFolderIndex = 1;

    // The dialog over the parent on the source database with the proposed target folder and
    // target database.
    CCopyToHardDiskDia(plat::CWnd* parent, const DirEntry& source, const DirEntry& folder,
                       const DirEntry& database);

    // The two paths, the append choice only for an existing database, the folder choice
    // selected, captions and title.
    plat::BOOL OnInitDialog() override;
    // The radio buttons enable their own browse button; the browse buttons choose the paths.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The selected choice is kept; ends with OK.
    void OnOK() override;

    // Whether the program can write into the folder: it exists, lies on no optical disc and a
    // file can be made in it.
    static bool IsWritableFolder(const DirEntry& folder);

    int GetChoice() const { return choice; }
    const DirEntry& GetFolder() const { return folder; }
    const DirEntry& GetDatabase() const { return database; }

private:
    void ShowChoice(int index);
    void ChooseFolder();
    void ChooseDatabase();
    // Error 1847 when the path cannot take the copy; whether it can.
    bool AcceptTarget(const DirEntry& path, const DirEntry& itsFolder) const;

    DirEntry source;
    DirEntry folder;
    DirEntry database;
    int choice = kFolderIndex;
};

// Runs the dialog over the active frame: -1 when cancelled (both paths stay), else the chosen
// index (0 append to the database, 1 copy into the folder) with both paths as the dialog shows
// them.
int AskCopyToHardDisk(const DirEntry& source, DirEntry& folder, DirEntry& database);
