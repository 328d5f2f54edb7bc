/*
 * Lists a DBase table record by record, or describes it from its header alone. WriteTable takes
 * the header, the field descriptors and the records in file order through one RecordReader, which
 * cannot go back. Each step peeks at the bytes, judges them and then skips them. The widths worked
 * out by ReadFields decide where each record starts, so a wrong width would throw off the records
 * that follow.
 */
#include "lintel/viewers/tables/dbase_viewer.h"

#include <optional>
#include <vector>

#include "lintel/ui/events.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/listing.h"
#include "lintel/viewers/record_reader.h"

namespace lintel {
namespace {

constexpr uint8_t PLAIN_TABLE = 0x03;
constexpr uint8_t TABLE_WITH_MEMOS = 0x83;
constexpr uint8_t END_OF_FIELDS = 0x0D;
constexpr uint8_t END_OF_RECORDS = 0x1A;
constexpr uint8_t DELETED = '*';

constexpr int HEADER_SIZE = 32;
constexpr int DESCRIPTOR_SIZE = 32;
constexpr int NAME_WIDTH = 11;
constexpr int SHOWN_VALUE_WIDTH = 67;
constexpr size_t MOST_SHOWN_FIELDS = 256;

struct Header {
    int64_t recordCount;
    int recordSize;
    std::string summary;
};

struct Field {
    std::string name;
    int width;
};

// shownSize covers the fields to be displayed, recordSize all of them, so that skipping a record
// passes the hidden fields too. With 258 fields of 10 bytes they are 2561 and 2581, and
// extraFieldCount is 2.
struct Layout {
    std::vector<Field> shown;
    int64_t extraFieldCount = 0;
    // Both with the flag in front of the fields.
    int64_t shownSize = 1;
    int64_t recordSize = 1;
};

std::optional<Header> ReadHeader(RecordReader& file) {
    const dos::ByteReader header = file.ReadToBuffer(HEADER_SIZE);
    const int year = header.Byte(1), month = header.Byte(2), day = header.Byte(3);
    if (header.Byte(0) != PLAIN_TABLE && header.Byte(0) != TABLE_WITH_MEMOS) return std::nullopt;
    // A plausible date is asked for as well, because one leading byte is a weak sign of the
    // format.
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    // Skipping reads nothing, so `header` stays good for the lines below.
    file.SkipBytes(HEADER_SIZE);
    // The year byte counts from 1900: 99 is shown as 99, and 104 as 2004.
    const std::string date =
        IntToStr(month) + '/' + IntToStr(day) + '/' + IntToStr(year < 100 ? year : 1900 + year);
    return Header{header.Long(4), header.Word(10),
                  "Last Updated " + date + "  -  # Records: " + IntToStr(header.Long(4))};
}

constexpr char CHARACTER_FIELD = 'C';

// Some writers keep the high byte of a character field's width where other fields keep their decimals,
// and only the record size of the header tells which of the two a table means.
std::vector<Field> ReadFields(RecordReader& file, int recordSize) {
    std::vector<Field> fields;
    std::vector<int> highBytes;
    // Both totals start at 1 for the deletion flag.
    int64_t narrowSize = 1, wideSize = 1;
    while (!AbortFlag) {
        const dos::ByteReader descriptor = file.ReadToBuffer(DESCRIPTOR_SIZE);
        const bool atEnd = descriptor.Byte(0) == END_OF_FIELDS;
        // The end mark is one byte, not a whole descriptor.
        file.SkipBytes(atEnd ? 1 : DESCRIPTOR_SIZE);
        if (atEnd || descriptor.Size() < DESCRIPTOR_SIZE) break;

        fields.push_back({PadRight(descriptor.Text(0, NAME_WIDTH), ' ', NAME_WIDTH), descriptor.Byte(16)});
        highBytes.push_back(descriptor.Byte(11) == CHARACTER_FIELD ? descriptor.Byte(17) : 0);
        narrowSize += fields.back().width;
        wideSize += fields.back().width + highBytes.back() * 256;
    }
    // A lone character field with 44 and 1 in its two bytes gives totals of 45 and 301; a record
    // size of 301 then makes it 300 wide. If neither total fits, the low bytes stand.
    if (wideSize == recordSize && narrowSize != recordSize) {
        for (size_t i = 0; i < fields.size(); ++i) fields[i].width += highBytes[i] * 256;
    }
    return fields;
}

// With `list`, the fields are also written.
Layout ReadLayout(RecordReader& file, int recordSize, bool list) {
    Layout layout;
    if (list) PagedWriteLn("Fields:");
    for (const Field& field : ReadFields(file, recordSize)) {
        if (list) PagedWriteLn("  " + field.name + " (" + IntToStr(field.width) + ')');
        layout.recordSize += field.width;
        if (layout.shown.size() < MOST_SHOWN_FIELDS) {
            layout.shown.push_back(field);
            layout.shownSize = layout.recordSize;
        } else {
            ++layout.extraFieldCount;
        }
    }
    if (list) PagedWriteLn();
    return layout;
}

// False where the records end.
bool WriteRecord(RecordReader& file, const Layout& layout, const std::string& label) {
    // A record opens with a space or '*', so a zero in front of it is filler and is stepped over.
    if (file.ReadToBuffer(1).Byte(0) == 0) file.SkipBytes(1);
    const dos::ByteReader record = file.ReadToBuffer(layout.shownSize);
    // A record cut short by the end of the file is not shown.
    const bool whole =
        record.Size() == layout.shownSize && file.SkipBytes(layout.recordSize) == layout.recordSize;
    if (!whole || record.Byte(0) == END_OF_RECORDS) return false;

    PagedWriteLn(label + (record.Byte(0) == DELETED ? " [DELETED] :" : ":"));
    for (int at = 1; const Field& field : layout.shown) {
        // The value is cut for display, but `at` moves on by the full width.
        PagedWriteLn(field.name + ": " + Left(record.Bytes(at, field.width), SHOWN_VALUE_WIDTH));
        at += field.width;
    }
    if (layout.extraFieldCount > 0) {
        PagedWriteLn("+ " + IntToStr(layout.extraFieldCount) +
                     " additional fields, which this program cannot");
        PagedWriteLn("display due to its 256-field limit.");
    }
    return true;
}

// A record is not begun at the very foot of a page.
void EndRecord() {
    if (AbortFlag) return;
    // On a screen of 25 rows, a new page begins once PageLine is past 10.
    const bool nearlyFull = PageLine > 50 || (PageToScreen && PageLine > ScreenRows - 15);
    nearlyFull ? NewPage() : PagedWriteLn();
}

bool WriteTable(const std::string& path) {
    RecordReader file(path);
    const auto header = ReadHeader(file);
    // Nothing is written before the header is accepted, so a refused file leaves no empty report.
    if (!header) return false;
    StartContentsReport(path);
    PagedWriteLn(header->summary);
    PagedWriteLn();

    // A table without records has its fields listed instead.
    const Layout layout = ReadLayout(file, header->recordSize, header->recordCount == 0);
    for (int64_t number = 1; number <= header->recordCount && !AbortFlag; ++number) {
        // The header's count is an upper limit; an end mark or the end of the file stops the
        // listing sooner.
        if (!WriteRecord(file, layout,
                         "Record #" + IntToStr(number) + " of " + IntToStr(header->recordCount))) {
            break;
        }
        EndRecord();
    }
    PagedWriteCentred("***  End of DBase file  ***");
    return true;
}

}  // namespace

bool ViewDbf(const ListingContext& context) {
    if (!context.describeOnly) {
        return RunListing(context, "Contents of DBase-format file", [&] { return WriteTable(context.path); });
    }
    RecordReader file(context.path);
    const auto header = ReadHeader(file);
    if (header) ShowDescription(context.nameExt + " is a DBase-format database file", header->summary);
    return header.has_value();
}

}  // namespace lintel
