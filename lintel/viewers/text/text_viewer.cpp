/*
 * Shows a file or a page of help in a window and carries out the user's keys until one leaves the
 * viewer. Each round draws the rows, waits for a key or a click, and offers the key to moving, to
 * general commands and to file commands in turn. Drawing comes first because it reads the rows by
 * which the scroller knows whether there is more below. The hex mode is a global shared with
 * printing, and it is put back when the viewer closes. Editing starts only after that, outside the
 * viewer.
 */
#include "lintel/viewers/text_viewer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "lintel/editor/editor.h"
#include "lintel/shell/commands/run_command.h"
#include "lintel/shell/settings.h"
#include "lintel/ui/events.h"
#include "lintel/ui/io_errors.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/options.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/scoped_value.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/scroll_bar.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/contents.h"
#include "lintel/viewers/text/print_text.h"
#include "lintel/viewers/text/text_scroller.h"
#include "lintel/viewers/text/viewer_legend.h"

namespace lintel {
namespace {

constexpr int SCROLL_BAR_ROOM = 4;
constexpr int MAX_SEARCH_LENGTH = 40;

class Viewer {
public:
    Viewer(const ViewerRequest& request, LineReader& reader);

    // True when the user left in order to edit the file.
    bool Run();

private:
    bool IsUserFile() const { return request_.page == USER_FILE; }
    bool IsUserText() const { return IsUserFile() && !reader_.HexMode(); }
    bool IsWide() const { return IsUserText() && ViewerWideDisplay; }
    int TextCol() const { return window_.col + (IsWide() ? 0 : 1); }
    ScrollBar Bar() const { return {window_.FirstTextRow(), window_.LastRow(), window_.LastCol() - 1}; }
    double BytesPerTrackRow() const;
    int ComputeViewerThumb() const;

    void SetMode(bool hex);
    void NarrowToPage();

    void Draw();
    void DrawRow(int row, const TextLine& line) const;
    void WaitForKey();
    bool LeavesViewer(KeyWord key) const;
    // These return false for a key that means nothing to them just now.
    bool Move(KeyWord key);
    bool RunCommand(KeyWord key);
    bool RunFileCommand(KeyWord key);

    bool ScrollUp(int rows);
    bool ScrollDown(int rows);
    void DragThumb();
    void SwitchMode(bool hex, const TextPosition& position);
    bool AskSearchText();
    void Search(std::string_view noMatchMessage);

    // The request, its window and the reader are only referred to, so they must outlive the
    // viewer.
    const ViewerRequest& request_;
    const TextWindow& window_;
    LineReader& reader_;
    TextScroller scroller_;
    // Filled by Draw and completed by WaitForKey, so the two must alternate.
    std::vector<KeyButton> buttons_;
    bool rotationOn_ = false;
    // The hit stays lit while it scrolls, but the next search then starts from the top row.
    std::optional<TextPosition> hit_;
    int hitLength_ = 0;
    bool searchFromHit_ = false;
};

Viewer::Viewer(const ViewerRequest& request, LineReader& reader)
    : request_(request), window_(request.window), reader_(reader), scroller_(reader, window_.TextRows()) {
    // The request is used up here, even by a help page, so it counts for one viewing.
    const bool hexRequested = std::exchange(ViewAsBinaryRequest, false);
    // The mode also sets the width by which lines are cut, so it comes before skipping pages and
    // before the first jump.
    SetMode(IsUserFile() && (hexRequested || reader.IsBinaryContent()));
    if (request.page > WHOLE_TEXT) NarrowToPage();
    scroller_.JumpToStart();
}

bool Viewer::Run() {
    for (Draw(); !reader_.ReadFailed(); Draw()) {
        WaitForKey();
        // Kept in a copy, as commands such as the search prompt change KeyCode.
        const KeyWord key = KeyCode;
        if (LeavesViewer(key)) return key == KEY_F7;
        // A file that has grown may now be scrolled further, so its size is checked before the key
        // is carried out.
        if (IsUserFile()) scroller_.FollowFile();
        if (CommandCode == THUMB_AREA) {
            DragThumb();
        } else if (!Move(key) && !RunCommand(key) && !RunFileCommand(key)) {
            Beep();
        }
    }
    return false;
}

double Viewer::BytesPerTrackRow() const {
    // With 4000 bytes and a track from row 3 to row 23, a track row stands for 4000 / 20 = 200
    // bytes.
    const auto size = static_cast<double>(reader_.TextEnd() - reader_.TextStart().offset);
    return size / (Bar().LastTrackRow() - Bar().FirstTrackRow());
}

// The ends of the track are kept for the ends of the text.
int Viewer::ComputeViewerThumb() const {
    const int first = Bar().FirstTrackRow();
    const int last = Bar().LastTrackRow();
    // The result is 0 when the text fits the window with its last row left empty.
    if (scroller_.AtTop()) return scroller_.CanScrollDown() ? first : 0;
    if (!scroller_.CanScrollDown()) return last;
    const double middle = (scroller_.Top().offset + scroller_.Bottom()) / 2.0 - reader_.TextStart().offset;
    // At 200 bytes a row and a track from 3 to 23, a middle of 1000 gives row 3 + 5 = 8. A middle
    // of 50 rounds to row 3 and is moved to 4, as row 3 would mean the very start.
    return std::clamp<int>(first + std::lround(middle / BytesPerTrackRow()), first + 1, last - 1);
}

void Viewer::SetMode(bool hex) {
    ViewerHexMode = hex;
    reader_.SetHexMode(hex);
    // IsWide asks the reader for its mode, so the reader must have been switched already. A window
    // 80 wide leaves 80 - 5 = 75 columns for text beside the scroll bar, and all 80 without it.
    scroller_.SetWidth(window_.width - (IsWide() ? 0 : 1 + SCROLL_BAR_ROOM));
}

void Viewer::NarrowToPage() {
    TextPosition start = reader_.TextStart();
    // The first call moves start to the wanted page, the second goes one page on from there. After
    // Narrow, the ends of that page are the ends of the text for scrolling, searching and the
    // thumb.
    SkipPages(reader_, start, request_.page, scroller_.Width());
    TextPosition end = start;
    SkipPages(reader_, end, 1, scroller_.Width());
    reader_.Narrow(start.offset, end.offset);
}

void Viewer::Draw() {
    // Must come before the end mark and the thumb, which depend on the rows read last.
    const std::vector<TextLine> lines = scroller_.ReadRows(hit_);
    window_.Draw(request_.title);
    if (IsUserText()) {
        const FileType type = reader_.Type();
        const std::string_view badge = type == FileType::Compressed    ? "<C>"
                                       : type == FileType::WordPerfect ? "<WP>"
                                                                       : "";
        WriteAt(window_.row, window_.LastCol() + 1 - Length(badge), FgYellow + BgRed, badge);
    }
    int row = window_.FirstTextRow();
    for (const TextLine& line : lines) DrawRow(row++, line);
    // Fewer lines than rows were read, so the mark covers no text.
    if (!scroller_.CanScrollDown()) {
        WriteCentred(window_.LastRow(), window_.col, window_.col + window_.width - SCROLL_BAR_ROOM,
                     FgYellow + BgBlue, " - END OF " + UpperCase(KindWord(request_)) + " - ");
    }
    if (!IsWide()) Bar().Draw(ComputeViewerThumb());
    buttons_ = DrawViewerKeyRows(request_);
    if (rotationOn_) DrawRotationIndicator(reader_.Rotation());
}

void Viewer::DrawRow(int row, const TextLine& line) const {
    // Columns of a line count from 1. When TextCol is 2, column 1 of the line is column 2 of the
    // screen.
    const auto recolour = [&](int lineCol, int count, Attribute attr) {
        RecolourRect(row, TextCol() + lineCol - 1, 1, count, attr);
    };
    WriteAt(row, window_.col, line.attr, (IsWide() ? "" : " ") + Left(line.text, scroller_.Width()));
    if (reader_.HexMode()) {
        recolour(1, HEX_BYTES_COLUMN - 1, FgRed + BgGray);
        recolour(HEX_CHARACTERS_COLUMN, HEX_LINE_BYTES, FgBlue + BgGray);
    }
    if (line.isContinuation) recolour(1, 1, FgRed + BgGray);
    if (line.hitCol > 0) {
        // A hit that runs on into the next line is lit up to the edge: at column 70 of 75, a hit
        // of 10 characters gets 75 - 70 + 1 = 6.
        recolour(line.hitCol, std::min(hitLength_, scroller_.Width() - line.hitCol + 1), FgYellow + BgRed);
    }
}

void Viewer::WaitForKey() {
    buttons_.push_back({1, 73, 79, KEY_F1});
    // A click on this one column in the window's top row acts as Space, which leaves the viewer.
    buttons_.push_back({window_.row, window_.col + 1, window_.col + 1, KEY_SPACE});
    ClearHotAreas();
    AddKeyButtons(buttons_);
    if (!IsWide()) Bar().AddHotAreas(ComputeViewerThumb());
    GetEvent();
    FlushKeyboard();
    // A click on the scroll bar brings a command but no key. Turned into a key, it takes the same
    // way through Move as the keyboard.
    if (KeyCode == NO_KEY) KeyCode = ScrollBarKey(CommandCode);
    TranslateKeyButtons(buttons_);
}

bool Viewer::LeavesViewer(KeyWord key) const {
    // Enter pages down through the text and leaves once its end is in view.
    if (key == KEY_ENTER) return !scroller_.CanScrollDown();
    if (key == KEY_F7) return IsUserText();
    return KeyInList(key, {KEY_ESC, KEY_F10, KEY_SPACE});
}

bool Viewer::Move(KeyWord key) {
    const int page = window_.TextRows();
    switch (key) {
        case KEY_UP:
        case KEY_LEFT:
        case KEY_SHIFT_TAB: return ScrollUp(1);
        case KEY_DOWN:
        case KEY_RIGHT:
        case KEY_TAB: return ScrollDown(1);
        case KEY_PGUP: return ScrollUp(page);
        // When the rows shown already reach the end of the text, a whole page would scroll nearly
        // all of it away, so it moves one line.
        case KEY_PGDN: return ScrollDown(scroller_.Bottom() < reader_.TextEnd() - 1 ? page : 1);
        case KEY_ENTER: return ScrollDown(page);
        case KEY_HOME: scroller_.JumpToStart(); break;
        case KEY_END: scroller_.JumpToEnd(); break;
        default: return false;
    }
    // Reached only by Home and End. The scrolling keys return above and leave the hit lit.
    hit_.reset();
    return true;
}

bool Viewer::RunCommand(KeyWord key) {
    switch (key) {
        case KEY_F1: ShowViewerHelp(request_); break;
        case KEY_F2: ToggleSound(); break;
        case KEY_F3: ToggleQuickPaging(); break;
        case KEY_F5: PrintTextFile(request_.path, request_.title, request_.page, reader_.Rotation()); break;
        case ShiftF(5): RunDosCommand("", ""); break;
        case KEY_F8:
            // Esc at the prompt skips the search, but the key still counts as used and does not
            // beep.
            if (AskSearchText()) Search("There are no matches of this string.");
            break;
        case ShiftF(8): Search("There are no more matches of this string."); break;
        default: return false;
    }
    return true;
}

bool Viewer::RunFileCommand(KeyWord key) {
    if (!IsUserFile()) return false;
    if (key == KEY_F6) {
        // The hex line that is left lies partly in the text line before; its last byte decides.
        const bool hex = reader_.HexMode();
        // From the hex line at 32 the place is 47, so a text line that starts at 40 and holds byte
        // 47 comes to the top. Switching back from 40 gives the hex line at 32 again.
        SwitchMode(!hex, {scroller_.Top().offset + (hex ? HEX_LINE_BYTES - 1 : 0)});
    } else if (key == ShiftF(6) && IsUserText()) {
        ViewerWideDisplay = !ViewerWideDisplay;
        SwitchMode(false, scroller_.Top());
        // Only the lines are cut anew, so Shift-F8 still goes on from the hit.
        return true;
    } else if (key == Ctrl('R')) {
        rotationOn_ = !rotationOn_;
        // Half the alphabet is 13 places, so text that was rotated by 13 becomes readable.
        reader_.SetRotation(rotationOn_ ? LETTER_COUNT / 2 : 0);
    } else if (rotationOn_ && (CharOf(key) == '+' || CharOf(key) == '-')) {
        // A step back is 25 places forward, which keeps the sum from going negative: 0 + 25 = 25,
        // and 25 + 1 = 26 becomes 0.
        const int step = CharOf(key) == '+' ? 1 : LETTER_COUNT - 1;
        reader_.SetRotation((reader_.Rotation() + step) % LETTER_COUNT);
    } else {
        return false;
    }
    hit_.reset();
    return true;
}

bool Viewer::ScrollUp(int rows) {
    if (scroller_.AtTop()) return false;
    scroller_.ScrollUp(rows);
    // Only a move of several rows with QuickPaging on lets the next search go on behind the hit.
    // After any other it starts at the top row and may find the same hit again.
    searchFromHit_ = searchFromHit_ && rows > 1 && QuickPaging;
    return true;
}

bool Viewer::ScrollDown(int rows) {
    if (!scroller_.CanScrollDown()) return false;
    scroller_.ScrollDown(rows);
    searchFromHit_ = searchFromHit_ && rows > 1 && QuickPaging;
    return true;
}

void Viewer::DragThumb() {
    const int row = Bar().DragThumb(ComputeViewerThumb());
    hit_.reset();
    if (row == Bar().FirstTrackRow()) return scroller_.JumpToStart();
    // The reverse of ComputeViewerThumb: row 8 on a track from row 3, at 200 bytes a row, means
    // byte 1000 of the text. That line is then put halfway down the window.
    const int64_t middle =
        reader_.TextStart().offset + std::llround((row - Bar().FirstTrackRow()) * BytesPerTrackRow());
    scroller_.JumpToLineAt({middle});
    scroller_.ScrollUp(window_.TextRows() / 2);
    // CanScrollDown speaks of the rows read last, so the rows at the new place have to be read
    // before it is asked.
    scroller_.ReadRows(hit_);
    if (row == Bar().LastTrackRow() || !scroller_.CanScrollDown()) scroller_.JumpToEnd();
}

void Viewer::SwitchMode(bool hex, const TextPosition& position) {
    // Asked before the switch, because TextStart depends on the mode: it is 0 in hex, but in text
    // it may lie further on.
    const bool atTop = scroller_.AtTop();
    SetMode(hex);
    // From the top of the dump, the text opens at its own start. The last byte of the first hex
    // line could already belong to a later line.
    scroller_.JumpToLineAt(atTop && !hex ? reader_.TextStart() : position);
}

bool Viewer::AskSearchText() {
    const HotAreaScope areas;
    const SavedScreen saved;
    ClearRows(ScreenRows - 2, 3);
    WriteAt(ScreenRows - 1, 1, ATTR_BRIGHT, "Text to search for:");
    // The label takes columns 1 to 19, so the field starts at 21 after one blank.
    EditLine({.row = ScreenRows - 1, .col = 21, .maxLen = MAX_SEARCH_LENGTH, .holdsName = false}, SearchText);
    return KeyCode != KEY_ESC;
}

void Viewer::Search(std::string_view noMatchMessage) {
    if (SearchText.empty()) return;
    {
        const WorkingBox box("Searching...");
        // A skip of 1 keeps the lit hit from being found again, yet finds one that overlaps it, as
        // "aa" does twice in "aaa". From the top row there is no skip, so a match right there
        // counts.
        hit_ = hit_ && searchFromHit_ ? reader_.SearchFile(*hit_, SearchText, 1)
                                      : reader_.SearchFile(scroller_.Top(), SearchText);
    }
    // Esc during the search sets AbortFlag. It is cleared here, as it would otherwise stop a later
    // printout at once, and remembered so that giving up is not reported as no match.
    const bool givenUp = std::exchange(AbortFlag, false);
    hitLength_ = Length(SearchText);
    searchFromHit_ = true;
    if (hit_) {
        scroller_.JumpToLineAt(*hit_);
    } else if (!givenUp) {
        ShowMessage(noMatchMessage, "", MB_BEEP_OK);
    }
}

// True when the file is to be edited next.
bool OpenAndView(const ViewerRequest& request) {
    // While this is set, RunFileViewer only beeps, so no second viewer opens on top of this one.
    const ScopedValue busy(ViewerBusy, true);
    // SetMode writes the global, so its value is kept here for whoever called the viewer.
    const ScopedValue hex(ViewerHexMode);
    const HotAreaScope areas;
    LineReader reader;
    reader.Open(request.path, MarkupOf(request.page));
    if (!Failed(CheckIoResult())) return Viewer(request, reader).Run();
    ShowMessage("Disk error; unable to read file.", "", MB_OK);
    return false;
}

}  // namespace

void RunFileViewer(const ViewerRequest& request) {
    if (ViewerBusy) return Beep();
    const bool edit = OpenAndView(request);
    // A read error leaves the flag set, and it must not reach the caller.
    AbortFlag = false;
    if (!edit) return;
    // By now the viewer's reader is gone and ViewerBusy has its former value.
    EditFile(request.path);
    // The last key pressed in the editor is not passed on to the caller.
    KeyCode = NO_KEY;
}

void InitViewerUnit() {
    ViewerBusy = ViewAsBinaryRequest = false;
    SearchText.clear();
}

}  // namespace lintel
