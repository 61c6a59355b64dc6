/*
 * Maps each bot strategy to its lower-case name and back; the reverse lookup compares against the
 * forward one, so each spelling lives in one place.
 */
#include "BotStrategy.h"

const char* strategyName(BotStrategy s) {
    switch (s) {
        case BotStrategy::Idle: return "idle";
        case BotStrategy::Spam: return "spam";
        case BotStrategy::Reference: return "reference";
    }
    return "?";
}

std::optional<BotStrategy> strategyFromName(const std::string& name) {
    for (auto s : {BotStrategy::Idle, BotStrategy::Spam, BotStrategy::Reference})
        if (name == strategyName(s)) return s;
    return std::nullopt;
}
