#pragma once
// BoolRestorer: keeps the value a flag had when the scope began and writes it back when the
// scope ends, on every way out (exceptions included), so the flag may change meanwhile.
class BoolRestorer {
public:
    explicit BoolRestorer(bool& flag) : flag_(flag), saved_(flag) {}
    ~BoolRestorer() { flag_ = saved_; }
    BoolRestorer(const BoolRestorer&) = delete;
    BoolRestorer& operator=(const BoolRestorer&) = delete;

private:
    bool& flag_;
    bool saved_;
};
