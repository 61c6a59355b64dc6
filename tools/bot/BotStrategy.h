#pragma once
#include <optional>
#include <string>

// How the bot plays a mission.
//   Idle: one Assault at the start (which starts the clock), then nothing.
//   Spam: the cheapest unit whenever the money allows.
//   Reference: a sensible player who buys counters to what is on screen and uses the strikes.
enum class BotStrategy { Idle, Spam, Reference };

const char* strategyName(BotStrategy s);
std::optional<BotStrategy> strategyFromName(const std::string& name);
