// One walk through an archive, to list or to describe it. Each format says how its records are read.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "lintel/viewers/listing.h"
#include "lintel/viewers/record_reader.h"

namespace lintel {

// Larger than any real size, and small enough to calculate with.
constexpr int64_t LARGEST_SIZE = int64_t{1} << 52;
constexpr std::string_view UNKNOWN_METHOD = "????????";

struct ArchiveEntry {
    std::string name;
    std::string method;
    int64_t packed = 0;
    int64_t original = 0;
    dos::PackedTime dateTime = 0;
};

class ArchiveWalk {
public:
    virtual ~ArchiveWalk() = default;

    // Both are false for a file of another kind.
    bool Describe();
    bool List();

protected:
    enum class Header { Foreign, Possible, Certain };  // a possible archive has to show an entry as well
    enum class Record { Entry, Skipped, End, Bad };

    // Starts behind the program part of a self-extracting archive.
    ArchiveWalk(const ListingContext& context, std::string_view article, std::string_view format);

    virtual Header ReadHeader() { return Header::Possible; }
    // An entry or a skipped record must move the file on.
    virtual Record ReadRecord(ArchiveEntry& entry) = 0;

    virtual std::string Title() const { return TitleOf(format_); }
    // The rest of "NAME is ...", and the line below it.
    virtual std::string Kind() const;
    virtual std::string Details() const { return ""; }
    // Above the column headings, under the sums, and at the very end.
    virtual void WriteIntroduction() const {}
    virtual void WriteTotalsNote() const {}
    virtual void WriteTrailer() const {}

    std::string TitleOf(std::string_view format) const;
    void SkipOverhead(int64_t count) { overhead_ += file_.SkipBytes(count); }
    // For a marker of `size` bytes that starts no record: padding and end-of-file marks are no fault.
    Record EndOrBad(int size);

    const ListingContext& context_;
    RecordReader file_;
    const bool selfExtractor_;
    int64_t fileCount_ = 0;
    int64_t missingBytes_ = 0;
    // A record that ran past the end of the file makes the end a bad entry.
    bool cutShort_ = false;

private:
    Record NextEntry(ArchiveEntry& entry);
    void StartArchiveReport() const;
    void WriteEntry(const ArchiveEntry& entry);
    void WriteArchiveTotals() const;

    std::string article_, format_;
    int64_t exeImageSize_ = 0;
    int64_t overhead_ = 0;
    int64_t totalPacked_ = 0;
    int64_t totalOriginal_ = 0;
};

template <typename Walk>
bool ListArchive(const ListingContext& context) {
    if (context.describeOnly) return Walk(context).Describe();
    return RunListing(context, "", [&] { return Walk(context).List(); });
}

// An empty name in `names` is an unknown one too.
std::string NameOf(size_t number, std::span<const std::string_view> names,
                   std::string_view unknown = UNKNOWN_METHOD);
// For formats that store the date in front of the time.
dos::PackedTime DateThenTime(const dos::ByteReader& bytes, int at);
// "2.10" is 210; what is no number is 0.
int ParseHundredths(std::string_view text);
std::string FormatHundredths(int version);

}  // namespace lintel
