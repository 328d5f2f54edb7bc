/*
 * Puts one file to a fixed chain of recognisers and stops at the first that takes it, or as soon
 * as the raw bytes are asked for. Viewing and describing share the chain, and `describeOnly` in
 * the context tells them apart. The answer comes back in two parts: the return value, and
 * `ViewAsBinaryRequest`, which the F6 prompts in the second half set.
 */
#include "lintel/viewers/contents.h"

#include "lintel/ui/clock_display.h"
#include "lintel/ui/events.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/archives/archive_listers.h"
#include "lintel/viewers/directory_lister.h"
#include "lintel/viewers/executables.h"
#include "lintel/viewers/pictures/picture_recognisers.h"
#include "lintel/viewers/sound/sound_playback.h"
#include "lintel/viewers/tables/dbase_viewer.h"
#include "lintel/viewers/tables/worksheet_viewer.h"
#include "platform/dos/host_paths.h"

namespace lintel {
namespace {

using Recogniser = bool (*)(const ListingContext& context);

bool RecogniseSound(const ListingContext& context) {
    return PlaySoundFile(context.path, context.describeOnly);
}

// The order counts: a self-extracting archive is an archive before it is a program.
constexpr Recogniser RECOGNISERS[] = {
    ListDirectory,
    // Archives
    ListZip,
    ListZoo,
    ListCorvset,
    ListArc,
    ListLharc,
    ListArj,
    // Tables
    ViewSpreadsheet,
    ViewDbf,
    // Pictures and sound
    IdentifyGraphic,
    RecogniseSound,
    IdentifyAnimation,
    IdentifyJpeg,
    // Programs
    IdentifyExecutable,
};

}  // namespace

bool ShowContents(const std::string& path, bool describeOnly) {
    const dos::PathParts parts = dos::SplitPath(path);
    const ListingContext context{path, parts.FileName(), dos::RealExtension(path), describeOnly};
    PageHasMore = true;
    // Must be cleared first: an F6 left from an earlier file would end the chain after its first
    // recogniser.
    ViewAsBinaryRequest = false;
    KeyCode = NO_KEY;
    bool taken = false;
    for (const Recogniser recognise : RECOGNISERS) {
        taken = recognise(context);
        // After F6 a recogniser returns false, so the flag is tested too; otherwise the next one
        // would be asked about a file that is wanted in hex.
        if (taken || ViewAsBinaryRequest) break;
    }
    PageHasMore = false;
    return taken;
}

void ShowDescription(std::string_view line1, std::string_view line2) {
    HelpPage = HELP_DESCRIPTION;
    GreyMenuBar();
    if (!ViewingMarkedSequence) return ShowMessage(Verbatim(line1), Verbatim(line2), MB_OK);
    PagedWriteLn(std::string("- ").append(line1));
    if (!line2.empty()) PagedWriteLn(std::string("  ").append(line2));
    PagedWriteLn();
}

bool AskViewAsBinary(std::string_view message, std::string_view kindName) {
    // The button has to lie over the F6 in the prompt, which starts one column further left for
    // every two characters of the name. A name of 12 gives 19 - 6 = 13, so the button covers
    // columns 13 to 16.
    const int col = 19 - (Length(kindName) + 1) / 2;
    const std::string prompt =
        "Press ~ F6 ~ to view " + Verbatim(kindName) + " as binary, or any other key to exit.";
    return OfferBinaryView(message, prompt, {{MessageRow(2), col, col + 3, KEY_F6}});
}

bool OfferBinaryView(std::string_view message, std::string_view prompt,
                     std::initializer_list<KeyButton> buttons) {
    const HotAreaScope areas;
    const WorkingBox box(message, prompt, MB_STAY);
    AddKeyButtons(buttons);
    GetEvent();
    // Turns a click on a button into its key, so it must come before `KeyCode` is compared.
    TranslateKeyButtons(buttons);
    ClockVisible = false;
    ViewAsBinaryRequest = KeyCode == KEY_F6;
    return ViewAsBinaryRequest;
}

}  // namespace lintel
