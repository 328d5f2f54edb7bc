#include "lintel/shell/command_line.h"

#include <algorithm>

#include "lintel/shell/settings.h"
#include "lintel/ui/options.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "platform/dos/host_paths.h"

namespace lintel {
namespace {

struct Switch {
    std::string_view name;
    bool* flag;
    bool value;
};

constexpr Switch SWITCHES[] = {
    {"/M", &MonoColours, true},        {"/C", &MonoColours, false},
    {"/E", &MonoColours, false},       {"/V", &MonoColours, false},
    {"/S", &SoundOff, true},           {"/SOUND", &SoundOff, false},
    {"/VER", &ShowVersionOnly, true},  {"/NOMOUSE", &NoMouse, true},
    {"/NOGFX", &NoGraphics, true},     {"/NOSVGA", &SvgaEnabled, false},
    {"/NOSB", &NoSoundBlaster, true},  {"/NOEMS", &EmsEnabled, false},
    {"/?", &ShowSwitchHelp, true},     {"/VXLS", &StartedFromMenu, true},
    {"/VXLI", &StartedFromMenu, true}, {"/Q", &SkipOpeningScreen, true},
    {"/EDIT", &EditOnStart, true},     {"/EXIT", &ExitAfterCommandLine, true},
};

void ApplyArgument(const std::string& argument) {
    const std::string name = UpperCase(argument);
    if (const auto found = std::ranges::find(SWITCHES, name, &Switch::name); found != std::end(SWITCHES)) {
        *found->flag = found->value;
    } else if (name == "/25") {
        VideoMode = NormalFont(StartVideoMode);
    } else if (name == "/43" || name == "/50") {
        if (HasSmallFont()) VideoMode = StartVideoMode | pc::SMALL_FONT;
    } else if (name == "/0") {
        VideoMode = StartVideoMode;
    } else if (const auto path = dos::PathOfArgument(argument)) {
        CommandLineTarget = UpperCase(*path);
    }
}

}  // namespace

void ParseCommandLine(const std::vector<std::string>& arguments) {
    ShowVersionOnly = ShowSwitchHelp = EditOnStart = ExitAfterCommandLine = StartedFromMenu = false;
    NoMouse = NoGraphics = NoSoundBlaster = false;
    SvgaEnabled = EmsEnabled = true;
    SkipOpeningScreen = SkipOpeningOption;
    MonoColours = AdapterClass == Adapter::Monochrome;
    CommandLineTarget.clear();
    for (const std::string& argument : arguments) ApplyArgument(argument);
}

}  // namespace lintel
