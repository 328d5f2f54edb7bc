#include "platform/dos/host_names.h"

#include <algorithm>
#include <utility>

#include "platform/base/code_page.h"
#include "platform/base/names.h"
#include "platform/dos/volume.h"

namespace dos {
namespace {

// After this many collisions an alias trades its stem for more digits, so that any directory has room.
constexpr unsigned SHORT_HASH_ATTEMPTS = 8;

std::unordered_map<std::string, NameTable> Tables;

// Appends the first characters of `text` that can be typed at every prompt, and says how many there were.
size_t AppendTypeable(std::string& to, std::string_view text, size_t count) {
    size_t kept = 0;
    for (auto c = text.begin(); c != text.end() && kept < count; ++c) {
        if (IsLetter(*c) || IsDigit(*c) || *c == '_' || *c == '-') {
            to += UpperCase(*c);
            ++kept;
        }
    }
    return kept;
}

// FNV-1a, so that a file has the same alias in every run.
uint64_t Hash(std::string_view text, unsigned attempt) {
    uint64_t hash = 0xCBF29CE484222325 + attempt;
    for (const unsigned char c : text) hash = (hash ^ c) * 0x100000001B3;
    return hash ^ hash >> 32;
}

std::string AliasOf(std::string_view hostName, unsigned attempt) {
    constexpr std::string_view DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    size_t dot = hostName.rfind('.');
    if (dot == 0 || dot == std::string_view::npos) dot = hostName.size();
    const int hashLength = attempt < SHORT_HASH_ATTEMPTS ? 3 : 6;

    std::string alias;
    AppendTypeable(alias, hostName.substr(0, dot), 7 - hashLength);
    alias += '~';
    uint64_t hash = Hash(hostName, attempt);
    for (int i = 0; i < hashLength; ++i, hash /= DIGITS.size()) alias += DIGITS[hash % DIGITS.size()];
    alias += '.';
    if (AppendTypeable(alias, hostName.substr(dot), 3) == 0) alias.pop_back();
    return alias;
}

bool CanBeCreated(std::string_view name) {
    return std::ranges::none_of(name, [](unsigned char c) { return c < ' ' || IsOneOf(c, "\"*/:<>?|"); });
}

}  // namespace

NameTable& NameTable::Of(const std::string& hostDirectory) {
    return Tables.try_emplace(hostDirectory, hostDirectory).first->second;
}

void NameTable::ForgetAll() { Tables.clear(); }

IoResult NameTable::Scan(std::vector<Entry>& entries) {
    std::vector<host::DirectoryEntry> read;
    entries.clear();
    if (const IoResult result = host::ReadDirectory(directory_, read, ListingGoesOn); Failed(result)) {
        return result;
    }
    // Part of a directory would have the names of the rest forgotten.
    if (ListingStopped()) return IoResult::Ok;

    if (!bindings_.empty()) {
        std::vector<std::string_view> listed;
        listed.reserve(read.size());
        for (const host::DirectoryEntry& entry : read) listed.push_back(entry.name);
        std::ranges::sort(listed);
        std::erase_if(bindings_, [&](const auto& item) {
            return item.second.tie == Tie::Seen && !std::ranges::binary_search(listed, item.second.hostName);
        });
    }
    bindings_.reserve(read.size());

    // Each 8.3 name starts as its own upper case, and any other without a name.
    entries.reserve(read.size());
    for (host::DirectoryEntry& entry : read) {
        std::string upper = IsShortName(entry.name) ? UpperCase(entry.name) : "";
        entries.push_back({std::move(upper), std::move(entry)});
    }
    // Twins spell the same upper case.
    std::unordered_map<std::string, int> spellings(entries.size());
    for (const Entry& entry : entries) {
        if (!entry.dosName.empty()) ++spellings[entry.dosName];
    }

    // Real 8.3 names come first, so that no alias takes the name of a neighbour. Twins are both listed under
    // aliases, as under the name that both spell either would be taken for the other; that name keeps
    // meaning the one that had it. Once the twin has gone, the other takes its own name back, and its alias
    // keeps meaning it.
    // Each name is bound for itself, so that a listing may stop in between; what was read is then no
    // listing, and the directory counts as not read.
    std::vector<Entry*> unnamed;
    ListingPace pace;
    for (Entry& entry : entries) {
        if (!pace.GoesOn()) {
            entries.clear();
            return IoResult::Ok;
        }
        const host::DirectoryEntry& onHost = entry.onHost;
        const bool mayKeep = !entry.dosName.empty() && spellings.at(entry.dosName) == 1;
        if (Binding* own = mayKeep ? Bind(entry.dosName, onHost.name, Tie::Seen) : nullptr) {
            own->inode = onHost.inode;
            own->unnumbered = onHost.inode == 0;
            aliases_.erase(onHost.name);
        } else if (const auto alias = aliases_.find(onHost.name); alias != aliases_.end()) {
            Binding& binding = bindings_[alias->second];
            binding.inode = onHost.inode;
            binding.unnumbered = onHost.inode == 0;
            entry.dosName = alias->second;
        } else {
            unnamed.push_back(&entry);
        }
    }
    // Which of two colliding names gives way must not depend on the order they were read in.
    std::ranges::sort(unnamed, {},
                      [](const Entry* entry) -> const std::string& { return entry->onHost.name; });
    aliases_.reserve(aliases_.size() + unnamed.size());
    for (Entry* entry : unnamed) {
        entry->dosName = BindAlias(entry->onHost.name, entry->onHost.inode);
        bindings_[entry->dosName].unnumbered = entry->onHost.inode == 0;
    }
    scanned_ = true;
    return IoResult::Ok;
}

bool NameTable::AppendHostName(const std::string& dosName, std::string& path) {
    const auto append = [&](const std::string& hostName) {
        path += hostName;
        return true;
    };
    if (const auto known = bindings_.find(dosName); known != bindings_.end()) {
        return append(known->second.hostName);
    }
    if (!CanBeCreated(dosName)) return false;

    std::vector<Entry> entries;
    Scan(entries);
    if (const auto known = bindings_.find(dosName); known != bindings_.end()) {
        return append(known->second.hostName);
    }

    // A long name typed in full finds its file, provided that there is only one candidate.
    const std::string typed = pc::ToUtf8(LowerCase(dosName));
    const auto matches = [&](const Entry& entry) { return LowerCase(entry.onHost.name) == typed; };
    if (IsShortName(dosName) || std::ranges::count_if(entries, matches) != 1) return append(typed);
    const std::string& hostName = std::ranges::find_if(entries, matches)->onHost.name;
    Bind(dosName, hostName, Tie::Seen);
    return append(hostName);
}

IoResult NameTable::CheckListed(const std::string& dosName, bool toRemove) {
    const auto known = bindings_.find(dosName);
    if (known == bindings_.end() || (known->second.inode == 0 && (!known->second.unnumbered || toRemove))) {
        return IoResult::Ok;
    }
    const std::string& hostName = known->second.hostName;
    host::FileStatus status;
    const IoResult result = host::GetStatus(host::JoinPath(directory_, hostName), host::Links::Keep, status);
    if (!Failed(result) && std::exchange(known->second.unnumbered, false)) {
        known->second.inode = status.identity.inode;
    }
    if (Failed(result) || status.identity.inode == known->second.inode) return result;
    // A file that was written anew has another inode under the same name.
    std::vector<host::DirectoryEntry> found;
    if (const IoResult listed = host::ReadDirectory(directory_, found); Failed(listed)) return listed;
    const bool listed = std::ranges::any_of(found, [&](const auto& entry) { return entry.name == hostName; });
    return listed ? IoResult::Ok : IoResult::FileNotFound;
}

void NameTable::Forget(const std::string& dosName) {
    if (const auto known = bindings_.find(dosName);
        known != bindings_.end() && known->second.tie != Tie::Alias) {
        bindings_.erase(known);
    }
}

std::string NameTable::DosName(const std::string& hostName) {
    if (std::vector<Entry> entries; !scanned_) Scan(entries);
    const std::string known = KnownName(hostName);
    if (IsShortName(hostName)) {
        const std::string upper = UpperCase(hostName);
        if ((known.empty() || known == upper) && Bind(upper, hostName, Tie::Promised)) return upper;
    }
    return known.empty() ? BindAlias(hostName) : known;
}

NameTable::Binding* NameTable::Bind(const std::string& dosName, const std::string& hostName, Tie tie) {
    Binding& binding = bindings_.try_emplace(dosName, hostName, tie).first->second;
    if (binding.hostName != hostName) return nullptr;
    binding.tie = tie;
    return &binding;
}

std::string NameTable::BindAlias(const std::string& hostName, uint64_t inode) {
    for (unsigned attempt = 0;; ++attempt) {
        std::string alias = AliasOf(hostName, attempt);
        if (Binding* binding = Bind(alias, hostName, Tie::Alias)) {
            binding->inode = inode;
            aliases_[hostName] = alias;
            return alias;
        }
    }
}

std::string NameTable::KnownName(const std::string& hostName) const {
    if (const auto alias = aliases_.find(hostName); alias != aliases_.end()) return alias->second;
    if (!IsShortName(hostName)) return "";
    const auto own = bindings_.find(UpperCase(hostName));
    return own != bindings_.end() && own->second.hostName == hostName ? own->first : "";
}

}  // namespace dos
