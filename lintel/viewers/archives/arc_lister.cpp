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

class ArcWalk : public ArchiveWalk {
public:
    explicit ArcWalk(const ListingContext& context) : ArchiveWalk(context, "an", "ARC") {}

private:
    Record ReadRecord(ArchiveEntry& entry) override {
        const dos::ByteReader header = file_.ReadToBuffer(HEADER_SIZE);
        const int method = header.Byte(1);
        if (header.Byte(0) != MARKER || method == END_OF_ARCHIVE) return EndOrBad(2);
        const int size = method == OLDEST_STORED ? OLDEST_HEADER_SIZE : HEADER_SIZE;
        if (header.Size() < size) return Record::End;

        if (fileCount_ == 0) isPak_ = method == PAK_CRUSHED || method == PAK_DISTILLED;
        entry = {std::string(header.Text(2, 13)), NameOf(method, METHODS), header.Long(15),
                 header.Long(method == OLDEST_STORED ? 15 : 25), DateThenTime(header, 19)};
        SkipOverhead(size);
        if (entry.name.empty()) {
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
