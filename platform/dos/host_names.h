// The DOS names of the entries of host directories: a valid 8.3 name in upper case, any other as an alias
// such as REPO~4K7.PDF. An alias, once given, means the same host name for the rest of the run.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/host/host_files.h"

namespace dos {

class NameTable {
public:
    struct Entry {
        std::string dosName;
        host::DirectoryEntry onHost;
    };

    static NameTable& Of(const std::string& hostDirectory);
    static void ForgetAll();

    explicit NameTable(std::string hostDirectory) : directory_(std::move(hostDirectory)) {}

    // Reads the directory and names what is in it.
    IoResult Scan(std::vector<Entry>& entries);

    // Appends to `path` the host name that `dosName` stands for, or would be created as; false for an
    // impossible name. A file that has gone keeps its spelling for the file that takes its place. Every path
    // is resolved name by name, so the name is not copied on the way.
    bool AppendHostName(const std::string& dosName, std::string& path);
    // Whether `dosName` still leads to the file that the directory listed under that name. Where the file
    // system ignores case, the host name of a file that has gone may reach its twin. Where the listing told
    // no number, the first check only learns it, and an entry that is to be removed now need not.
    IoResult CheckListed(const std::string& dosName, bool toRemove = false);
    // After the file has been removed. An alias keeps its meaning all the same.
    void Forget(const std::string& dosName);

    // The DOS name of `hostName`, whether or not that exists yet.
    std::string DosName(const std::string& hostName);
    // The name that `hostName` was listed under, or given, before; empty when there is none.
    std::string KnownName(const std::string& hostName) const;

private:
    enum class Tie {
        Seen,      // the host name in upper case, for as long as the file is there
        Promised,  // the same, for a file that is still to be created
        Alias,     // for good
    };
    struct Binding {
        std::string hostName;
        Tie tie;
        uint64_t inode = 0;  // as listed; 0 when unknown
        // Where the listing told no number, as FUSE does, the first look after it learns the number.
        bool unnumbered = false;
    };

    // The binding, or nothing when `dosName` is taken by another host name.
    Binding* Bind(const std::string& dosName, const std::string& hostName, Tie tie);
    std::string BindAlias(const std::string& hostName, uint64_t inode = 0);

    std::string directory_;
    std::unordered_map<std::string, Binding> bindings_;     // by DOS name
    std::unordered_map<std::string, std::string> aliases_;  // by host name, while it is listed under one
    bool scanned_ = false;
};

}  // namespace dos
