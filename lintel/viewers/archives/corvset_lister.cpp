// CORVSET is Corvella's own installer archive. Versions are kept in hundredths.
#include "lintel/ui/paged_output.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/archives/archive_listers.h"
#include "lintel/viewers/archives/archive_walk.h"

namespace lintel {
namespace {

// The formats that brought something new.
constexpr int WITH_PRODUCT_BLOCK = 300;  // also dates and directories
// From this format on, the packed data follows each record, so ReadRecord has to step over it to
// reach the next one.
constexpr int WITH_DATA_IN_PLACE = 400;
// Compared with the format word times 100: a word of 5 gives 500 and so selects the longer header.
constexpr int WITH_LONGER_HEADER = 500;
constexpr int WITH_THIRD_NAME_PART = 600;

constexpr int SHORT_HEADER_SIZE = 8;
constexpr int PRODUCT_HEADER_SIZE = 333;
constexpr int LONG_HEADER_SIZE = 493;
constexpr int PART_COUNT_AT = 293;

// `at` counts from the first byte of the file's header, because Text() applies it to
// productHeader_. ORIGIN ends at 297 + 36 = 333, which is exactly PRODUCT_HEADER_SIZE.
struct TextField {
    int at, width;
};
constexpr TextField MAKER_VERSION{8, 11};
constexpr TextField PRODUCT_VERSION{19, 11};
constexpr TextField PRODUCT_NAME{30, 40};
constexpr TextField PRODUCT_DESCRIPTION{70, 60};
constexpr TextField INSTALL_DIRECTORY{130, 16};
constexpr TextField RUN_COMMAND{146, 9};
constexpr TextField PREFERRED_RUN_COMMAND{155, 9};
constexpr TextField BATCH_DIRECTORY{182, 16};
constexpr TextField DOCUMENTATION_FILE{198, 13};
constexpr TextField COPYRIGHT_DATE{211, 10};
constexpr TextField COPYRIGHT_HOLDER{221, 40};
constexpr TextField ORIGIN{297, 36};

constexpr std::string_view METHODS[] = {"Stored", "LZW", "LZH"};

// Nothing for an empty text.
std::string Framed(std::string_view before, std::string_view text, std::string_view after = "") {
    // The frame disappears together with the text: " v" before "2.1" gives " v2.1", while an empty
    // version leaves no stray " v" behind.
    return text.empty() ? "" : std::string(before).append(text).append(after);
}

void WriteProductLine(std::string_view label, const std::string& text) {
    if (!text.empty()) PagedWriteLn(PadRight(label, ' ', 13) + text);
}

// ReadRecord depends on the format and file count that ReadHeader stores, and the descriptive
// methods draw on the header copy that it keeps.
class CorvsetWalk : public ArchiveWalk {
public:
    explicit CorvsetWalk(const ListingContext& context) : ArchiveWalk(context, "a", "CORVSET") {}

private:
    Header ReadHeader() override {
        const dos::ByteReader header = file_.ReadToBuffer(PRODUCT_HEADER_SIZE);
        if (!header.Matches(0, "CRVL") || header.Size() < SHORT_HEADER_SIZE) return Header::Foreign;
        // Both versions start out equal. A product header replaces versionMadeBy_ below, while
        // formatVersion_ goes on deciding the layout.
        formatVersion_ = versionMadeBy_ = header.Word(4) * 100;
        expectedCount_ = header.Word(6);
        if (formatVersion_ < WITH_PRODUCT_BLOCK) {
            SkipOverhead(SHORT_HEADER_SIZE);
        } else {
            // Must be stored before the next line, since Text() reads from this copy and not from
            // `header`.
            productHeader_ = header.Bytes(0, PRODUCT_HEADER_SIZE);
            versionMadeBy_ = ParseHundredths(Text(MAKER_VERSION));
            SkipOverhead(formatVersion_ < WITH_LONGER_HEADER ? PRODUCT_HEADER_SIZE : LONG_HEADER_SIZE);
        }
        // Without a product name the four-letter signature is weak evidence, so the result is just
        // Possible unless a mere description is wanted.
        return context_.describeOnly || HasProduct() ? Header::Certain : Header::Possible;
    }

    Record ReadRecord(ArchiveEntry& entry) override {
        const int size = formatVersion_ < WITH_PRODUCT_BLOCK     ? 30
                         : formatVersion_ < WITH_THIRD_NAME_PART ? 69
                                                                 : 92;
        // The fields that an older format lacks read as zero.
        const dos::ByteReader record = file_.ReadToBuffer(size);
        // The count from the header ends the walk even when more bytes follow. A record that is
        // cut off ends it too, and WriteTotalsNote can then tell from the count that files are
        // missing.
        if (fileCount_ == expectedCount_ || record.Size() < size) return Record::End;
        // The backslash comes from Framed, so a directory part that is absent adds no separator.
        const std::string name = Framed("", record.Text(36, 13), "\\") +
                                 Framed("", record.Text(50, 13), "\\") +
                                 std::string(record.Text(69, 13)).append(record.Text(0, 16));
        entry = {name, NameOf(record.Word(28), METHODS), record.Long(20), record.Long(24), record.Long(30)};
        SkipOverhead(size);
        if (formatVersion_ >= WITH_DATA_IN_PLACE) {
            // Above zero when the file ends inside the data: 5000 packed bytes with 3200 left give
            // 1800 missing.
            missingBytes_ = entry.packed - file_.SkipBytes(entry.packed);
        }
        return Record::Entry;
    }

    std::string Title() const override {
        return selfExtractor_ ? "Contents of self-installing CORVSET archive" : ArchiveWalk::Title();
    }

    std::string Kind() const override {
        return selfExtractor_ ? "a CORVSET self-installing archive file" : ArchiveWalk::Kind();
    }

    std::string Details() const override {
        if (HasProduct() || formatVersion_ == 0) {
            return Text(PRODUCT_NAME) + Framed(" v", Text(PRODUCT_VERSION));
        }
        return Maker() + Framed(Maker().empty() ? "In " : " in ", Format(), " ");
    }

    void WriteIntroduction() const override {
        if (!HasProduct()) return;
        const std::string preferred = Text(PREFERRED_RUN_COMMAND);
        WriteProductLine("Product:", Text(PRODUCT_NAME) + Framed(" version ", Text(PRODUCT_VERSION)));
        WriteProductLine("", Text(PRODUCT_DESCRIPTION));
        WriteProductLine("Install dir:", Text(INSTALL_DIRECTORY));
        // The preferred command takes the place of the plain one; the two are not shown together.
        WriteProductLine("Run command:", preferred.empty() ? Text(RUN_COMMAND) : preferred);
        WriteProductLine("Batch dir:", Text(BATCH_DIRECTORY));
        WriteProductLine("Doc File:", Text(DOCUMENTATION_FILE));
        // The date serves as the frame of the holder, so a date without a holder prints no line.
        WriteProductLine("Copyright:", Framed(Text(COPYRIGHT_DATE) + ' ', Text(COPYRIGHT_HOLDER)));
        WriteProductLine("From:", Text(ORIGIN));
        PagedWriteLn();
    }

    void WriteTotalsNote() const override {
        if (fileCount_ == expectedCount_ && missingBytes_ == 0) return;
        const int partCount = dos::ByteReader(productHeader_).Byte(PART_COUNT_AT);
        PagedWriteLn("[This was part 1 of a " + IntToStr(partCount) + "-part archive.]");
    }

    void WriteTrailer() const override {
        PagedWriteLn();
        // Format() is empty only when Maker() is not, so this sentence always has something before
        // its full stop.
        PagedWriteLn(Maker() + Framed(Maker().empty() ? "" : " in ", Format()) + '.');
        if (selfExtractor_) PagedWriteLn("A self-installing file.  Just run it to install product.");
    }

    std::string Text(TextField field) const {
        return std::string(dos::ByteReader(productHeader_).Text(field.at, field.width));
    }

    bool HasProduct() const { return !Text(PRODUCT_NAME).empty(); }

    std::string Maker() const {
        // Below 300 the number is merely the format's version copied by ReadHeader, or a text that
        // gave no usable version, so no maker is claimed.
        if (versionMadeBy_ < WITH_PRODUCT_BLOCK) return "";
        return "Created with CORVSET v" + FormatHundredths(versionMadeBy_);
    }

    // Empty where the maker's version says it all.
    std::string Format() const {
        // 310 against 300 differs by 10 and leaves the format out; 450 against 300 differs by 150
        // and names it. A maker older than the format, 300 against 400, gives -100, which is 156
        // as a byte, so the format is named as well.
        if (!Maker().empty() && static_cast<uint8_t>(versionMadeBy_ - formatVersion_) < 100) return "";
        return "CORVSET v" + FormatHundredths(formatVersion_) + " file format";
    }

    std::string productHeader_;  // empty in the oldest format
    // Zero until ReadHeader has recognised the file; Details() has a case for that.
    int formatVersion_ = 0;
    int versionMadeBy_ = 0;
    int expectedCount_ = 0;
};

}  // namespace

bool ListCorvset(const ListingContext& context) { return ListArchive<CorvsetWalk>(context); }

}  // namespace lintel
