#include "lintel/ui/colours.h"

namespace lintel {
namespace {

struct RoleColours {
    ColourRole* role;
    Attribute monochrome;
    Attribute colour;
};

constexpr RoleColours ROLES[] = {
    {&ListCursor, 0x07, 0x5F},  {&ListText, 0x70, 0x70},         {&MenuText, 0x07, 0x70},
    {&MenuCursor, 0x70, 0x07},  {&MenuCursorLetter, 0x70, 0x0C}, {&MenuLetter, 0x0F, 0x74},
    {&MenuFrame, 0x07, 0x71},   {&BarText, 0x07, 0x03},          {&BarLetter, 0x0F, 0x0B},
    {&KeyText, 0x0F, 0x1E},     {&BgBlack, 0x00, 0x00},          {&BgBlue, 0x00, 0x10},
    {&BgGreen, 0x70, 0x20},     {&BgCyan, 0x00, 0x30},           {&BgRed, 0x00, 0x40},
    {&BgGray, 0x70, 0x70},      {&FgBlack, 0x00, 0x00},          {&FgBlue, 0x07, 0x01},
    {&FgRed, 0x00, 0x04},       {&FgMagenta, 0x00, 0x05},        {&FgGray, 0x07, 0x07},
    {&FgDarkGray, 0x08, 0x08},  {&FgLightBlue, 0x0F, 0x09},      {&FgLightGreen, 0x0F, 0x0A},
    {&FgLightCyan, 0x0F, 0x0B}, {&FgLightRed, 0x0F, 0x0C},       {&FgYellow, 0x0F, 0x0E},
    {&FgWhite, 0x0F, 0x0F},
};

}  // namespace

void SelectColourSet() {
    for (const RoleColours& entry : ROLES) *entry.role = MonoColours ? entry.monochrome : entry.colour;
}

}  // namespace lintel
