#pragma once
// One installed engine as the installed-engine list knows it, without running it: a plug-in
// or UCI description (OneEngine32) or a single-entry engine library with its description
// (OneEngine64).
#include "app/engines/enginerecords.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

class OneEngine {
public:
    virtual ~OneEngine() = default;
    // True for a single-entry library entry.
    virtual bool IsEngine64() const = 0;
    // Writes the entry into the buffer.
    virtual void Write(DataBuffer& buffer) const = 0;
    // Reads an entry written by Write; false when it cannot be read.
    virtual bool Read(DataBuffer& buffer) = 0;
    // Whether the engine plays the variant kind 0-4.
    virtual bool SupportsFeature(int kind) const = 0;
    virtual SString GetName() const = 0;
    virtual SString GetAuthor() const = 0;
    // The engine file (for UCI entries the engine program).
    virtual SString GetPath() const = 0;
    // The description file (UCI entries), else empty.
    virtual SString GetIniPath() const = 0;
    // Information flags in the bit meanings of Engine32.
    virtual std::uint32_t GetInfoFlags() const = 0;
    // The variant word, variant kinds in the high half.
    virtual std::uint64_t GetVariantWord() const = 0;
    // A special solver rather than a playing engine.
    virtual bool IsSolver() const = 0;
    // Of a kind the normal engine lists leave out unless asked to keep special entries.
    virtual bool IsSpecialKind() const = 0;
    virtual bool IsUciDescribed() const = 0;
    // For plug-ins: whether the plug-in said it was initialised when it was probed.
    virtual bool IsInitialised() const = 0;
};

class OneEngine32 : public OneEngine {
public:
    // The longest name and author, and path, that Read takes.
    static constexpr std::int32_t kMaxNameChars = 200;
    static constexpr std::int32_t kMaxPathChars = 1024;

    bool IsEngine64() const override { return false; }
    // A nested block: name, author, path, iniPath, the variant word (64 bits), the flags
    // (32 bits), then one byte each for isUciDescribed, isInitialised and hasEng21.
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    bool SupportsFeature(int kind) const override;
    SString GetName() const override { return name; }
    SString GetAuthor() const override { return author; }
    SString GetPath() const override { return path; }
    SString GetIniPath() const override { return iniPath; }
    std::uint32_t GetInfoFlags() const override { return infoFlags; }
    std::uint64_t GetVariantWord() const override { return variantWord; }
    bool IsSolver() const override;
    bool IsSpecialKind() const override { return hasEng21; }
    bool IsUciDescribed() const override { return isUciDescribed; }
    bool IsInitialised() const override { return isInitialised; }

    SString path;
    SString name;
    SString author;
    SString iniPath;
    std::uint64_t variantWord = 0;
    std::uint32_t infoFlags = 0;
    bool isInitialised = false;
    bool isUciDescribed = false;
    bool hasEng21 = false;
};

class OneEngine64 : public OneEngine {
public:
    bool IsEngine64() const override { return true; }
    // The description's own form.
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    bool SupportsFeature(int kind) const override;
    SString GetName() const override { return description.name; }
    SString GetAuthor() const override { return description.author; }
    SString GetPath() const override { return path; }
    SString GetIniPath() const override { return iniPath; }
    std::uint32_t GetInfoFlags() const override;
    std::uint64_t GetVariantWord() const override;
    bool IsSolver() const override;
    bool IsSpecialKind() const override;
    bool IsUciDescribed() const override;
    bool IsInitialised() const override;

    ChessEngine64::EngineDescription description;
    SString path;
    SString iniPath;

private:
    // Description word n (1-6).
    std::int64_t DescriptionWord(int n) const;
};
