#pragma once
// ThreatSearch: what would the opponent do if the side to move passed? A copy of the position
// with a null move played is searched by the embedded tactics search on a worker thread; the
// line it finds is the threat that play mode shows.
//
// Only the worker touches the copy, the lines and the search object while it runs; the stop
// flag is the one value both threads share. The listener hears of the result and of the end on
// the thread that started the search, when it next pumps its messages, so the caller never sees
// a call from the worker. A new start stops the running search and waits for its worker first.
#include "app/chess/move.h"
#include "app/tactics/evaluatedvariation.h"
#include "framework/base/link.h"

#include <atomic>
#include <memory>
#include <vector>

class ChessPosition;
class RZThread;
class TacticsSearch;

class ThreatSearch;

// ThreatSearchListener: whoever started a threat search (not owned by it), told on the thread
// that started it.
class ThreatSearchListener {
public:
    // A line was searched and the result is still wanted; the search answers GetThreatMove.
    virtual void ThreatFound(ThreatSearch& search) = 0;
    // The search ended, after ThreatFound when that came.
    virtual void ThreatSearchFinished(ThreatSearch& search) = 0;

protected:
    ~ThreatSearchListener() = default;
};

class ThreatSearch : public LinkHdl {
public:
    // The search's time in milliseconds and the number of lines it asks for.
    static constexpr int kSearchMs = 300;
    static constexpr int kLines = 1;

    ThreatSearch();
    // Stops a running search and waits for its worker.
    ~ThreatSearch();
    ThreatSearch(const ThreatSearch&) = delete;
    ThreatSearch& operator=(const ThreatSearch&) = delete;

    // The result is no longer wanted: a running search leaves out ThreatFound.
    void RequestStop() { stop = true; }
    // Searches the threat of the position for the listener (it must outlive the search or see
    // it stopped). Not plain chess, the side to move in check or no copy made: the lines are
    // cleared and the listener hears at once that the search finished. Otherwise the null move
    // is played on a copy and the worker searches it; the listener hears ThreatFound when a
    // line was searched and the result is still wanted, then ThreatSearchFinished, both on
    // this thread.
    void Start(const ChessPosition& position, ThreatSearchListener& listener);
    // Makes the lines and the search object when missing and copies the position; true when
    // all three exist.
    bool Prepare(const ChessPosition& position);
    // The first move of the line found, completed against the copy; false (and an empty
    // move) when there is none.
    bool GetThreatMove(Move& move) const;
    // The position searched (after the null move); null before the first search.
    const ChessPosition* GetSearchedPosition() const { return copy.get(); }
    // A worker runs or its listener has not been told yet.
    bool IsRunning() const { return worker != nullptr; }

private:
    // On the worker: the line search of the copy, unless stopped.
    long Search(void* = nullptr);
    // On the starting thread after the worker: ThreatFound unless stopped, then
    // ThreatSearchFinished.
    long OnWorkerDone(void* = nullptr);
    // Stops a running search and waits until its worker has finished.
    void StopAndWait();

    std::unique_ptr<TacticsSearch> search;
    std::unique_ptr<ChessPosition> copy;
    std::unique_ptr<std::vector<EvaluatedVariation>> lines;
    std::unique_ptr<RZThread> worker;
    ThreatSearchListener* listener = nullptr;
    std::atomic<bool> stop{false};
    std::atomic<bool> searched{false};
};
