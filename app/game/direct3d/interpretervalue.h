#pragma once
// The values and variables of the 3-D characters' script interpreter, as far as the controller
// variables need them: the undefined value, the integer value and the controller variable that
// a slider moves and the defaults command resets.
#include "framework/base/sstring.h"

#include <atomic>
#include <cstdint>
#include <memory>

class InterpreterValue {
public:
    static constexpr std::int32_t kUndefined = 0;
    InterpreterValue() = default;
    virtual ~InterpreterValue() = default;
    std::int32_t GetType() const { return type; }

protected:
    explicit InterpreterValue(std::int32_t type) : type(type) {}

private:
    std::int32_t type = kUndefined;
};

class IntegerValue : public InterpreterValue {
public:
    static constexpr std::int32_t kType = 2;
    explicit IntegerValue(std::int32_t value) : InterpreterValue(kType), value(value) {}
    std::int32_t Get() const { return value.load(); }
    // Every store is an atomic exchange: the slider and the interpreter replace the integer
    // from different places.
    void Set(std::int32_t newValue) { value.exchange(newValue); }

private:
    std::atomic<std::int32_t> value;
};

class InterpreterVariable {
public:
    explicit InterpreterVariable(const SString& name)
        : name(name), value(std::make_unique<InterpreterValue>()) {}
    virtual ~InterpreterVariable() = default;
    const SString& GetName() const { return name; }
    InterpreterValue* GetValue() const { return value.get(); }
    virtual void SetValue(std::unique_ptr<InterpreterValue> newValue) {
        value = std::move(newValue);
    }

private:
    SString name;
    std::unique_ptr<InterpreterValue> value;
};

class ControllerVariable : public InterpreterVariable {
public:
    explicit ControllerVariable(const SString& name) : InterpreterVariable(name) {}
    std::int32_t GetMinimum() const { return minimum; }
    std::int32_t GetMaximum() const { return maximum; }
    std::int32_t GetDefault() const { return defaultValue; }
    void SetMinimum(std::int32_t value) { minimum = value; }
    void SetMaximum(std::int32_t value) { maximum = value; }
    void SetDefault(std::int32_t value) { defaultValue = value; }
    // An integer value becomes the default, stored directly; any other value stays.
    void ResetToDefault();

private:
    std::int32_t minimum = 0;
    std::int32_t maximum = 100;
    std::int32_t defaultValue = 0;
};
