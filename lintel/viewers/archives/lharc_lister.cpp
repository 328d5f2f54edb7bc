/*
 * Lists an LHARC archive as a plain run of headers, each followed by its packed data. ReadRecord
 * recognises a header, takes the fields that the levels share and hands over to the reader for
 * that level, which completes the entry and moves past the header. Levels 1 and 2 get longer names
 * and directories from the same chain reader. The packed data is skipped in one place afterwards,
 * so each level must leave the entry's packed size free of header bytes.
 */
#include <optional>

#include "lintel/ui/text.h"
#include "lintel/viewers/archives/archive_listers.h"
#include "lintel/viewers/archives/archive_walk.h"

namespace lintel {
namespace {

constexpr int MARKER_SIZE = 7;
constexpr int NAME_AT = 22;
constexpr int CHECKSUM_SIZE = 2;
// The size byte leaves out two bytes of the header, so the longest is 255 + 2.
constexpr int LONGEST_HEADER = 257;
// Includes the two bytes that hold the size of the first extension, at offset 24.
constexpr int LEVEL_2_FIXED_SIZE = 26;

enum ExtensionKind { FILE_NAME = 1, DIRECTORY_NAME = 2 };
constexpr char DIRECTORY_SEPARATOR = '\xFF';

struct Extensions {
    int64_t size = 0;
    std::string name;
    std::string directory;
};

// From level 1 on, a chain of extensions starts at `start`; the size of each is in the two bytes before it.
// Nothing when the chain does not fit into `room`.
std::optional<Extensions> ReadExtensions(RecordReader& file, int64_t start, int64_t room) {
    Extensions found;
    // Each size also covers the two bytes that give the next one. A size of 8 means one kind byte,
    // 5 bytes of text and the next size; hence the 3 taken off below. A size of zero ends the
    // chain.
    while (const int size = file.ReadAt(start + found.size - 2, 2).Word(0)) {
        const dos::ByteReader extension = file.ReadAt(start + found.size, size);
        found.size += size;
        // Anything below 3 cannot hold a kind and the next size. The size is added first so that
        // the test against `room` includes this extension.
        if (size < 3 || extension.Size() < size || found.size > room) return std::nullopt;
        if (extension.Byte(0) == FILE_NAME) found.name = extension.Text(1, size - 3);
        if (extension.Byte(0) == DIRECTORY_NAME) found.directory = extension.Text(1, size - 3);
    }
    return found;
}

void TakeName(const Extensions& extensions, ArchiveEntry& entry) {
    // Nothing is put between the two, so the directory must bring its own closing separator:
    // "BIN\xFF" and "A.TXT" give "BIN/A.TXT". Without a name extension the header's name stays.
    entry.name = ReplaceChar(extensions.directory, DIRECTORY_SEPARATOR, '/') +
                 (extensions.name.empty() ? entry.name : extensions.name);
}

class LharcWalk : public ArchiveWalk {
public:
    explicit LharcWalk(const ListingContext& context) : ArchiveWalk(context, "an", "LHARC") {}

private:
    Record ReadRecord(ArchiveEntry& entry) override {
        const dos::ByteReader header = file_.ReadToBuffer(LONGEST_HEADER);
        if (!header.Matches(2, "-lh") || !header.Matches(6, "-")) return EndOrBad(MARKER_SIZE);
        entry = {"", std::string(" ").append(header.Bytes(2, 5)), header.Long(7), header.Long(11),
                 header.Long(15)};
        const Record record = header.Byte(20) == 2 ? ReadLevel2(header, entry) : ReadLevel0Or1(header, entry);
        if (record == Record::Entry) file_.SkipBytes(entry.packed);
        return record;
    }

    Record ReadLevel0Or1(const dos::ByteReader& header, ArchiveEntry& entry) {
        const int size = header.Byte(0) + 2;
        const int nameLength = header.Byte(21);
        // With a name of 10 bytes the header needs at least 22 + 10 + 2 = 34 bytes.
        if (header.Size() < size || size < NAME_AT + nameLength + CHECKSUM_SIZE) return Record::End;
        entry.name = header.Bytes(NAME_AT, nameLength);
        SkipOverhead(size);
        if (header.Byte(20) != 1) return Record::Entry;

        // At this level the stored size includes the extensions.
        if (const auto extensions = ReadExtensions(file_, file_.Position(), entry.packed)) {
            TakeName(*extensions, entry);
            // A stored size of 1000 with 20 bytes of extensions leaves 980 bytes of data for
            // ReadRecord to skip.
            entry.packed -= extensions->size;
            SkipOverhead(extensions->size);
        }
        return Record::Entry;
    }

    Record ReadLevel2(const dos::ByteReader& header, ArchiveEntry& entry) {
        const int size = header.Word(0);
        if (file_.Remaining() < size) return Record::End;
        const int room = size - LEVEL_2_FIXED_SIZE;
        const auto extensions = ReadExtensions(file_, file_.Position() + LEVEL_2_FIXED_SIZE, room);
        // A header smaller than its fixed part makes `room` negative, which has to be caught here
        // because an empty chain passes ReadExtensions.
        if (room < 0 || !extensions) return Record::Bad;
        TakeName(*extensions, entry);
        entry.dateTime = dos::PackUnixTime(entry.dateTime);
        SkipOverhead(size);
        return Record::Entry;
    }
};

}  // namespace

bool ListLharc(const ListingContext& context) { return ListArchive<LharcWalk>(context); }

}  // namespace lintel
