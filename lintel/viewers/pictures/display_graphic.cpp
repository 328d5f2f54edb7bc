/*
 * Shows a picture in a graphics mode and returns to the text screen. `DisplayGraphic` chooses and
 * tests the mode, enters it through `GraphicsScreen`, enlarges the kit's buffers and lets `Show`
 * pick the decoder by kind. The guard undoes mode and buffers on every way out. F6 is passed on in
 * `ViewAsBinaryRequest`, with false as the result.
 */
#include "lintel/viewers/pictures/display_graphic.h"

#include <algorithm>
#include <utility>

#include "lintel/shell/command_line.h"
#include "lintel/shell/commands/swap.h"
#include "lintel/shell/file_access.h"
#include "lintel/shell/option_commands.h"
#include "lintel/shell/settings.h"
#include "lintel/ui/events.h"
#include "lintel/ui/options.h"
#include "lintel/ui/scoped_value.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/contents.h"
#include "lintel/viewers/pictures/display_mode.h"
#include "lintel/viewers/pictures/ilbm_viewer.h"
#include "lintel/viewers/pictures/image_library.h"
#include "platform/dos/heap.h"
#include "platform/graphics/kit_files.h"
#include "platform/graphics/kit_modes.h"
#include "platform/graphics/picture_file.h"

namespace lintel {
namespace {

using namespace graphics;

constexpr int64_t LARGEST_WORK_BUFFER = 65535;

bool SvgaInitialised = false;

void RestoreTextScreen() {
    ApplyVideoMode();
    // A size of 0 takes back what `LendWorkBuffer` set.
    KitImageBuffer(0);
    KitJpegBuffer(0);
}

// The text screen also comes back on Ctrl-Break, for the screen that explains the end.
class GraphicsScreen {
public:
    // The saver is already off when the mode changes, as members are initialised before this body.
    explicit GraphicsScreen(int mode) { KitSetMode(mode); }
    GraphicsScreen(const GraphicsScreen&) = delete;
    GraphicsScreen& operator=(const GraphicsScreen&) = delete;
    ~GraphicsScreen() { RestoreTextScreen(); }

private:
    // The saver would run unseen, and swallow the key that is meant to end the picture.
    ScopedValue<int> noSaver_{SaverMinutes, 0};
};

void LendWorkBuffer() {
    // Half the largest free block, because the size is set for two buffers: 100000 free gives
    // 50000, and 200000 is held to 65535. If that is no more than the usual size, the buffers are
    // left alone.
    const auto size = static_cast<size_t>(std::min(dos::MaxAvail() / 2, LARGEST_WORK_BUFFER));
    if (size <= PictureFile::USUAL_BUFFER_SIZE) return;
    KitImageBuffer(size);
    KitJpegBuffer(size);
}

// The companion's exit code does not come back, but it leaves the graphics mode when it fails.
bool ShowThroughCompanion(const std::string& path, const PictureFacts& picture) {
    const int mode = KitGetMode();
    std::string command = HomeDir + "lintelpx " + path;
    for (const int64_t number : {int64_t{mode}, picture.width, picture.height}) {
        command += ' ' + IntToStr(number);
    }
    // A mode that differs from the one noted before the call is the sign of failure. The companion
    // is started only if its file exists.
    return FileExists(HomeDir + "lintelpx.exe") && ExecShellCommand(command) == 0 && KitGetMode() == mode;
}

bool Show(const std::string& path, const PictureFacts& picture) {
    using enum PictureKind;
    switch (picture.kind) {
        case Pcx: return KitShowPcx(path, picture.colours == 2 ? Palette::Keep : Palette::Load) == KIT_SHOWN;
        case Gif: return ShowThroughCompanion(path, picture);
        case Bmp: return KitShowBmp(path) == KIT_SHOWN;
        case Iff: return ShowIlbm(path) == IlbmResult::Shown;
        case Library: return BrowseImageLibrary(path) == BrowseResult::Shown;
        case Flic: return KitShowFlic(path) == KIT_SHOWN;
        case Jpeg: return KitShowJpeg(path) == KIT_SHOWN;
        default: return false;
    }
}

}  // namespace

bool DisplayGraphic(const std::string& path, const PictureFacts& picture) {
    // The exchange marks the start-up as done in the same step, so it happens once until
    // `InitGraphicsUnit` clears the mark.
    if (SvgaEnabled && !std::exchange(SvgaInitialised, true)) KitSvgaInit();
    const int mode = ChooseDisplayMode(path, picture);
    if (!KitTestMode(mode)) {
        // Asked before the mode is changed, so the box appears on the text screen. The answer is
        // turned round: F6 must give false, and any other key counts as taken.
        return !AskViewAsBinary("Unable to display this graphic on your display adapter.",
                                dos::SplitPath(path).FileName());
    }

    const GraphicsScreen screen(mode);
    LendWorkBuffer();
    // A failed picture returns false without asking for hex.
    if (!Show(path, picture)) return false;
    // The browser has its own keys, and leaves the last one.
    if (picture.kind != PictureKind::Library) WaitEventAndRelease();
    if (KeyCode == KEY_F6) ViewAsBinaryRequest = true;
    return KeyCode != KEY_F6;
}

void InitGraphicsUnit() { SvgaInitialised = false; }

}  // namespace lintel
