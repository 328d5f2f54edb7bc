/*
 * Reads a VTX file record by record until it has met both a document and an about record. The
 * reader shares a position and an in-record flag among its methods: BeginRecord sets the flag,
 * "$EOC" clears it, and while it is clear a read gives an empty string. Asking for more values
 * than a record holds therefore never runs into the next record.
 */
#include "lintel/viewers/vtx.h"

#include "lintel/ui/io_errors.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/text/line_reader.h"

namespace lintel {
namespace {

constexpr int LINE_WIDTH = 128;
constexpr int VALUE_WIDTH = 80;

// A ';' starts a comment, unless a backslash stands before it.
std::string WithoutComment(std::string_view line) {
    std::string text;
    for (const char c : line) {
        if (c == ';' && !text.ends_with('\\')) break;
        // The backslash gives way to the ';' it protects: `a\;b;c` becomes `a;b`.
        if (c == ';') text.pop_back();
        text += c;
    }
    return TrimLeading(TrimTrailing(text));
}

class VtxReader {
public:
    explicit VtxReader(std::string_view path) {
        reader_.Open(path);
        CheckIoResult();
        position_ = reader_.TextStart();
    }

    bool AtEnd() const { return reader_.AtEnd(position_); }

    // Returns its keyword, in upper case.
    std::string BeginRecord() {
        vtxInRecord_ = true;
        const std::string line = ReadVtxLine();
        return UpperCase(line.substr(0, line.find(' ')));
    }

    // Empty once the record has ended.
    std::string ReadVtxLine() {
        std::string line;
        while (vtxInRecord_ && line.empty() && !AtEnd()) {
            const TextLine read = reader_.ReadLine(position_, LINE_WIDTH);
            // No data file has codes without end that stand for nothing.
            if (read.isContinuation && read.Body().empty()) position_ = {reader_.TextEnd()};
            line = WithoutComment(read.Body());
        }
        if (UpperCase(line) == "$EOC") vtxInRecord_ = false;
        // Blank lines are skipped above, but a "." keeps its place among the values and reads as
        // empty.
        return vtxInRecord_ && line != "." ? line : "";
    }

    void SkipVtxRecord() {
        while (vtxInRecord_ && !AtEnd()) ReadVtxLine();
    }

private:
    LineReader reader_;
    TextPosition position_;
    bool vtxInRecord_ = false;
};

}  // namespace

std::optional<VtxInfo> ReadVtxInfo(std::string_view path) {
    VtxReader reader(path);
    VtxInfo info;
    bool hasDocument = false;
    bool hasAbout = false;
    for (; !reader.AtEnd() && !(hasDocument && hasAbout); reader.SkipVtxRecord()) {
        const std::string keyword = reader.BeginRecord();
        const bool isDocument = keyword == "$DOC";
        const bool isAbout = keyword == "$ABOUT" || keyword == "$ABOUTPC";
        hasDocument |= isDocument;
        hasAbout |= isAbout;
        // The flags outlast their record, so only the first record can end the loop here; later
        // ones of other kinds are passed over.
        if (!hasDocument && !hasAbout) break;

        // A braced list is evaluated from left to right, which keeps the three reads in file
        // order.
        const std::string values[] = {reader.ReadVtxLine(), reader.ReadVtxLine(), reader.ReadVtxLine()};
        if (isDocument) {
            info.title = Left(values[0], VALUE_WIDTH);
            info.version = Left(values[1] + '.' + values[2], VALUE_WIDTH);
        } else if (isAbout) {
            info.about = Left(values[0] + ' ' + values[2], VALUE_WIDTH);
        }
    }
    return hasDocument ? std::optional(info) : std::nullopt;
}

}  // namespace lintel
