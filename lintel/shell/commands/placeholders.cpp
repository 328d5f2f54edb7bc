#include "lintel/shell/commands/placeholders.h"

#include "lintel/shell/directory_list.h"
#include "lintel/ui/path_entry.h"
#include "platform/dos/command_words.h"

namespace lintel {
namespace {

std::optional<std::string> EntryWord(int index) {
    if (index > DirEntryCount()) return "";
    const DirEntry& entry = DirEntries[index];
    if (entry.IsDrive()) return dos::HostWord(entry.name + '\\');
    return entry.IsParent() ? entry.name : dos::HostNameWord(CurrentPath + entry.name);
}

}  // namespace

std::optional<std::string> FillPlaceholders(std::string_view command, int markedIndex) {
    std::string filled;
    while (!command.empty()) {
        const std::string_view pair = command.substr(0, 2);
        const bool isPlaceholder =
            pair == CURSOR_PLACEHOLDER || pair == PATH_PLACEHOLDER || pair == MARK_PLACEHOLDER;
        const std::optional<std::string> text = !isPlaceholder             ? std::string(1, command[0])
                                                : pair == PATH_PLACEHOLDER ? dos::HostWord(CurrentPath)
                                                : pair == MARK_PLACEHOLDER ? EntryWord(markedIndex)
                                                                           : EntryWord(CursorIndex);
        if (!text) return std::nullopt;
        filled += *text;
        command.remove_prefix(isPlaceholder ? pair.size() : 1);
    }
    return filled;
}

}  // namespace lintel
