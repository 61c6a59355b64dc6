#include "support/Harness.h"

struct Harness::Impl {};
Harness::Harness() : Harness(Options{}) {}
Harness::Harness(Options) {}
Harness::~Harness() = default;
void Harness::step(int) {}
void Harness::stepSeconds(double) {}
void Harness::startMission(int) {}
void Harness::tap(double, double) {}
bool Harness::press(const std::string&) { return false; }
bool Harness::screenshot(const std::string&) { return false; }
