/*
 * Recognises and lists ARC archives and their PAK variant. ArchiveWalk asks ReadRecord for one
 * record at a time; it looks at the header before moving the file, then skips header and data
 * separately, so that only the header counts as overhead. No archive header is checked, so the
 * first record has to pass MakesSense, and its method also decides between the two titles.
 */
#include <algorithm>

#include "lintel/viewers/archives/archive_listers.h"
#include "lintel/viewers/archives/archive_walk.h"

namespace lintel {
namespace {

constexpr uint8_t MARKER = 0x1A;
constexpr int HEADER_SIZE = 29;
constexpr int OLDEST_HEADER_SIZE = 25;  // without the unpacked size

enum Method { END_OF_ARCHIVE = 0, OLDEST_STORED = 1, PAK_CRUSHED = 10, PAK_DISTILLED = 11 };
constexpr std::string_view METHODS[] = {"",         "Stored",   "Stored",   "Packed",
                                        "Squeezed", "crunched", "crunched", "crunched",
                                        "Crunched", "Squashed", "Crushed",  "Distill"};

constexpr int NAME_SIZE = 13;

// Videos and terminal descriptions begin with 1Ah as well, so the first header has to read as one: a name
// that ends within its field, and a size that the file holds.
bool MakesSense(const dos::ByteReader& header, int64_t dataLeft, int64_t packed) {
    const std::string_view field = header.Bytes(2, NAME_SIZE);
    const std::string_view name = header.Text(2, NAME_SIZE);
    // Unsigned, so that characters from 128 up are not taken for control characters.
    const bool plainName = std::ranges::none_of(name, [](char c) { return static_cast<uint8_t>(c) < ' '; });
    return name.size() < field.size() && plainName && packed <= dataLeft;
}

class ArcWalk : public ArchiveWalk {
public:
    explicit ArcWalk(const ListingContext& context) : ArchiveWalk(context, "an", "ARC") {}

private:
    Record ReadRecord(ArchiveEntry& entry) override {
        const dos::ByteReader header = file_.ReadToBuffer(HEADER_SIZE);
        const int method = header.Byte(1);
        // A marker with method 0 is the regular end, as EndOrBad accepts its first byte, 1Ah.
        // Without a marker, a 0 byte is taken as padding and any other value as a bad entry.
        if (header.Byte(0) != MARKER || method == END_OF_ARCHIVE) return EndOrBad(2);
        const int size = method == OLDEST_STORED ? OLDEST_HEADER_SIZE : HEADER_SIZE;
        if (header.Size() < size) return Record::End;
        if (fileCount_ == 0 && !MakesSense(header, file_.Remaining() - size, header.Long(15))) {
            return Record::Bad;
        }

        if (fileCount_ == 0) isPak_ = method == PAK_CRUSHED || method == PAK_DISTILLED;
        // The oldest records lack the unpacked size; their data is stored, so the packed size
        // serves for both.
        entry = {std::string(header.Text(2, NAME_SIZE)), NameOf(method, METHODS), header.Long(15),
                 header.Long(method == OLDEST_STORED ? 15 : 25), DateThenTime(header, 19)};
        SkipOverhead(size);
        if (entry.name.empty()) {
            // Data without a name still counts towards the size of the archive.
            SkipOverhead(entry.packed);
            return Record::Skipped;
        }
        file_.SkipBytes(entry.packed);
        return Record::Entry;
    }

    std::string Title() const override { return TitleOf(isPak_ ? "PAK" : "ARC"); }

    bool isPak_ = false;
};

}  // namespace

bool ListArc(const ListingContext& context) { return ListArchive<ArcWalk>(context); }

}  // namespace lintel
