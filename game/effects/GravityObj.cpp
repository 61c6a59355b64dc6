#include "effects/GravityObj.h"

std::shared_ptr<GravityObj> GravityObj::make(int, int, const std::string&, bool, double, double,
                                             double, double, double, double, double, int) {
    return nullptr;
}
void GravityObj::init(int, int, const std::string&, bool, double, double, double, double, double,
                      double, double, int) {}
void GravityObj::update() {}
void GravityObj::free() {}
