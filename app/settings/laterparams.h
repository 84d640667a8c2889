#pragma once
// The least forms of the settings sets whose keys later parts of the program define: each
// stands in its slot of the catalogue with its group name, so that start-up, shut-down and
// the reset of all settings call them in their order. They hold no fields yet; their Load
// and Save touch no file. TournamentParams is kept in memory only, as it always will be (as is
// PrinterSetupParams, in its own files).
#include "app/settings/analysisparams.h"
#include "app/settings/appparams.h"
#include "app/settings/blundercheckparams.h"
#include "app/settings/bookparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/clipboardparams.h"
#include "app/settings/corranalparams.h"
#include "app/settings/enginesearchparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/params.h"
#include "app/settings/playingparams.h"
#include "app/settings/printparams.h"
#include "app/settings/savedhtmlparams.h"
#include "app/settings/searchinfoparams.h"
#include "app/settings/tableparams.h"
#include "app/settings/tacticaltrainingvariables.h"
#include "app/settings/textfileparams.h"
#include "app/settings/tournamentparams.h"
#include "app/settings/trainingparams.h"
#include "app/settings/treeparams.h"
#include "framework/base/sstring.h"

// A catalogue set without fields yet: it reports its steps to the trace hook.
class StandInParams : public Params {
public:
    // The set's class name and its group ("" for sets kept only in memory).
    StandInParams(const char* name, const char* group) : name_(name), group_(group) {}
    void Load(const DirEntry&) override { Trace("load", name_); }
    void Save(const DirEntry&) override { Trace("save", name_); }
    void SetDefaults() override { Trace("reset", name_); }
    // The set's class name.
    const char* GetName() const { return name_; }
    // The set's group in its settings file.
    const char* GetGroup() const { return group_; }

private:
    const char* name_;
    const char* group_;
};

// The view settings of the board drawn in perspective (group "3DSetting"). Their fields live
// with that board, a library above this one, which the program binds here as the set's store;
// without a store the set only reports its steps.
class D3SettingParams final : public StandInParams {
public:
    // Where the set's steps go: reading, writing and resetting the view settings.
    class Store {
    public:
        virtual ~Store() = default;
        virtual void Load(const DirEntry& path) = 0;
        virtual void Save(const DirEntry& path) = 0;
        virtual void SetDefaults() = 0;
    };

    D3SettingParams() : StandInParams("D3SettingParams", "3DSetting") {}
    // Binds the store (not owned; null unbinds it) that every such set forwards to.
    static void BindStore(Store* store) { store_ = store; }
    void Load(const DirEntry& path) override {
        StandInParams::Load(path);
        if (store_)
            store_->Load(path);
    }
    void Save(const DirEntry& path) override {
        StandInParams::Save(path);
        if (store_)
            store_->Save(path);
    }
    void SetDefaults() override {
        StandInParams::SetDefaults();
        if (store_)
            store_->SetDefaults();
    }

private:
    inline static Store* store_ = nullptr;
};
