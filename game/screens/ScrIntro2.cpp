/*
 * Supplies the briefing of the second episode; drawing, timing and buttons come from ScrIntro.
 */
#include "screens/ScrIntro2.h"

std::string ScrIntro2::briefing(int language) const {
    if (language == 1) return "Criminals abducted 10 presidents.\n You must free them.";
    if (language == 2) return "Похищены 10 президентов.\n Ваша задача освободить их.";
    return "";
}
