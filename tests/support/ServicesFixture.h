#pragma once
#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "support/Harness.h"
#include "support/ScriptedServices.h"

// The whole game booted headless on the scripted services client, with the log captured from
// the very start.
struct ServicesGame {
    eng::LogCapture log;
    std::shared_ptr<ScriptedServices> client = std::make_shared<ScriptedServices>();
    std::unique_ptr<Harness> h;

    template <class Setup>
    explicit ServicesGame(Setup setup, bool boot = true) {
        setup(*client);
        Harness::Options o;
        o.services = client;
        o.boot = boot;
        h = std::make_unique<Harness>(o);
    }
    ServicesGame() : ServicesGame([](ScriptedServices&) {}) {}

    // Runs frames until the client has nothing left to answer (or the time is up).
    void settle(double maxSeconds = 5) {
        for (int i = 0; i < maxSeconds * 60 && client->pending() > 0; ++i) h->step();
        h->step();
    }
    bool logged(const std::string& exact) const {
        const auto& l = log.lines();
        return std::find(l.begin(), l.end(), exact) != l.end();
    }
    int count(const std::string& exact) const {
        const auto& l = log.lines();
        return static_cast<int>(std::count(l.begin(), l.end(), exact));
    }
    // The record in the local store, as the next start would read it.
    nlohmann::json storedRecord() const {
        eng::KeyValueStore kv(h->storeDir(), "MySaveWEN03");
        if (!kv.open()) return nullptr;
        auto t = kv.get("myJson");
        return t ? nlohmann::json::parse(*t, nullptr, false) : nlohmann::json();
    }
};
