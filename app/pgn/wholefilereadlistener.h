#pragma once
// Told by a PGN database when a reading of its whole file for the import note ends
// (PgnDatabase::SetWholeFileReadListener), so that whoever shows the note asks for it once more
// then, rather than again and again.

class WholeFileReadListener {
public:
    virtual ~WholeFileReadListener() = default;
    // A reading of the whole file ended: it read every game, and the next GetImportNote covers
    // the whole file, or it was stopped because the file changes, and the note asked for again
    // starts a new one. Told once per reading, on the reading's own thread.
    virtual void WholeFileReadEnded() = 0;
};
