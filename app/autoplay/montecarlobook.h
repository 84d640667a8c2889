#pragma once
// MonteCarloBook: the temporary opening tree of a Monte Carlo run. Its three files ("rtg",
// "rtb", "rto" with the variant's suffix) are made in a private folder (mode 0700) of the
// temporary folder, named after the run's games database; every finished game goes into its
// tree with its result, so the book pane shows what the run played. The user may keep it under
// a name of his own; otherwise its files go when it closes. Games come from the worker threads:
// the book has its own lock.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class RtgBook;
class RZGame;
namespace ChessEngine64 {
class OpeningsBook;
}

class MonteCarloBook {
public:
    // A fresh empty book for the variant, named after the base name and a unique ending; the
    // book manager (when there is one) lists it. IsOpen tells whether it could be made.
    MonteCarloBook(const std::string& baseName, int variant);
    // Close.
    ~MonteCarloBook();
    MonteCarloBook(const MonteCarloBook&) = delete;
    MonteCarloBook& operator=(const MonteCarloBook&) = delete;

    bool IsOpen() const { return book != nullptr; }
    // The book, for the book pane and the engines; null when closed.
    ChessEngine64::OpeningsBook* GetBook() const;
    // The path of its position file; empty when it could not be made.
    const std::string& GetPath() const { return path; }
    // Adds the game's main line with its result and ratings; then calls onChanged. False when
    // the book is closed or the game could not go in.
    bool AddGame(RZGame& game);
    // The games added so far.
    std::uint32_t GetGameCount() const;
    // Keeps the book under the target's name (the position file's path; the other two files
    // beside it): the book is released, the target's three files are replaced by the book's.
    // False when a file could not be moved (the book is closed then all the same).
    bool SaveAs(const std::string& target);
    // Releases the book and deletes its files and folder.
    void Close();

    // Called after every game added (from the thread that added it).
    std::function<void()> onChanged;

private:
    // The path of one of the book's three files: the position file's path with the kind.
    static std::string FileOfKind(const std::string& positionFile, const char* kind, int variant);
    // Releases the book from the manager (or deletes it when not listed).
    void Release();

    mutable std::mutex lock;
    int variant = 0;
    std::string folder;
    std::string path;
    RtgBook* book = nullptr;
    std::unique_ptr<RtgBook> ownBook; // when no book manager lists it
};
