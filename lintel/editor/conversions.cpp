/*
 * Runs a converter over the editor's text, line by line, once the user has agreed. ConvertLines
 * gathers the new lines apart and exchanges them for the old ones at the end, so the text store
 * keeps its line numbers during the work. A converter answers with the new text, or with nothing
 * to have the line removed. The code page and menu converters treat a line by itself, while the
 * HTML one remembers an open tag between lines.
 */
#include "lintel/editor/conversions.h"

#include <functional>
#include <optional>

#include "lintel/editor/block_marks.h"
#include "lintel/editor/text_store.h"
#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/screen.h"

namespace lintel {
namespace {

constexpr size_t NOT_FOUND = std::string::npos;

// The nearest PC character for each code from 80h on.
constexpr int FIRST_EXTENDED = 0x80;
// Both tables hold 128 characters, one for each code from 80h to FFh, so the code less 80h is
// always a valid index.
constexpr std::string_view FROM_MACINTOSH =
    "\x8E\x8F\x80\x90\xA5\x99\x9A\xA0\x85\x83\x84\x83\x86\x87\x82\x8A"   // 80h
    "\x88\x89\xA1\x8D\x8C\x8B\xA4\xA2\x95\x93\x94\x93\xA3\x97\x96\x81"   // 90h
    "\x5E\xF8\x9B\x9C\x15\x2A\x14\xE1\x52\x43\x20\x27\x22\x20\x92\xED"   // A0h
    "\xEC\xF1\xF3\xF2\x9D\xE6\xEB\xE4\xE3\xE3\x20\x61\x6F\xEA\x91\x6F"   // B0h
    "\xA8\xAD\xAA\xFB\x66\x20\x20\xAE\xAF\x2E\x20\x8F\x8E\x99\x4F\x6F"   // C0h
    "\x2D\x2D\x22\x22\x27\x27\xF6\x7F\x98\x59\x7C\x20\x3C\x3E\x20\x20"   // D0h
    "\x20\x2A\x2C\x20\x25\x41\x45\x41\x45\x45\x49\x49\x49\x49\x4F\x4F"   // E0h
    "\x20\x4F\x55\x55\x55\x31\x5E\x7E\x2D\x20\x20\xF8\x2C\x22\x20\x20";  // F0h
constexpr std::string_view FROM_WINDOWS =
    "\x20\x20\x2C\x66\x22\x2E\x20\x20\x5E\x25\x53\x3C\x4F\x20\x20\x20"   // 80h
    "\x20\x27\x27\x22\x22\x2A\x2D\x2D\x7E\x54\x53\x3E\x6F\x20\x20\x20"   // 90h
    "\x20\xAD\x9B\x9C\x20\x9D\x7C\x15\x22\x43\x20\xAE\x20\x2D\x52\x20"   // A0h
    "\x20\xF1\x20\x20\x27\xE6\x14\x20\x2C\x20\xF8\xAF\xAC\xAB\x20\xA8"   // B0h
    "\x41\x41\x41\x41\x8E\x8F\x92\x80\x45\x90\x45\x45\x49\x49\x49\x49"   // C0h
    "\x44\xA5\x4F\x4F\x4F\x4F\x99\x78\xED\x55\x55\x55\x9A\x59\x20\xE1"   // D0h
    "\x85\xA0\x83\x83\x84\x86\x91\x87\x8A\x82\x88\x89\x8D\xA1\x8C\x8B"   // E0h
    "\x20\xA4\x95\xA2\x93\x93\x94\xF6\x6F\x97\xA3\x96\x81\x79\x20\x98";  // F0h

// The new text of a line, never longer than the old; nothing when the line is to go.
using Converted = std::optional<std::string>;
using Converter = std::function<Converted(const EditorLine& line)>;

std::string ProgressText(int line, int count, int digits) {
    return "Converting line " + RightAligned(line, digits) + '/' + RightAligned(count, digits);
}

void ConvertLines(const Converter& convert) {
    const int count = EditorLineCount();
    // The width is taken from the total, so that the progress text does not change its length as
    // the numbers grow.
    const int digits = Length(RightAligned(count, 4));
    const WorkingBox box(ProgressText(0, count, digits));
    Lines result;
    int done = 0;
    // Cleared before and after, so that an earlier Esc does not stop this run and this one does
    // not stop the next command.
    AbortFlag = false;
    while (done < count && !AbortRequested()) {
        // Lines removed so far, taken before `done` moves on. If 2 of the first 5 lines out of 10
        // went, the sixth is shown as 4 of 8, its number in the new text.
        const int removed = done - CountOf(result);
        const EditorLine& line = GetEditorLine(++done);
        WriteHighlightedLine(MessageRow(1), ProgressText(done - removed, count - removed, digits),
                             KEEP_COLOURS, KEEP_COLOURS);
        const Converted text = convert(line);
        // Nothing compares unequal to any text, so a removed line counts as a change too. A run
        // that alters nothing leaves the marks and the modified flag as they were.
        if (text != line.text) MarkTextChanged();
        text ? result.push_back({*text, line.continues}) : DetachContinuation(done);
    }
    AbortFlag = false;
    // After Esc just the lines already done are exchanged; those behind them stay unconverted.
    ReplaceEditorLines(1, done, std::move(result));
}

void ConvertIfConfirmed(const std::string& line1, std::string_view line2, const Converter& convert) {
    ShowMessage(line1, line2, MB_OK_ABORT);
    if (KeyCode != KEY_ESC) ConvertLines(convert);
}

void StripIfConfirmed(const std::string& kind, const Converter& convert) {
    ConvertIfConfirmed("Stripping " + kind + " embedded tags", "to convert file to plain ASCII.", convert);
}

// A tag, and a quoted value in it, may run on from one line to the next.
class HtmlStripper {
public:
    Converted operator()(const EditorLine& line) {
        // A line that was empty before is kept, unlike one that stripping leaves empty, which is
        // removed at the end.
        if (line.text.empty()) return "";
        std::string plain;
        std::string_view rest = line.text;
        while (!rest.empty()) {
            // With a tag still open from the line before, the tag part starts at once.
            const size_t start = inTag_ ? 0 : rest.find('<');
            if (start == NOT_FOUND) break;
            // In "a<b>c" the tag is at 1 to 3: "a" is kept, "<b>" adds nothing, and "c" is added
            // after the loop.
            const size_t close = rest.find('>', start);
            inTag_ = close == NOT_FOUND;
            const size_t end = inTag_ ? rest.size() : close + 1;
            plain += ReplaceChar(std::string(rest.substr(0, start)), '>', ' ');
            plain += AltText(rest.substr(start, end - start));
            rest.remove_prefix(end);
            // The end of a tag also ends a quoted value that was never closed.
            inQuote_ = inQuote_ && inTag_;
        }
        plain += rest;
        return plain.empty() ? Converted() : plain;
    }

private:
    std::string AltText(std::string_view tag) {
        // The tag part begins in the middle of a value from the line before, so there is no
        // attribute name to look for.
        if (inQuote_) return UpToQuote(tag);
        // If ALT is absent the search for '=' starts beyond the end and finds nothing either. From
        // alt="Logo" and alt=Logo alike comes Logo.
        const size_t equals = tag.find('=', UpperCase(tag).find("ALT"));
        if (equals == NOT_FOUND) return "";
        const std::string value = TrimLeading(tag.substr(equals + 1));
        return value.starts_with('"') ? UpToQuote(value.substr(1))
                                      : value.substr(0, value.find_first_of(" >"));
    }

    std::string UpToQuote(std::string_view value) {
        const size_t quote = value.find('"');
        // No closing quote means that the value goes on in the next line.
        inQuote_ = quote == NOT_FOUND;
        return std::string(value.substr(0, quote));
    }

    bool inTag_ = false;
    bool inQuote_ = false;
};

Converted WithoutMenuMarkup(const EditorLine& line) {
    std::string_view text = line.text;
    // A continued line starts in the middle of the text, where '^' is an ordinary character.
    // Elsewhere leading "^C" pairs are taken off, and any other '^' removes the whole line.
    while (!line.continues && text.starts_with('^')) {
        if (!text.starts_with("^C")) return std::nullopt;
        text.remove_prefix(2);
    }
    std::string plain;
    for (size_t at = 0; at < text.size(); ++at) {
        switch (text[at]) {
            // The character behind '~' is taken as it is, and a '~' at the very end adds nothing.
            // "^C_Files~_1|2" becomes "Files_1_2".
            case '~': plain += text.substr(++at, 1); break;
            case '|': plain += '_'; break;
            case '_':
            case '{':
            case '}': break;
            default: plain += text[at];
        }
    }
    return plain;
}

}  // namespace

void ConvertCodePage(ForeignCodePage source) {
    const bool windows = source == ForeignCodePage::Windows;
    const std::string_view table = windows ? FROM_WINDOWS : FROM_MACINTOSH;
    const auto translate = [table](const EditorLine& line) {
        std::string text = line.text;
        for (char& c : text) {
            // A plain char may be signed, so without the cast codes from 80h on could be negative
            // and be passed over.
            if (const auto code = static_cast<uint8_t>(c); code >= FIRST_EXTENDED) {
                c = table[code - FIRST_EXTENDED];
            }
        }
        return text;
    };
    const std::string name = windows ? "Windows" : "Macintosh";
    ConvertIfConfirmed("Converting " + name + " extended characters", "to PC extended ASCII.", translate);
}

// A new stripper for each command starts outside any tag; the same one then sees every line of the
// run.
void StripHtmlTags() { StripIfConfirmed("HTML", HtmlStripper()); }

void StripMenuMarkup() { StripIfConfirmed("KETH", WithoutMenuMarkup); }

}  // namespace lintel
