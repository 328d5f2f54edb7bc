/*
 * Lists a ZIP file by walking it from front to back and telling the records apart by their
 * signatures. Entries come from the local headers; the central directory, when the walk reaches
 * it, adds just the creating version and host. When a local header says that its sizes follow the
 * data, the walk cannot find the end of that data by itself, so the central directory is read
 * ahead of time, once, and searched by header position. The versions gathered on the way are
 * printed by the closing methods.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "lintel/ui/paged_output.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/archives/archive_listers.h"
#include "lintel/viewers/archives/archive_walk.h"
#include "platform/base/code_page.h"

namespace lintel {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view LOCAL_HEADER = "PK\3\4";
constexpr std::string_view CENTRAL_HEADER = "PK\1\2";
constexpr std::string_view END_RECORD = "PK\5\6";
// The last escape is octal, so the fourth byte is 8.
constexpr std::string_view DATA_DESCRIPTOR = "PK\7\10";
constexpr std::string_view WIDE_END_RECORD = "PK\6\6";
constexpr std::string_view WIDE_END_LOCATOR = "PK\6\7";
// The suffix keeps the closing zero byte in the view; built from a plain literal it would stop at
// three bytes.
constexpr std::string_view SIZED_BLOCK = "\xA0\x16\2\0"sv;
constexpr uint8_t FILLER_AFTER_PROGRAM = 7;

constexpr int LOCAL_HEADER_SIZE = 30;
constexpr int CENTRAL_HEADER_SIZE = 46;
constexpr int END_RECORD_SIZE = 22;
constexpr int WIDE_END_RECORD_SIZE = 56;
constexpr int WIDE_END_LOCATOR_SIZE = 20;
constexpr int LONGEST_COMMENT = 0xFFFF;

constexpr uint16_t SIZES_FOLLOW_DATA = 0x0008;
constexpr uint16_t NAME_IS_UTF8 = 0x0800;

// A 32-bit field with this value stands for a 64-bit one in the extra field.
constexpr int64_t SEE_WIDE_FIELD = 0xFFFFFFFF;
constexpr uint16_t WIDE_FIELDS_TAG = 1;

// The position is the method's number, so the empty name has to stay to keep "DeflatN" at 8. HOSTS
// holds a place open in the same way.
constexpr std::string_view METHODS[] = {"Stored",   "Shrunk",   "Reduced1", "Reduced2", "Reduced3",
                                        "Reduced4", "Imploded", "",         "DeflatN"};
constexpr std::string_view HOSTS[] = {"MS-DOS ZIP",   "Amiga ZIP",    "VMS ZIP",  "Unix ZIP",
                                      "VM/CMS ZIP",   "Atari ST ZIP", "OS/2 ZIP", "Macintosh ZIP",
                                      "Z-System ZIP", "CP/M ZIP",     "",         "WinZip"};

struct Sizes {
    int64_t original, packed;
};

// 20 gives "2.0" and 45 gives "4.5".
std::string FormatTenths(int version) { return IntToStr(version / 10) + '.' + IntToStr(version % 10); }

int64_t WideField(const dos::ByteReader& bytes, int64_t at) {
    // The comparison is unsigned, so a value with its top bit set becomes LARGEST_SIZE instead of
    // a negative size.
    return std::min<uint64_t>(bytes.Quad(at), LARGEST_SIZE);
}

// Puts in the values that did not fit into 32 bits. False when the extra field has no such part.
bool ReadWideFields(const dos::ByteReader& extra, std::initializer_list<int64_t*> fields) {
    for (int64_t at = 0; extra.Holds(at, 4); at += 4 + extra.Word(at + 2)) {
        if (extra.Word(at) != WIDE_FIELDS_TAG) continue;
        for (int64_t next = at + 4; int64_t * field : fields) {
            if (*field == SEE_WIDE_FIELD) *field = WideField(extra, std::exchange(next, next + 8));
        }
        // True means that the part exists, even when no field needed a value from it.
        return true;
    }
    return false;
}

// Unix archivers write UTF-8 names without setting the flag. A name in the code page is hardly ever
// valid UTF-8 beyond ASCII, where both read the same.
bool IsWholeUtf8(std::string_view name) {
    const auto lastLead =
        std::ranges::find_if(name.rbegin(), name.rend(), [](char c) { return (c & 0xC0) != 0x80; });
    // Checks that the final character is not cut off. For a name ending in C3 A9 the search passes
    // A9 and stops at C3 with a distance of 1, and 1 + 1 matches the length of 2 that C3
    // announces. A name ending in a lone C3 gives 1 against 2 and is kept as code page text.
    const bool lastIsWhole = lastLead == name.rend() ||
                             pc::Utf8Length(*lastLead) == static_cast<size_t>(lastLead - name.rbegin()) + 1;
    return lastIsWhole && pc::IsUtf8(name);
}

int64_t CentralHeaderSize(const dos::ByteReader& header) {
    return CENTRAL_HEADER_SIZE + header.Word(28) + header.Word(30) + header.Word(32);
}

struct DirectoryPlace {
    int64_t start;
    int64_t base;  // what the directory's offsets count from: a program may have been put in front
};

std::optional<DirectoryPlace> FindCentralDirectory(RecordReader& file) {
    // A comment of up to 65535 bytes may follow the end record, so the search covers the last
    // 65557 bytes, or the whole of a smaller file.
    const int64_t tailStart = std::max<int64_t>(file.Size() - END_RECORD_SIZE - LONGEST_COMMENT, 0);
    const dos::ByteReader tail = file.ReadAt(tailStart, file.Size());
    const size_t found = tail.Bytes(0, tail.Size()).rfind(END_RECORD);
    if (found == std::string_view::npos) return std::nullopt;

    const int64_t end = tailStart + found;
    const int64_t wideEnd = end - WIDE_END_LOCATOR_SIZE - WIDE_END_RECORD_SIZE;
    // The directory is located by its size, back from the end record, and not by its stated
    // offset, which a program in front would make too small. With the end record at 60000, a size
    // of 1000 and an offset of 49000, it starts at 59000 and the base is 10000.
    int64_t start = end - tail.Long(found + 12);
    int64_t offset = tail.Long(found + 16);
    // Looked for at one place, 76 bytes before the end record, where it stands with its locator
    // directly behind it. When present, its values replace the 32-bit ones.
    if (const auto wide = file.ReadAt(wideEnd, WIDE_END_RECORD_SIZE); wide.Matches(0, WIDE_END_RECORD)) {
        start = wideEnd - WideField(wide, 40);
        offset = WideField(wide, 48);
    }
    return DirectoryPlace{start, start - offset};
}

// The sizes of the entries, by the position of their local headers.
std::map<int64_t, Sizes> ReadCentralDirectory(RecordReader& file) {
    std::map<int64_t, Sizes> directory;
    const auto place = FindCentralDirectory(file);
    if (!place) return directory;
    for (int64_t at = place->start;;) {
        const dos::ByteReader header = file.ReadAt(at, CENTRAL_HEADER_SIZE);
        if (!header.Matches(0, CENTRAL_HEADER)) return directory;
        Sizes sizes{header.Long(24), header.Long(20)};
        int64_t offset = header.Long(42);
        // Worked out before `at` moves on to the next header.
        const int64_t extraAt = at + CENTRAL_HEADER_SIZE + header.Word(28);
        at += CentralHeaderSize(header);
        ReadWideFields(file.ReadAt(extraAt, header.Word(30)), {&sizes.original, &sizes.packed, &offset});
        // The base turns the stored offset into a position in this file, which is what LookUpSizes
        // asks for. If two headers name the same position, the first one counts.
        directory.emplace(place->base + offset, sizes);
    }
}

class ZipWalk : public ArchiveWalk {
public:
    explicit ZipWalk(const ListingContext& context) : ArchiveWalk(context, "a", "ZIP") {}

private:
    Record ReadRecord(ArchiveEntry& entry) override {
        const dos::ByteReader record = file_.ReadToBuffer(CENTRAL_HEADER_SIZE);
        if (record.Matches(0, LOCAL_HEADER)) return ReadZipLocalHeader(record, entry);
        if (record.Matches(0, CENTRAL_HEADER)) {
            // A header cut off by the end of the file does not contribute versions.
            if (record.Size() == CENTRAL_HEADER_SIZE) {
                madeByKnown_ = true;
                versionMadeBy_ = std::max(versionMadeBy_, record.Byte(4));
                hostSystem_ = std::max(hostSystem_, record.Byte(5));
            }
            return Skip(CentralHeaderSize(record));
        }
        if (record.Matches(0, END_RECORD)) return Skip(END_RECORD_SIZE + record.Word(20));
        // The stored size leaves out the signature and the size field itself, 4 + 8 bytes.
        if (record.Matches(0, WIDE_END_RECORD)) return Skip(12 + WideField(record, 4));
        if (record.Matches(0, WIDE_END_LOCATOR)) return Skip(WIDE_END_LOCATOR_SIZE);
        // At least 5, which covers the signature and the length byte, so that the walk moves
        // forward.
        if (record.Matches(0, SIZED_BLOCK) && record.Byte(4) >= 5) return Skip(record.Byte(4));
        if (selfExtractor_ && record.Byte(0) == FILLER_AFTER_PROGRAM) return Skip(1);
        return EndOrBad(4);
    }

    Record Skip(int64_t size) {
        // Has to be tested before SkipOverhead changes how much remains.
        cutShort_ = cutShort_ || file_.Remaining() < size;
        SkipOverhead(size);
        return Record::Skipped;
    }

    Record ReadZipLocalHeader(const dos::ByteReader& header, ArchiveEntry& entry) {
        // Remembered before anything is skipped, because the central directory knows the entry by
        // the position of its header.
        const int64_t start = file_.Position();
        const uint16_t flags = header.Word(6);
        const int nameLength = header.Word(26);
        const int extraLength = header.Word(28);
        const int size = LOCAL_HEADER_SIZE + nameLength + extraLength;
        if (header.Size() < LOCAL_HEADER_SIZE || file_.Remaining() < size) return Record::Bad;

        versionNeeded_ = std::max(versionNeeded_, header.Byte(4));
        entry = {"", NameOf(header.Word(8), METHODS), header.Long(18), header.Long(22), header.Long(10)};
        // Read separately, since the name and extra field can run well past the bytes that
        // ReadRecord fetched.
        const dos::ByteReader rest = file_.ReadAt(start + LOCAL_HEADER_SIZE, nameLength + extraLength);
        const std::string_view name = rest.Bytes(0, nameLength);
        entry.name = flags & NAME_IS_UTF8 || IsWholeUtf8(name) ? pc::FromUtf8(name) : std::string(name);
        const bool wide = ReadWideFields(dos::ByteReader(rest.Bytes(nameLength, extraLength)),
                                         {&entry.original, &entry.packed});
        SkipOverhead(size);

        // The order of the tests matters: the directory is not read unless the flag asks for it
        // and a full listing is wanted.
        const bool described =
            flags & SIZES_FOLLOW_DATA && !context_.describeOnly && LookUpSizes(start, entry);
        missingBytes_ = entry.packed - file_.SkipBytes(entry.packed);
        cutShort_ = missingBytes_ > 0;
        // The sizes behind the data take eight bytes each for a wide entry. That is known from the
        // extra field or, when the local header lacks it, from a looked-up size that needs more
        // than 32 bits.
        if (described) SkipDataDescriptor(wide || std::max(entry.original, entry.packed) >= SEE_WIDE_FIELD);
        return Record::Entry;
    }

    bool LookUpSizes(int64_t headerStart, ArchiveEntry& entry) {
        if (!directory_) directory_ = ReadCentralDirectory(file_);
        const auto found = directory_->find(headerStart);
        if (found == directory_->end()) return false;
        entry.original = found->second.original;
        entry.packed = found->second.packed;
        return true;
    }

    // A checksum and both sizes, usually behind a signature.
    void SkipDataDescriptor(bool wide) {
        if (file_.ReadToBuffer(4).Matches(0, DATA_DESCRIPTOR)) SkipOverhead(4);
        // A four-byte checksum with two sizes of four bytes makes 12; with two of eight it makes
        // 20.
        SkipOverhead(wide ? 20 : 12);
    }

    std::string Details() const override {
        // Still zero when no local header has given a version.
        if (versionNeeded_ == 0) return "";
        const std::string version = FormatTenths(versionNeeded_);
        return selfExtractor_ ? "(PKZIP v" + version + " format)" : "(Extract with PKUNZIP v" + version + ')';
    }

    void WriteTrailer() const override {
        const std::string host = NameOf(hostSystem_, HOSTS, "unknown (#" + IntToStr(hostSystem_) + ") ZIP");
        PagedWriteLn();
        if (madeByKnown_) PagedWrite("Created with " + host + " v" + FormatTenths(versionMadeBy_) + ".  ");
        PagedWriteLn(selfExtractor_ ? "Self-unpacking."
                                    : "Unpack with PKUNZIP v" + FormatTenths(versionNeeded_) + " or later.");
    }

    // The highest of each that was met.
    uint8_t versionMadeBy_ = 0, versionNeeded_ = 0, hostSystem_ = 0;
    bool madeByKnown_ = false;  // only the central directory says
    // Unset until the first lookup. A file without a directory leaves an empty map here, so the
    // search is not repeated for each entry.
    std::optional<std::map<int64_t, Sizes>> directory_;
};

}  // namespace

bool ListZip(const ListingContext& context) { return ListArchive<ZipWalk>(context); }

}  // namespace lintel
