/*
 * Lists a ZOO archive by following its entries in the order in which they stand. The file header
 * gives the version and the place of the first entry; from there each entry is a fixed part, a
 * variable part, a short leader and the packed data. ReadRecord sorts out padding and unlisted
 * entries, and ReadZooEntry either produces a listed entry or recognises the one that closes the
 * archive.
 */
#include "lintel/ui/paged_output.h"
#include "lintel/viewers/archives/archive_listers.h"
#include "lintel/viewers/archives/archive_walk.h"

namespace lintel {
namespace {

constexpr std::string_view TAG = "\xDC\xA7\xC4\xFD";
constexpr std::string_view FILE_LEADER = "@)#(";
constexpr uint16_t END_MARK = 0x83FC;

constexpr int HEADER_SIZE = 26;
constexpr int UNLISTED_ENTRY_SIZE = 20;
constexpr int FIXED_PART_SIZE = 56;
constexpr int LONGEST_VARIABLE_PART = 255;
// One byte more than FILE_LEADER, which matches just the first four.
constexpr int LEADER_SIZE = 5;
constexpr int LONGEST_TAIL = 32767;

constexpr std::string_view METHODS[] = {"Stored", "Compress"};

// The variable part starts with the lengths of the long name and of the directory.
std::string_view LongName(const dos::ByteReader& variablePart) {
    // The text starts at 2, behind both length bytes. A length of 12 therefore needs 14 bytes; if
    // they are not there, the result is empty and the caller falls back on the short name.
    const int length = variablePart.Byte(0);
    return variablePart.Holds(2, length) ? variablePart.Text(2, length) : "";
}

class ZooWalk : public ArchiveWalk {
public:
    explicit ZooWalk(const ListingContext& context) : ArchiveWalk(context, "a", "ZOO") {}

private:
    Header ReadHeader() override {
        const dos::ByteReader header = file_.ReadToBuffer(HEADER_SIZE);
        if (!header.Matches(0, "ZOO") || !header.Matches(20, TAG)) return Header::Foreign;
        version_ = ParseHundredths(header.Bytes(4, 4));
        const int firstEntry = header.Word(24);
        // The offset counts from the start of the file, where the walk still stands. It is checked
        // on the next line: less than 26 would put the first entry inside the header.
        SkipOverhead(firstEntry);
        return version_ > 0 && firstEntry >= HEADER_SIZE ? Header::Possible : Header::Foreign;
    }

    Record ReadRecord(ArchiveEntry& entry) override {
        // One read of 56 + 255 + 5 = 316 bytes covers the longest entry up to its data.
        const auto record = file_.ReadToBuffer(FIXED_PART_SIZE + LONGEST_VARIABLE_PART + LEADER_SIZE);
        if (!record.Matches(0, TAG)) {
            SkipOverhead(4);
            // Four zero bytes are passed over as padding. Holds() makes sure that they were really
            // read and are not just the end of the file.
            return record.Holds(0, 4) && record.Long(0) == 0 ? Record::Skipped : Record::Bad;
        }
        if (record.Byte(4) != 0) return ReadZooEntry(record, entry);
        SkipOverhead(UNLISTED_ENTRY_SIZE);
        return Record::Skipped;
    }

    Record ReadZooEntry(const dos::ByteReader& record, ArchiveEntry& entry) {
        // The entry that closes the archive has neither a variable part nor a leader behind its fixed part.
        const int variableSize = record.Byte(51);
        const bool whole = variableSize > 0 || record.Matches(FIXED_PART_SIZE, FILE_LEADER);
        // With a variable part of 30 bytes the leader is at 86. For the closing entry the position
        // is 52, so that the end mark is looked for in the last two bytes of the fixed part, at
        // 54.
        const int leaderAt = whole ? FIXED_PART_SIZE + variableSize : FIXED_PART_SIZE - 4;
        if (!record.Holds(leaderAt, 4) || record.Word(leaderAt + 2) == END_MARK) {
            // Whatever follows the closing entry, up to 32767 bytes, is counted as overhead too.
            SkipOverhead(leaderAt + 4 + LONGEST_TAIL);
            return Record::End;
        }
        const std::string_view longName =
            LongName(dos::ByteReader(record.Bytes(FIXED_PART_SIZE, variableSize)));
        // The packed size is at 24, behind the original size at 20, but comes first in the entry.
        entry = {std::string(longName.empty() ? record.Text(38, 13) : longName),
                 NameOf(record.Byte(5), METHODS), record.Long(24), record.Long(20), DateThenTime(record, 14)};
        SkipOverhead(leaderAt + LEADER_SIZE);
        file_.SkipBytes(entry.packed);
        return Record::Entry;
    }

    std::string Details() const override {
        const std::string version = FormatHundredths(version_);
        return selfExtractor_ ? "(ZOO v" + version + " format)" : "(Extract with ZOO v" + version + ')';
    }

    void WriteTrailer() const override {
        PagedWriteLn();
        PagedWrite("Created with ZOO v" + FormatHundredths(version_) + ".  ");
        PagedWriteLn(selfExtractor_ ? "Self-unpacking." : "");
    }

    // ReadHeader refuses a version of zero, so an accepted archive has a positive one here.
    int version_ = 0;
};

}  // namespace

bool ListZoo(const ListingContext& context) { return ListArchive<ZooWalk>(context); }

}  // namespace lintel
