/*
 * Runs the part of an archive listing that the formats share. List and Describe first ask
 * ReadHeader whether the file can be theirs, then draw records from NextEntry, which calls the
 * format's ReadRecord until it gets an entry, an end or a fault. Bytes passed over are counted as
 * program, overhead or packed data, and WriteArchiveTotals adds these up again. An object serves
 * one call of List or Describe, because nothing here rewinds the file or clears the sums.
 */
#include "lintel/viewers/archives/archive_walk.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "lintel/ui/events.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/text.h"

namespace lintel {
namespace {

constexpr uint8_t END_OF_FILE_MARK = 0x1A;

int64_t ProgramImageSize(const dos::ByteReader& header) {
    constexpr int PAGE_SIZE = 512;
    const int inLastPage = header.Word(2);
    const int pages = header.Word(4);
    // The last page may be partly used, with 0 for a full one: 3 pages with 100 bytes in the last
    // are 2 * 512 + 100 = 1124 bytes.
    return inLastPage == 0 ? pages * PAGE_SIZE : (pages - 1) * PAGE_SIZE + inLastPage;
}

// The first four columns of a line.
std::string FormatSizes(int64_t original, std::string_view method, int64_t packed) {
    // Works in tenths of a percent and rounds: 3 bytes packed to 1 give 666, and (666 + 5) / 10 is
    // 67. The totals are capped at 2^52, so that a thousand times as much still fits in 64 bits.
    const int64_t saved = original > 0 ? ((original - packed) * 1000 / original + 5) / 10 : 0;
    return RightAligned(original, 7) + ' ' + PadRight(method, ' ', 8) + ' ' + RightAligned(packed, 7) +
           RightAligned(saved, 4) + '%';
}

std::string FormatEntryLine(const ArchiveEntry& entry) {
    return FormatSizes(entry.original, entry.method, entry.packed) + "  " + FormatDate(entry.dateTime) + ' ' +
           FormatTime(entry.dateTime) + ' ' + entry.name;
}

void WriteColumnHeaders() {
    PagedWriteLn("Length   Method   Size   Ratio    Date    Time        Name");
    PagedWriteLn("------- -------- -------  ---  ---------- ----- ----------------");
}

void WriteByteCount(std::string_view label, int64_t count) {
    PagedWriteLn(PadRight(label, ' ', 35) + RightAligned(count, 7) + " bytes.");
}

}  // namespace

ArchiveWalk::ArchiveWalk(const ListingContext& context, std::string_view article, std::string_view format)
    : context_(context),
      file_(context.path),
      selfExtractor_(context.ext == ".EXE"),
      article_(article),
      format_(format) {
    if (selfExtractor_) exeImageSize_ = file_.SkipBytes(ProgramImageSize(file_.ReadToBuffer(6)));
}

bool ArchiveWalk::Describe() {
    const Header header = ReadHeader();
    if (header == Header::Foreign) return false;
    // A certain header is enough by itself; only a possible one needs a record read as well.
    if (ArchiveEntry entry; header == Header::Possible && NextEntry(entry) != Record::Entry) return false;
    ShowDescription(context_.nameExt + " is " + Kind(), Details());
    return true;
}

bool ArchiveWalk::List() {
    const Header header = ReadHeader();
    if (header == Header::Foreign) return false;
    ArchiveEntry entry;
    // Read before the report starts, so that a file of another kind is turned down before a title
    // is written, and so that Title can depend on what the first record showed.
    Record record = NextEntry(entry);
    if (header == Header::Possible && record != Record::Entry) return false;

    StartArchiveReport();
    for (; record == Record::Entry && !AbortFlag; record = NextEntry(entry)) WriteEntry(entry);
    if (record == Record::Bad) {
        PagedWriteLn();
        PagedWriteLn("Bad entry in " + format_ + " archive.");
        PagedWriteLn();
    }
    // F6 among the entries passes the file on: it may also be a program.
    if (KeyCode == KEY_F6) return false;
    WriteArchiveTotals();
    WriteTrailer();
    return true;
}

std::string ArchiveWalk::Kind() const {
    return (selfExtractor_ ? "a self-extracting" : article_) + ' ' + format_ + " archive file";
}

std::string ArchiveWalk::TitleOf(std::string_view format) const {
    return std::string(selfExtractor_ ? "Contents of self-extracting " : "Contents of ").append(format) +
           "-format archive";
}

ArchiveWalk::Record ArchiveWalk::EndOrBad(int size) {
    // Looked at before the skip, which moves past it.
    const uint8_t first = file_.ReadToBuffer(1).Byte(0);
    SkipOverhead(size);
    return first == 0 || first == END_OF_FILE_MARK ? Record::End : Record::Bad;
}

ArchiveWalk::Record ArchiveWalk::NextEntry(ArchiveEntry& entry) {
    Record record = Record::Skipped;
    while (record == Record::Skipped) {
        if (file_.Remaining() > 0) {
            record = ReadRecord(entry);
        } else {
            record = cutShort_ ? Record::Bad : Record::End;
        }
    }
    return record;
}

void ArchiveWalk::StartArchiveReport() const {
    if (PageToScreen || selfExtractor_) PageTitle = Title();
    StartContentsReport(context_.path);
    WriteIntroduction();
    WriteColumnHeaders();
}

void ArchiveWalk::WriteEntry(const ArchiveEntry& entry) {
    // ReadRecord sees the count before its own entry is added, so 0 there means that no entry has
    // been listed yet.
    ++fileCount_;
    totalPacked_ = std::min(totalPacked_ + entry.packed, LARGEST_SIZE);
    totalOriginal_ = std::min(totalOriginal_ + entry.original, LARGEST_SIZE);
    PagedWriteLn(FormatEntryLine(entry));
}

void ArchiveWalk::WriteArchiveTotals() const {
    PagedWriteLn("-------          -------  ---                   ----------------");
    // The 19 blanks span the date and time columns with their gaps, 2 + 10 + 1 + 5 + 1, and put
    // the count under the names.
    PagedWriteLn(FormatSizes(totalOriginal_, "", totalPacked_) + RepeatChar(' ', 19) + IntToStr(fileCount_) +
                 (fileCount_ == 1 ? " file" : " files"));
    WriteTotalsNote();
    PagedWriteLn();
    WriteByteCount("Archive headers / misc. overhead:", overhead_);
    if (selfExtractor_) WriteByteCount("Self-Extract/Install code:", exeImageSize_);
    WriteByteCount("Size of final archive file:", totalPacked_ + exeImageSize_ + overhead_ - missingBytes_);
}

std::string NameOf(size_t number, std::span<const std::string_view> names, std::string_view unknown) {
    return std::string(number < names.size() && !names[number].empty() ? names[number] : unknown);
}

dos::PackedTime DateThenTime(const dos::ByteReader& bytes, int at) {
    // A packed time has the date in its upper 16 bits.
    return dos::PackedTime{bytes.Word(at)} << 16 | bytes.Word(at + 2);
}

int ParseHundredths(std::string_view text) {
    const std::string digits = TrimLeading(text);
    const char* end = digits.data() + digits.size();
    double version = 0;
    // The whole text has to be a number: "2.1a" gives 0. The product is rounded because 4.35 * 100
    // comes out just below 435.
    const bool isNumber = std::from_chars(digits.data(), end, version).ptr == end;
    return isNumber && version > 0 && version < 10000 ? std::lround(version * 100) : 0;
}

std::string FormatHundredths(int version) {
    // The fill keeps the leading zero of the hundredths: 205 is "2.05".
    return IntToStr(version / 100) + '.' + RightAligned(version % 100, 2, '0');
}

}  // namespace lintel
