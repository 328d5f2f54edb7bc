/*
 * Clears the mouse bridge's hot spots and countdowns, then hands out a static table of names and
 * functions that stays valid after the call.
 */
#include "records_ext/routines.h"

#include "records_ext/mouse_bridge.h"
#include "records_ext/printer_probe.h"

namespace records_ext {

std::span<const extensions::Routine> LoadModule() {
    static constexpr extensions::Routine ROUTINES[] = {
        {"M_SET_ON", M_SET_ON},   {"M_SET_OFF", M_SET_OFF}, {"M_HOT_ON", M_HOT_ON},
        {"M_HOT_OFF", M_HOT_OFF}, {"M_HOT_SET", M_HOT_SET}, {"ISPRN", ISPRN},
    };
    InitMouseBridge();
    return ROUTINES;
}

}  // namespace records_ext
