/*
 * Finds two lines of text for an entry of the directory list and hands them to `ShowDescription`.
 * Parent, drives and directories are answered here. A file first goes through the recognisers of
 * `ShowContents`, and only if none takes it is it judged by name, then by its VTX header, then by
 * a probe of its contents. The guess by extension merely adds a second line to what the probe
 * found.
 */
#include "lintel/viewers/describe.h"

#include <algorithm>
#include <optional>

#include "lintel/shell/current_path.h"
#include "lintel/shell/directory_list.h"
#include "lintel/ui/events.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/scoped_value.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/contents.h"
#include "lintel/viewers/text/line_reader.h"
#include "lintel/viewers/vtx.h"
#include "platform/dos/host_paths.h"

namespace lintel {
namespace {

// The comparison is exact, so `ext` is held with its dot and in capitals: ".PAS" is found, ".pas"
// is not.
struct Guess {
    std::string_view ext;
    std::string_view text;
};

constexpr Guess GUESSES[] = {
    {".BAS", "Probably a BASIC program"},
    {".PAS", "Probably a Pascal program source code file"},
    {".C", "Probably a C program source code file"},
    {".CPP", "Probably a C++ program source code file"},
    {".H", "Probably a program header file"},
    {".ASM", "Probably an assembly-language program source code file"},
    {".PL", "Probably a PERL script"},
    {".SH", "Probably a UNIX shell script"},
    {".HTM", "Probably a World Wide Web HTML document"},
    {".OBJ", "Probably an object file for program compilation"},
    {".LIB", "Probably a library file for program compilation"},
    {".TPU", "Probably a Turbo Pascal unit file"},
    {".PRJ", "Probably a project file for program compilation"},
    {".MAK", "Probably a 'make' file for program compilation"},
    {".DOC", "Probably a word processor document"},
    {".HLP", "May be a Windows help system file"},
    {".PIF", "Probably a Windows Program Information File"},
    {".ICO", "Probably a Windows icon file"},
    {".JPG", "Probably a JPEG graphic file"},
    {".JPE", "Probably a JPEG graphic file"},
    {".PNG", "Probably a Portable Network Graphics (PNG) graphic file"},
    {".INI", "Probably a program initialization file"},
    {".GRP", "Probably a Windows group file"},
    {".TTF", "Probably a TrueType font"},
    {".MID", "Probably a MIDI sound file"},
    {".WRI", "Probably a Windows Write document"},
    {".XLS", "Probably an Excel spreadsheet"},
    {".BAK", "Probably a backup copy of something that has been modified"},
    {".OLD", "Probably a backup copy of something that has been modified"},
};

// `pattern` may hold wildcards. The other two become the two lines of a `Description`, and an
// empty `detail` leaves the second line out.
struct KnownFile {
    std::string_view pattern;
    std::string_view kind;
    std::string_view detail;
};

constexpr std::string_view PART_OF_DOS = "part of your DOS system.";
constexpr std::string_view NEEDED_TO_BOOT = "You need this in your root directory to boot DOS.";

// The first that matches counts.
constexpr KnownFile KNOWN_FILES[] = {
    {"AUTOEXEC.BAT", "the batch file that is run", "when you boot your system."},
    {"CONFIG.SYS", "the file with system configuration",
     "and driver initialization items for use on startup"},
    {"IO.SYS", PART_OF_DOS, NEEDED_TO_BOOT},
    {"MSDOS.SYS", PART_OF_DOS, NEEDED_TO_BOOT},
    {"IBMBIO.SYS", PART_OF_DOS, NEEDED_TO_BOOT},
    {"IBMDOS.SYS", PART_OF_DOS, NEEDED_TO_BOOT},
    {"*.SYS", "a device driver or other system file", ""},
    {"*.BAT", "a batch file", ""},
};

// `kind` follows "NAME is ", and `detail` is the second line.
struct Description {
    std::string kind;
    std::string detail;
};

// Nothing when Esc stopped the count.
std::optional<Description> DescribeDirectory(DirEntry& entry) {
    // A floppy size of 0 is taken as not counted yet, so such a directory is scanned. Otherwise
    // the totals kept in the entry serve again without a scan. A link is scanned each time,
    // because its totals are not kept.
    const std::optional<TreeTotals> totals =
        entry.isLink || entry.sizeFloppy == 0 ? ScanDirectoryTotals(CurrentPath + entry.name) : entry;
    // Leaves before anything is stored, so a count stopped halfway never ends up in the entry.
    if (!totals) return std::nullopt;
    // To the marks, a link stays a leaf.
    if (!entry.isLink) static_cast<TreeTotals&>(entry) = *totals;
    return Description{"a directory.  Statistics including its subdirectories:",
                       IntToStr(totals->fileCount) + " files, " + IntToStr(totals->sizeBytes) + " bytes (" +
                           IntToStr(totals->sizeFloppy) + " on floppy, " + IntToStr(totals->sizeHardDisk) +
                           " on hard disk)"};
}

// The extension's guess is used only for plain binary and text, where the probe says little. The
// other types already name the format or the reason why there is none.
Description DescribeByProbe(const std::string& name) {
    const FileProbe probe = ProbeFileType(CurrentPath + name);
    const std::string guess(GuessByExtension(dos::RealExtension(CurrentPath + name)));
    switch (probe.type) {
        case FileType::Binary: return {"a binary file", guess};
        case FileType::Text: return {"a text file", guess};
        case FileType::WordPerfect: return {"a WordPerfect file"};
        case FileType::Compressed:
            return {"a Corvella compressed text file",
                    probe.compressedTitle.empty() ? "" : "Original Name: " + probe.compressedTitle};
        case FileType::Empty: return {"an empty file"};
        default: return {"unreadable"};
    }
}

Description DescribePlainFile(const std::string& name) {
    // An alias's extension may be cut from a longer one: README.sysctl is no driver.
    const std::string realName = dos::RealName(CurrentPath + name);
    // Exact names stand before the wildcards, and the order must stay so: CONFIG.SYS also matches
    // "*.SYS" and would otherwise be called a device driver.
    for (const KnownFile& known : KNOWN_FILES) {
        if (dos::MatchesPattern(realName, known.pattern)) {
            return {std::string(known.kind), std::string(known.detail)};
        }
    }
    // A file that cannot be read does not end the report that it is part of.
    const ScopedValue abort(AbortFlag, false);
    // No result can mean either that this is no VTX file or that reading failed. `AbortFlag`,
    // cleared just above, tells the two apart below, and a file that failed here is not probed
    // again. The caller's value of the flag returns when the function ends.
    if (const auto vtx = ReadVtxInfo(CurrentPath + name)) {
        return {"a Corvella VTX data file: " + vtx->title + ' ' + vtx->version, vtx->about};
    }
    return AbortFlag ? Description{"unreadable"} : DescribeByProbe(name);
}

}  // namespace

void DescribeFile(int index, bool inMarkedSequence) {
    if (index > DirEntryCount()) return Beep();
    // `ShowDescription` reads this flag to choose between a box and report lines, so it has to be
    // set before any branch runs. The former value comes back on every way out.
    const ScopedValue sequence(ViewingMarkedSequence, inMarkedSequence);
    DirEntry& entry = DirEntries[index];
    // The parent and the drives are dealt with first, so that neither is scanned for totals nor
    // passed to the recognisers.
    if (entry.IsParent()) {
        SplitCurrentPath();
        ShowDescription(".. represents the parent directory:", ParentPath);
    } else if (entry.IsDrive()) {
        ShowDescription(entry.name + " represents a different drive.",
                        "Press ENTER to change to that drive.");
    } else if (entry.isDirectory || !ShowContents(CurrentPath + entry.name, true)) {
        // Reached for a directory, which skips `ShowContents` altogether, or for a file that no
        // recogniser took. One that was taken has already been described, and nothing more is to
        // be said.
        const auto description = entry.isDirectory ? DescribeDirectory(entry) : DescribePlainFile(entry.name);
        // Nothing is shown when Esc stopped the count.
        if (description) ShowDescription(entry.name + " is " + description->kind, description->detail);
    }
}

// The view returned points into the constant table or at a literal, so it stays valid for the
// whole run.
std::string_view GuessByExtension(std::string_view ext) {
    const auto found = std::ranges::find(GUESSES, ext, &Guess::ext);
    return found == std::end(GUESSES) ? "" : found->text;
}

}  // namespace lintel
