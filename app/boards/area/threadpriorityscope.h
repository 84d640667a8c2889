#pragma once
// ThreadPriorityScope: raises the user-interface thread's priority for the length of a scope
// and puts the saved priority back on every exit, also when something throws.
class ThreadPriorityScope {
public:
    // Saves the current priority and raises it to the priority given.
    explicit ThreadPriorityScope(int raised);
    // Restores the saved priority unless Restore ran already.
    ~ThreadPriorityScope();
    ThreadPriorityScope(const ThreadPriorityScope&) = delete;
    ThreadPriorityScope& operator=(const ThreadPriorityScope&) = delete;

    // Puts the saved priority back now; later calls and the destructor change nothing.
    void Restore();
    int GetSavedPriority() const { return saved; }

private:
    int saved;
    bool restored = false;
};
