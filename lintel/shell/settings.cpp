#include "lintel/shell/settings.h"

#include <algorithm>

#include "lintel/shell/command_line.h"
#include "lintel/shell/directory_sort.h"
#include "lintel/ui/io_errors.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/options.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "lintel/ui/user_hotkeys.h"
#include "platform/dos/files.h"
#include "platform/dos/process.h"

namespace lintel {
namespace {

constexpr std::string_view CODE_TABLES_MARK = "$COMPDATA";
constexpr std::string_view DEFAULT_OPTIONS = "0000000 1000";
constexpr size_t SORT_ORDER_AT = 2;
constexpr size_t SAVER_MINUTES_AT = 7;
constexpr int SAVER_MINUTES_WIDTH = 3;
constexpr int ERROR_TEXT_WIDTH = 26;

struct Flag {
    size_t at;
    bool* option;
};
constexpr Flag FLAGS[] = {
    {0, &SkipOpeningOption}, {1, &SoundOff},         {3, &ReturnToStartOption}, {4, &ViewerWideDisplay},
    {5, &QuickPaging},       {6, &DefaultTo25Lines}, {10, &Clock12Hour},
};

// The options and the hot-key fields as this run last read or wrote them.
std::string SavedOptions;
std::vector<std::string> SavedHotkeys;
// The file that they came from, held, and what it held then: a save goes into that file, and through a link
// only where the link led there when it was read.
dos::FileDetails SettingsFile;
std::string SettingsRead;

std::string OptionLine() {
    std::string line(DEFAULT_OPTIONS);
    for (const Flag& flag : FLAGS) line[flag.at] = *flag.option ? '1' : '0';
    line[SORT_ORDER_AT] = static_cast<char>('0' + SortOrder);
    return line.replace(SAVER_MINUTES_AT, SAVER_MINUTES_WIDTH,
                        RightAligned(SaverMinutes, SAVER_MINUTES_WIDTH));
}

// What a short line lacks keeps its default.
void ApplyOptionLine(std::string line) {
    line += DEFAULT_OPTIONS.substr(std::min(line.size(), DEFAULT_OPTIONS.size()));
    for (const Flag& flag : FLAGS) *flag.option = line[flag.at] != '0';
    const int order = line[SORT_ORDER_AT] - '0';
    SortOrder =
        order >= SORT_UNSORTED && order <= SORT_BY_NUMBER ? static_cast<SortKey>(order) : SORT_UNSORTED;
    const int64_t minutes = StrToInt(line.substr(SAVER_MINUTES_AT, SAVER_MINUTES_WIDTH)).value_or(0);
    SaverMinutes = std::clamp<int>(minutes, 0, MAX_SAVER_MINUTES);
}

// The line as this run would write it had it read `line`; the options in force stay as they are.
std::string NormalOptionLine(const std::string& line) {
    const std::string ours = OptionLine();
    ApplyOptionLine(line);
    const std::string normal = OptionLine();
    ApplyOptionLine(ours);
    return normal;
}

// Another Lintel may have saved options meanwhile: only those that this run has changed are written.
std::string MergedOptionLine(const std::string& fileLine) {
    std::string line = NormalOptionLine(fileLine);
    const std::string ours = OptionLine();
    for (size_t at = 0; at < line.size();) {
        const size_t width = at == SAVER_MINUTES_AT ? SAVER_MINUTES_WIDTH : 1;
        if (ours.compare(at, width, SavedOptions, at, width) != 0) line.replace(at, width, ours, at, width);
        at += width;
    }
    return line;
}

// Path and command of each hot key in turn, as the file holds them.
std::vector<std::string> HotkeyFields() {
    std::vector<std::string> fields;
    for (int n = 1; n <= HOTKEY_COUNT; ++n) {
        fields.push_back(HotkeyPaths[n]);
        fields.push_back(HotkeyCommands[n]);
    }
    return fields;
}

// Takes the next line off `rest`, without its line end.
std::string TakeAnyLine(std::string_view& rest) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(line.size() + 1, rest.size()));
    return TrimTrailing(line, '\r');
}

// The code tables are never taken.
std::string TakeLine(std::string_view& rest) {
    return rest.starts_with(CODE_TABLES_MARK) ? "" : TakeAnyLine(rest);
}

// A line without its end mark "<", or too long for the field, was not written here. It is not used: cut, the
// path or command would lead somewhere else.
std::string HotkeyField(const std::string& line) {
    const std::string field = TrimTrailing(Left(line, Length(line) - 1));
    return line.ends_with('<') && Length(field) <= HOTKEY_FIELD_WIDTH ? field : "";
}

std::string HotkeyLine(const std::string& field) {
    return PadRight(field, ' ', HOTKEY_FIELD_WIDTH) + "<\r\n";
}

std::string SettingsFileContents() {
    std::string contents;
    dos::ReadWholeFile(HomeDir + SettingsFileName, contents);
    return Failed(CheckIoResult()) ? "" : contents;
}

void KeepSavedCopies() {
    SavedOptions = OptionLine();
    SavedHotkeys = HotkeyFields();
    HotkeysChanged = false;
}

void ReadSettingsFile() {
    SettingsFile = {};
    dos::ReadWholeFile(HomeDir + SettingsFileName, SettingsRead, &SettingsFile);
    if (Failed(CheckIoResult())) SettingsRead.clear();
    std::string_view rest = SettingsRead;
    ApplyOptionLine(TakeLine(rest));
    for (int n = 1; n <= HOTKEY_COUNT; ++n) {
        HotkeyPaths[n] = HotkeyField(TakeLine(rest));
        HotkeyCommands[n] = HotkeyField(TakeLine(rest));
    }
    KeepSavedCopies();
}

// What this run has changed, on top of what the file holds now.
std::string UpdatedContents(std::string_view old) {
    std::string contents = MergedOptionLine(TakeLine(old)) + "\r\n";
    const std::vector<std::string> ours = HotkeyFields();
    for (size_t field = 0; HotkeysChanged && field < ours.size(); ++field) {
        const std::string theirs = HotkeyField(TakeLine(old));
        contents += HotkeyLine(ours[field] != SavedHotkeys[field] ? ours[field] : theirs);
    }
    return contents.append(old);
}

void ReportFailure(std::string_view what) {
    ShowMessage(what, Left(IoErrorText(), ERROR_TEXT_WIDTH), MB_BEEP_OK);
}

}  // namespace

void LoadSettings() {
    dos::AddExitProcedure(SettingsExitProc);
    SavedCursorShape = GetCursorShape();
    HideCursor();
    HomeDir = dos::SplitPath(dos::CurrentProcess().programPath).directory;
    ReadSettingsFile();

    StartVideoMode = VideoMode = pc::GetTextMode();
    if (HasSmallFont()) VideoMode = DefaultTo25Lines ? NormalFont(VideoMode) : VideoMode | pc::SMALL_FONT;
    ParseCommandLine(dos::CurrentProcess().arguments);
    ReturnToStartDir = ReturnToStartOption || ExitAfterCommandLine || StartedFromMenu;
    SelectColourSet();
}

void SaveSettings() {
    if (OptionLine() == SavedOptions && !HotkeysChanged) return;
    const std::string path = HomeDir + SettingsFileName;
    // Read again, so as to keep what another run has saved meanwhile. A file that has taken the name is read,
    // but a link is followed only to the file that was read at the start: one that has taken the name since
    // is replaced, and the file that it leads to is neither read nor written.
    std::string old;
    dos::FileDetails loaded;
    dos::OutputFile file;
    IoResult read = dos::ReadWholeFile(path, old, &loaded, host::Links::Keep);
    if (Failed(read) && !Failed(read = dos::ReadWholeFile(path, old, &loaded)) &&
        loaded.identity != SettingsFile.identity) {
        old = SettingsRead;
        loaded = SettingsFile;
    }
    if (Failed(read) || Failed(file.Create(path, dos::CreateMode::Save, &loaded))) {
        return ReportFailure("Unable to open data file to save configuration changes.");
    }
    const std::string contents = UpdatedContents(old);
    if (Failed(file.Write(contents)) || Failed(file.Flush())) {
        return ReportFailure("Unable to write configuration changes to data file.");
    }
    if (Failed(file.Commit())) return ReportFailure("Unable to save configuration changes.");
    SettingsRead = contents;
    SettingsFile = {};
    file.Identify(SettingsFile);
    KeepSavedCopies();
}

void SettingsExitProc() {
    SetCursorShape(SavedCursorShape);
    SaveSettings();
}

std::vector<std::string> ReadCodeTableLines() {
    const std::string contents = SettingsFileContents();
    std::vector<std::string> lines;
    bool found = false;
    for (std::string_view rest = contents; !rest.empty();) {
        const std::string line = TakeAnyLine(rest);
        if (found) lines.push_back(line);
        found = found || line == CODE_TABLES_MARK;
    }
    return lines;
}

}  // namespace lintel
