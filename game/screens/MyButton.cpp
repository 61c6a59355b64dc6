#include "screens/MyButton.h"

MyButton::MyButton(const std::string&, const std::string&) : eng::Button(nullptr) {}
void MyButton::init(double, double, double, std::uint32_t, const std::string&) {}
void MyButton::free() {}
