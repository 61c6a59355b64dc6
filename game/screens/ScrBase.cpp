#include "screens/ScrBase.h"

void ScrBase::activation() {}
void ScrBase::free() {}
