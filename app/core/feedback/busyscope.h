#pragma once
// Marks the application busy while a long operation runs: the outermost scope saves the
// feedback manager's ready flag and clears it, nested scopes leave it cleared, and the end of
// the outermost scope restores the saved value.

class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    // The number of scopes open in the process.
    static int GetDepth();
};
