/*
 * Recognises and lists ARJ archives. The main header and those of the entries share one layout:
 * id, size, basic header, checksum and a chain of extensions. ReadHeader checks the main one and
 * keeps its host system for the trailer; ReadRecord then takes one entry at a time, counting its
 * header as overhead and skipping its packed data separately.
 */
#include "lintel/ui/paged_output.h"
#include "lintel/viewers/archives/archive_listers.h"
#include "lintel/viewers/archives/archive_walk.h"

namespace lintel {
namespace {

constexpr std::string_view HEADER_ID = "\x60\xEA";
constexpr int PREFIX_SIZE = 4;  // the id and the size of the basic header
constexpr int CHECKSUM_SIZE = 4;
constexpr int SMALLEST_MAIN_FIELDS = 4;
// Offsets count from the id, so 20 bytes of fields from offset 4 just take in the four-byte size
// at 20, the last one read.
constexpr int SMALLEST_FILE_FIELDS = 20;

constexpr std::string_view METHODS[] = {"Stored", "Most [1]", "Comp [2]", "Comp [3]", "Fast [4]"};
constexpr std::string_view HOSTS[] = {"MS-DOS", "Primos",     "Unix",     "Amiga", "Macintosh",
                                      "OS/2",   "Apple IIgs", "Atari ST", "NEXT",  "VAX VMS"};
enum Host { HOST_UNIX = 2, HOST_NEXT = 8 };
constexpr int FIRST_VERSION_WITH_UNIX_TIME = 11;

// The fixed fields, whose size is at offset 4, come first in the basic header; the name follows them.
bool HoldsFields(const dos::ByteReader& header, int smallest) {
    return header.Byte(4) >= smallest && header.Byte(4) <= header.Word(2);
}

// A header is whole when the size of its first extension can be read.
int64_t ExtensionSizeAt(const dos::ByteReader& header) {
    // A basic header of 30 bytes puts the extension size at 4 + 30 + 4 = 38, so a whole header
    // needs 40 bytes.
    return PREFIX_SIZE + header.Word(2) + CHECKSUM_SIZE;
}
bool IsWhole(const dos::ByteReader& header) { return header.Holds(ExtensionSizeAt(header), 2); }

dos::PackedTime ModificationTime(const dos::ByteReader& header) {
    const bool fromUnix = header.Byte(7) == HOST_UNIX || header.Byte(7) == HOST_NEXT;
    const uint32_t stamp = header.Long(12);
    // Stamps from other hosts or older versions are passed on unchanged, as DOS times.
    return fromUnix && header.Byte(5) >= FIRST_VERSION_WITH_UNIX_TIME ? dos::PackUnixTime(stamp) : stamp;
}

class ArjWalk : public ArchiveWalk {
public:
    explicit ArjWalk(const ListingContext& context) : ArchiveWalk(context, "an", "ARJ") {}

private:
    dos::ByteReader ReadBasicHeader() {
        // The inner read only fetches the size; the outer one starts at the same place.
        return file_.ReadToBuffer(ExtensionSizeAt(file_.ReadToBuffer(PREFIX_SIZE)) + 2);
    }

    // The extensions, each with a checksum, end with one of size 0.
    void SkipHeader(const dos::ByteReader& header) {
        SkipOverhead(ExtensionSizeAt(header));
        while (const int size = file_.ReadToBuffer(2).Word(0)) SkipOverhead(2 + size + CHECKSUM_SIZE);
        // The closing size of 0 has no checksum after it.
        SkipOverhead(2);
    }

    bool AtHeader() { return file_.ReadToBuffer(2).Matches(0, HEADER_ID); }

    Header ReadHeader() override {
        if (!AtHeader()) return Header::Foreign;
        const dos::ByteReader header = ReadBasicHeader();
        if (!IsWhole(header) || !HoldsFields(header, SMALLEST_MAIN_FIELDS)) return Header::Foreign;
        hostSystem_ = header.Byte(7);
        SkipHeader(header);
        // The main header settles the format, so an archive without files is accepted too.
        return Header::Certain;
    }

    Record ReadRecord(ArchiveEntry& entry) override {
        if (!AtHeader()) return EndOrBad(2);
        const dos::ByteReader header = ReadBasicHeader();
        // A basic size of 0 marks the end of the archive; a header that is cut short ends the
        // listing as well.
        if (header.Word(2) == 0 || !IsWhole(header)) {
            SkipOverhead(PREFIX_SIZE);
            return Record::End;
        }
        if (!HoldsFields(header, SMALLEST_FILE_FIELDS)) return Record::Bad;
        // With 46 basic bytes, 30 of them fixed, the name starts at 34 and has at most 16.
        // HoldsFields has made sure that this length is not negative.
        const std::string_view name =
            header.Text(PREFIX_SIZE + header.Byte(4), header.Word(2) - header.Byte(4));
        entry = {std::string(name), NameOf(header.Byte(9), METHODS), header.Long(16), header.Long(20),
                 ModificationTime(header)};
        SkipHeader(header);
        file_.SkipBytes(entry.packed);
        return Record::Entry;
    }

    void WriteTrailer() const override {
        PagedWriteLn();
        PagedWrite("Created with " + NameOf(hostSystem_, HOSTS, "unknown OS,") + " ARJ.");
    }

    int hostSystem_ = 0;
};

}  // namespace

bool ListArj(const ListingContext& context) { return ListArchive<ArjWalk>(context); }

}  // namespace lintel
