/*
 * Lists a directory as the first link in the chain of recognisers. The entries are gathered
 * completely before a line is written, so a path that yields none is passed on without touching
 * the screen. `RunListing` may call the writer again, for the printer or after a refused F6, and
 * each call reads the directory afresh.
 */
#include "lintel/viewers/directory_lister.h"

#include <algorithm>

#include "lintel/ui/paged_output.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/listing.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"

namespace lintel {
namespace {

// Directories first, and nothing hidden. Empty for a path that is no directory.
std::vector<dos::FileInfo> EntriesOf(const std::string& path) {
    // What is shown must be the whole directory.
    dos::Listing listing =
        dos::Search(dos::WithBackslash(path) + "*.*", dos::Listed::Fully, dos::Reading::Whole);
    // A search that fails after finding something still lists what it found.
    if (Failed(listing.result) && listing.entries.empty()) return {};
    std::vector<dos::FileInfo>& entries = listing.entries;
    std::erase_if(entries, [](const dos::FileInfo& entry) {
        return entry.attributes & (dos::ATTR_HIDDEN | dos::ATTR_SYSTEM);
    });
    // Stable, so that files and directories each keep the order in which the search gave them.
    std::ranges::stable_partition(entries, &dos::FileInfo::IsDirectory);

    const auto self = dos::Describe(path);
    // Added after the sorting, to stay in front. A root has no names in its path and gets neither.
    // Elsewhere they keep an empty directory from counting as no directory.
    if (self && !dos::Locate(path).names.empty()) {
        entries.insert(entries.begin(), {{".", dos::ATTR_DIRECTORY, 0, self->time},
                                         {"..", dos::ATTR_DIRECTORY, 0, self->time}});
    }
    return std::move(listing.entries);
}

std::string FormatDirectoryLine(const dos::FileInfo& entry) {
    // Both forms are 11 columns wide, which keeps the dates aligned: 5 blanks, "[DIR]" and 1
    // blank.
    const std::string size = entry.IsDirectory() ? "     [DIR] " : RightAligned(entry.size, 11);
    const std::string name = entry.IsDirectory() ? '<' + entry.name + '>' : entry.name;
    return RepeatChar(' ', 15) + size + "  " + FormatDate(entry.time) + "  " + FormatTime(entry.time) + "  " +
           name;
}

bool WriteDirectory(const std::string& path) {
    const std::vector<dos::FileInfo> entries = EntriesOf(path);
    if (entries.empty()) return false;
    StartContentsReport(path);
    PagedWriteLn("                    Size       Date     Time       Name");
    PagedWriteLn("                   -------  ----------  -----  ------------");
    for (const dos::FileInfo& entry : entries) PagedWriteLn(FormatDirectoryLine(entry));
    return true;
}

}  // namespace

bool ListDirectory(const ListingContext& context) {
    const auto write = [&] { return WriteDirectory(context.path); };
    return !context.describeOnly && RunListing(context, "Contents of Directory", write, RawDump::Impossible);
}

}  // namespace lintel
