#pragma once
// AccountLimits: the allowance counters the playing server grants at log-on: six 16-bit
// counters and a seventh value that stays on this side. On the wire: four 16-bit words,
// counter 0 (low 5 bits), counter 1 and counter 2 (low 6 bits each), and one word packing
// counters 3, 4 and 5 into 4 bits each.
#include <array>
#include <cstdint>

class DataBuffer;

class AccountLimits {
public:
    static constexpr int kCounters = 6;
    static constexpr std::int16_t kDefaultSeventh = 10;

    std::int16_t Get(int counter) const { return counters_[static_cast<std::size_t>(counter)]; }
    void Set(int counter, std::int16_t value) {
        counters_[static_cast<std::size_t>(counter)] = value;
    }
    std::int16_t GetSeventh() const { return seventh_; }

    void Write(DataBuffer& buffer) const;
    void Read(DataBuffer& buffer);

    // Take one from the counter unless it is 0; answer its new value.
    std::int16_t UseCounter2() { return Use(2); }
    std::int16_t UseCounter4() { return Use(4); }
    std::int16_t UseCounter5() { return Use(5); }
    // Takes the first amount from counter 1 and the second from counter 0.
    void Deduct(std::int16_t fromCounter1, std::int16_t fromCounter0);

private:
    std::int16_t Use(int counter);

    std::array<std::int16_t, kCounters> counters_{};
    std::int16_t seventh_ = kDefaultSeventh;
};
