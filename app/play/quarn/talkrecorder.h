#pragma once
// TalkRecorder: the list of calls a talking-opponent object was given, as texts such as
// "HandleEvent 256". The talking opponent's voices and phrase tables come with their own item;
// until then these objects keep what they were asked, in order, for the play window and tests.
#include <string>
#include <vector>

class TalkRecorder {
public:
    // The calls so far, in order.
    const std::vector<std::string>& GetCalls() const { return calls; }
    void ClearCalls() { calls.clear(); }

protected:
    // Records the call's name, followed by the value when one is given.
    void Record(const std::string& name) { calls.push_back(name); }
    void Record(const std::string& name, long value) {
        calls.push_back(name + " " + std::to_string(value));
    }

private:
    std::vector<std::string> calls;
};
