#pragma once
// GameEnv: the sounds and the talking opponent of one played game. This form only records what
// the kernel tells it; the talking opponent brings the voices.
#include <string>
#include <vector>

class GameEnv {
public:
    // A new game starts.
    void OnNewGame() { calls.push_back("new game"); }
    // What the environment was told, in order.
    const std::vector<std::string>& GetCalls() const { return calls; }

private:
    std::vector<std::string> calls;
};
