/*
 * Recognises programs by the .COM extension or by the "MZ" at the start of the file, and picks the
 * sentence that describes them. `Examine` fills a `Program`, and `IdentifyExecutable` turns that
 * into a description, an offer to run the file or view it in hex, or a refusal that leaves it to
 * the text viewer. The last key travels from the offer to the run step in `KeyCode`.
 */
#include "lintel/viewers/executables.h"

#include <algorithm>
#include <optional>

#include "lintel/shell/commands/run_command.h"
#include "lintel/ui/events.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/record_reader.h"
#include "platform/dos/process.h"

namespace lintel {
namespace {

// `runnable` counts only together with `hasScreen`, since the offer to run is part of that screen.
// `compressed` is filled in by `Examine` once the kind is known.
struct Program {
    std::string_view identity;  // the rest of the sentence that starts with its name
    bool hasScreen;             // otherwise it is only described
    bool runnable = false;
    bool compressed = false;
};

struct WindowsKind {
    std::string_view ext;
    Program program;
};
constexpr WindowsKind WINDOWS_KINDS[] = {
    {".SCR", {" is a Windows screen saver", true}},
    {".MOD", {" is a Windows module", true}},
    {".DLL", {" is a Windows Dynamic Link Library file", true}},
    {".DRV", {" is a Windows device driver", false}},
    {".FON", {" is a Windows bitmap font", false}},
    {".FOT", {" is a Windows system file for a TrueType font", false}},
    {".EXE", {" is a Windows application", true}},
};

Program WindowsProgram(const ListingContext& context) {
    const auto found = std::ranges::find(WINDOWS_KINDS, context.ext, &WindowsKind::ext);
    // An extension outside the table gets a sentence but no screen, so it is described and never
    // offered.
    return found == std::end(WINDOWS_KINDS) ? Program{" seems to be a Windows application or module", false}
                                            : found->program;
}

// The order goes from the particular to the general. The running program and LINTEL.EXE leave
// `runnable` false, so starting them is not offered. A renamed .EXE is marked runnable but has no
// screen, and so gets no offer either.
Program DosProgram(const ListingContext& context) {
    const bool command = context.ext == ".COM" || context.ext == ".EXE";
    if (context.path == dos::CurrentProcess().programPath) {
        return {" is the program you're running right now!", command};
    }
    if (context.nameExt == "LINTEL.EXE") return {" is probably a version of this Lintel program.", true};
    const std::string_view identity =
        context.path == dos::GetEnv("COMSPEC") ? " is the current DOS command interpreter."
        : context.nameExt == "COMMAND.COM"     ? " is a copy of the DOS command interpreter."
        : context.ext == ".COM"                ? " is a runnable program or command"
        : context.ext == ".EXE"                ? " is a DOS executable program file"
                                               : " is an .EXE program file, renamed to a different extension";
    return {identity, command, true};
}

std::optional<Program> Examine(const ListingContext& context) {
    // A .COM file has no header to check, so the extension alone decides and the file is not
    // opened.
    if (context.ext == ".COM") return DosProgram(context);

    constexpr int HEADER_SIZE = 62;
    constexpr int RELOCATIONS_BEHIND_NEW_HEADER = 0x40;
    RecordReader file(context.path);
    const dos::ByteReader header = file.ReadToBuffer(HEADER_SIZE);
    if (!header.Matches(0, "MZ")) return std::nullopt;
    // LZEXE leaves its mark at bytes 28 to 31, such as "LZ91".
    const bool compressed =
        header.Matches(28, "LZ") && dos::IsDigit(header.Byte(30)) && dos::IsDigit(header.Byte(31));
    // The word at 60 gives the place of the new header, and is the last thing in the 62 bytes
    // read. It is followed only when byte 24 allows for such a header, as an older program may
    // hold anything there.
    const bool forWindows =
        header.Byte(24) >= RELOCATIONS_BEHIND_NEW_HEADER && file.ReadAt(header.Word(60), 2).Matches(0, "NE");
    Program program = forWindows ? WindowsProgram(context) : DosProgram(context);
    program.compressed = compressed;
    return program;
}

// True when the answer is F6.
bool OfferProgram(const std::string& line, bool runnable) {
    const std::string prompt = "~ F6 ~ to view as binary, or any other key to exit.";
    const int row = MessageRow(2);
    if (!runnable) return OfferBinaryView(line, prompt, {{row, 16, 19, KEY_F6}});
    // The columns follow the prompt: " / " takes 3 and " to run it, " 12, so F6 begins at 9 + 15 =
    // 24.
    return OfferBinaryView(line, "~ / ~ to run it, " + prompt,
                           {{row, 9, 11, Plain('/')}, {row, 24, 27, KEY_F6}});
}

}  // namespace

bool IdentifyExecutable(const ListingContext& context) {
    const auto program = Examine(context);
    if (!program) return false;
    const std::string line = context.nameExt + std::string(program->identity);
    // Comes before the test of `hasScreen`, so that drivers and fonts are described as well.
    if (context.describeOnly) {
        ShowDescription(line, program->compressed ? "Compressed using LZEXE" : "");
        return true;
    }
    if (!program->hasScreen) return false;

    GreyMenuBar();
    if (ViewingMarkedSequence) {
        RedrawMainScreen();
        WriteStatusLine("Press ~SPACE~ to go to the next marked file.");
    }
    // `Verbatim` keeps a '~' in the file name from being read as markup. `ShowDescription` does
    // this itself, so it gets the bare line.
    if (OfferProgram(Verbatim(line), program->runnable)) return false;
    // '/' can be typed without its button being there, so `runnable` is tested again. For other
    // programs it is just a key that leaves.
    if (program->runnable && CharOf(KeyCode) == '/') {
        RunProgramFile(context.path);
        RedrawMainScreen();
    }
    return true;
}

}  // namespace lintel
