#include "platform/dos/host_streams.h"

#include <algorithm>
#include <unordered_set>

#include "platform/dos/files.h"
#include "platform/dos/host_attributes.h"

namespace dos {
namespace {

// What the command that is running, if any, has written: by number, and where a spelling is known, by that
// as well, since either may tell that a file is one of them. A large copy writes many, and a hash finds one
// quicker than a tree.
struct Written {
    struct Hash {
        size_t operator()(const std::pair<uint64_t, uint64_t>& numbers) const {
            return numbers.second ^ numbers.first << 32;
        }
        size_t operator()(const std::pair<uint64_t, std::string>& spelling) const {
            return std::hash<std::string>{}(spelling.second) ^ spelling.first;
        }
    };
    std::unordered_set<std::pair<uint64_t, uint64_t>, Hash> numbers;
    std::unordered_set<std::pair<uint64_t, std::string>, Hash> spellings;
};
std::optional<Written> WrittenFiles;

// Whether the file of `identity` is the one that contents to be saved were read from; any file is where that
// is not known.
bool BelongsTo(const host::FileIdentity& identity, const FileDetails* model) {
    return !model || !model->identity || identity == *model->identity;
}

// The same of the file at `path`, which GetStatus with `links` said `status` of. Its identity is asked only
// where there is one to compare it with.
bool BelongsTo(const std::string& path, host::Links links, const host::FileStatus& status,
               const FileDetails* model) {
    return !model || !model->identity || BelongsTo(host::IdentityOf(path, links, status), model);
}

// The file that a save of contents read from `model` goes into: that file, found by the name with links
// followed, for as long as the name leads there. Nothing where it leads to another file or to none, or where
// the file is not known. The name itself where the file is there, so that the save goes by the directory
// that was held for it.
std::optional<std::string> LoadedPath(const std::string& name, const FileDetails* model) {
    std::string path;
    host::FileStatus status;
    if (!model || !model->identity) return std::nullopt;
    if (!Failed(host::GetStatus(name, host::Links::Keep, status)) && status.kind != host::FileKind::Link) {
        return BelongsTo(name, host::Links::Keep, status, model) ? std::optional(name) : std::nullopt;
    }
    if (Failed(host::ResolvePath(name, path)) || Failed(host::GetStatus(path, host::Links::Keep, status)) ||
        !BelongsTo(path, host::Links::Keep, status, model)) {
        return std::nullopt;
    }
    return path;
}

class HostSource final : public FileSource {
public:
    // `opened` is the file's status once it was open: the details are asked for straight after.
    HostSource(host::OpenFile file, const host::FileStatus& opened)
        : file_(std::move(file)), opened_(opened) {}

    IoResult ReadAt(int64_t offset, std::span<char> buffer, size_t& count) override {
        return file_.ReadAt(offset, buffer, count);
    }

    IoResult Size(int64_t& size) override {
        host::FileStatus status;
        const IoResult result = file_.GetStatus(status);
        size = status.size;
        return result;
    }

    IoResult Details(FileDetails& details) override {
        host::FileDetails& onHost = details.onHost.emplace(host::FileDetails{.status = opened_});
        if (const IoResult result = file_.GetExtended(onHost); Failed(result)) return result;
        details.attributes = HostAttributes(file_.Path(), onHost);
        details.time = PackTime(host::ToLocalTime(onHost.status.modified));
        return IoResult::Ok;
    }

    host::OpenFile* HostFile() override { return &file_; }

private:
    host::OpenFile file_;
    host::FileStatus opened_;
};

// The file being written at `path`, whose status is `written`, opened once more to be held for as long as the
// saved contents belong to it; nothing where the name stands for another file by now.
std::shared_ptr<FileSource> Held(const std::string& path, const host::FileStatus& written) {
    host::OpenFile file;
    host::FileStatus opened;
    if (Failed(file.OpenToRead(path, host::Links::Keep, opened)) || opened.identity != written.identity) {
        return nullptr;
    }
    return std::make_shared<HostSource>(std::move(file), opened);
}

class HostSink final : public FileSink {
public:
    explicit HostSink(std::string target) : target_(std::move(target)) {}

    ~HostSink() override {
        if (unfinished_) host::RemoveFile(file_.Path());
    }

    IoResult Begin(CreateMode mode, const FileDetails* model) {
        host::FileStatus old;
        const bool mayReplace =
            mode == CreateMode::Replace || mode == CreateMode::Save || mode == CreateMode::Collect;
        IoResult result =
            mayReplace ? host::GetStatus(target_, host::Links::Keep, old) : IoResult::FileNotFound;
        if (Failed(result) && result != IoResult::FileNotFound) return result;
        replacing_ = !Failed(result);

        const bool readOnly = old.kind == host::FileKind::Regular && !(old.permissions & host::OWNER_WRITE);
        if (replacing_ &&
            (old.kind == host::FileKind::Directory || old.kind == host::FileKind::Special ||
             (WrittenFiles && WrittenByCommand(host::IdentityOf(target_, host::Links::Keep, old))) ||
             (mode == CreateMode::Collect && readOnly))) {
            return IoResult::AccessDenied;
        }
        // A link in the place of the file, or another file, is replaced, never written through, and lends
        // the new contents none of its details.
        const bool ofFile = replacing_ && old.kind != host::FileKind::Link &&
                            BelongsTo(target_, host::Links::Keep, old, model);
        if (ofFile && mode == CreateMode::Save && Failed(result = InheritFromTarget())) return result;
        // New contents for a free name take the access of the file that they came from, if it is given.
        if (!ofFile && mode == CreateMode::Save && model && model->onHost) details_ = model->onHost;
        saving_ = mode == CreateMode::Save;
        // A file from elsewhere takes the place of an old one with the old one's details.
        const bool replacesFile =
            replacing_ && mode == CreateMode::Replace && old.kind == host::FileKind::Regular;
        // One that we may not read still tells its permissions and owner.
        if (replacesFile && !(model && model->onHost) && Failed(ReadDetails(target_))) {
            details_ = host::FileDetails{.status = old};
        }
        if (model && mode != CreateMode::Save) Imitate(*model);
        // Nobody may gain access through the copy that the old file denied them, nor through new contents
        // from another file that that one denied them.
        if (replacesFile && details_) details_->status.permissions &= old.permissions | ~host::OTHERS_ACCESS;
        if (ofFile && mode == CreateMode::Save && model && model->onHost) {
            details_->status.permissions &= model->onHost->status.permissions | ~host::OTHERS_ACCESS;
        }

        // Until it has the permissions of its model, nobody else may look into it.
        const auto access = details_ || mode == CreateMode::Private || mode == CreateMode::Collect
                                ? host::Access::Owner
                                : host::Access::Usual;
        result = file_.CreateNew(replacing_ ? host::TemporaryBeside(target_) : target_, access);
        unfinished_ = !Failed(result);
        // Which file it is, and whose, asked before it is written: after a write, a drive through FUSE asks
        // its driver again.
        if (!Failed(result)) result = file_.GetStatus(created_);
        return result;
    }

    IoResult Write(std::string_view bytes) override { return file_.Write(bytes); }

    IoResult Commit(std::optional<Attributes> attributes, Durability durability) override {
        // An old file is never given up for one that a power failure could still empty.
        const bool sync = replacing_ || durability == Durability::OnDisk;
        // New details leave which file it is, and whose, as they were when it was made.
        const host::FileStatus& written = created_;
        IoResult result = ApplyDetails(attributes ? attributes : attributes_, written);
        if (!Failed(result) && sync) result = file_.Sync();
        if (!Failed(result) && saving_) held_ = Held(file_.Path(), written);
        if (!Failed(result)) result = file_.Close();
        if (!Failed(result) && replacing_) result = host::RenameOver(file_.Path(), target_);
        if (Failed(result)) return result;
        // Under the name that it has now, which may decide which file it is.
        if (WrittenFiles || saving_) saved_ = host::IdentityOf(target_, host::Links::Keep, written);
        if (WrittenFiles) NoteWritten(*saved_);
        if (replacing_) unfinished_ = false;
        if (durability == Durability::OnDisk) result = host::SyncDirectory(host::ParentPath(target_));
        if (!Failed(result)) unfinished_ = false;
        return result;
    }

    host::OpenFile* HostFile() override { return &file_; }
    void Identify(FileDetails& details) override {
        details.identity = saved_;
        details.held = held_;
        // Only a save is saved again, and only then is its directory held.
        details.directory = held_ ? HeldDirectoryOf(target_) : nullptr;
    }

private:
    // Of the file itself: a link that has taken its place fails.
    IoResult ReadDetails(const std::string& hostPath) {
        host::OpenFile old;
        host::FileDetails details;
        IoResult result = old.OpenToRead(hostPath, host::Links::Keep, details.status);
        if (!Failed(result)) result = old.GetExtended(details);
        if (!Failed(result)) details_ = std::move(details);
        return result;
    }

    IoResult InheritFromTarget() {
        if (const IoResult result = ReadDetails(target_); Failed(result)) return result;
        const bool writable = details_->status.permissions & host::OWNER_WRITE && host::MayWrite(target_);
        return writable ? IoResult::Ok : IoResult::AccessDenied;
    }

    void Imitate(const FileDetails& model) {
        attributes_ = model.attributes;
        if (model.onHost) details_ = model.onHost;
        if (model.onHost) {
            times_ = {model.onHost->status.accessed, model.onHost->status.modified};
        } else {
            // A diskette keeps no time of access, and the new file's own stands.
            times_ = {std::nullopt, host::FromLocalTime(UnpackTime(model.time))};
        }
    }

    IoResult ApplyDetails(std::optional<Attributes> attributes, const host::FileStatus& current) {
        if (attributes && !details_) {
            host::FileDetails& own = details_.emplace(host::FileDetails{.status = current});
            if (const IoResult result = file_.GetExtended(own); Failed(result)) return result;
        }
        if (attributes) FoldAttributes(*attributes, target_, *details_);
        const IoResult result = details_ ? file_.SetDetails(*details_, current) : IoResult::Ok;
        if (Failed(result) || !times_) return result;
        return file_.SetTimes(times_->first.value_or(current.accessed), times_->second);
    }

    std::string target_;
    host::OpenFile file_;
    std::optional<host::FileDetails> details_;
    // Of access and of modification.
    std::optional<std::pair<std::optional<host::Timestamp>, host::Timestamp>> times_;
    std::optional<Attributes> attributes_;
    host::FileStatus created_;
    bool replacing_ = false;
    bool unfinished_ = false;
    bool saving_ = false;
    std::optional<host::FileIdentity> saved_;
    std::shared_ptr<FileSource> held_;
};

// For new contents of a file that may be written but not replaced, as in a directory that is closed to the
// user: they go over the old ones once there is sure to be room for all of them, and where writing them fails
// the old ones are put back. The file keeps its details as it is, but a crash on the way leaves it part old
// and part new.
class InPlaceSink final : public FileSink {
public:
    // Contents from the `model` file do not go into one that is open to somebody whom that one is closed to,
    // nor into another file than the one that they were read from. The file itself, never a link in its
    // place.
    IoResult Begin(const std::string& hostPath, const FileDetails* model) {
        host::FileStatus status;
        IoResult result = file_.OpenToUpdate(hostPath, host::Links::Keep);
        if (!Failed(result)) result = file_.GetStatus(status);
        if (Failed(result)) return result;
        const bool opensUp = model && model->onHost &&
                             status.permissions & host::OTHERS_ACCESS & ~model->onHost->status.permissions;
        identity_ = host::IdentityOf(hostPath, host::Links::Keep, status);
        if (status.kind != host::FileKind::Regular || !(status.permissions & host::OWNER_WRITE) ||
            WrittenByCommand(identity_) || opensUp || !BelongsTo(identity_, model)) {
            return IoResult::AccessDenied;
        }
        return IoResult::Ok;
    }

    IoResult Write(std::string_view bytes) override {
        bytes_ += bytes;
        return IoResult::Ok;
    }

    IoResult Commit(std::optional<Attributes> attributes, Durability) override {
        // A reservation does not ask the size limit, and a write beyond it would go only part of the way.
        if (Length() > host::FileSizeLimit()) return IoResult::FileTooLarge;
        IoResult result = ReadOld();
        if (Failed(result)) return result;
        if (Failed(result = MakeRoom())) return GiveBackRoom(result);
        result = file_.WriteAt(0, bytes_);
        if (!Failed(result)) result = file_.Truncate(Length());
        if (!Failed(result)) result = file_.Sync();
        if (Failed(result)) return PutBack(result);
        NoteWritten(identity_);
        host::FileStatus written;
        if (!Failed(file_.GetStatus(written))) held_ = Held(file_.Path(), written);
        result = file_.Close();
        if (!Failed(result) && attributes) result = SetHostAttributes(file_.Path(), *attributes);
        return result;
    }

    void Identify(FileDetails& details) override {
        details.identity = identity_;
        details.held = held_;
        details.directory = HeldDirectoryOf(file_.Path());
    }

private:
    int64_t Length() const { return static_cast<int64_t>(bytes_.size()); }

    IoResult ReadOld() {
        IoResult result = file_.GetStatus(oldStatus_);
        if (Failed(result)) return result;
        old_.resize(oldStatus_.size);
        size_t count = 0;
        result = file_.ReadAt(0, old_, count);
        old_.resize(count);
        return result;
    }

    // Where the file system keeps no reservations, the blocks that the file has already are enough for as
    // much text, and more are taken by writing at its end.
    IoResult MakeRoom() {
        IoResult result = file_.Reserve(Length());
        if (result != IoResult::InvalidFunction) return result;
        if (Length() <= Size()) return IoResult::Ok;
        return file_.WriteAt(Size(), std::string(Length() - Size(), '\0'));
    }

    // Blocks reserved past the end stay taken, even after a remount, until the size is set again.
    IoResult GiveBackRoom(IoResult failure) {
        file_.Truncate(Size());
        KeepOldTimes();
        return failure;
    }

    // Where even that fails, the file holds neither the old contents nor the new.
    IoResult PutBack(IoResult failure) {
        IoResult result = file_.WriteAt(0, old_);
        if (!Failed(result)) result = file_.Truncate(Size());
        if (!Failed(result)) result = file_.Sync();
        if (Failed(result)) return IoResult::FileDamaged;
        KeepOldTimes();
        return failure;
    }

    // Setting the size again, or writing the old bytes back, marks the file as modified now, but it holds
    // what it held.
    void KeepOldTimes() { file_.SetTimes(oldStatus_.accessed, oldStatus_.modified); }

    int64_t Size() const { return static_cast<int64_t>(old_.size()); }

    host::OpenFile file_;
    host::FileIdentity identity_;
    std::shared_ptr<FileSource> held_;
    host::FileStatus oldStatus_;
    std::string old_;
    std::string bytes_;
};

// Whether new contents for the file must go over its old ones, since no other file can take its place.
bool SavedInPlace(const std::string& hostPath) {
    host::FileStatus status;
    return !Failed(host::GetStatus(hostPath, host::Links::Keep, status)) &&
           status.kind == host::FileKind::Regular && !host::MayReplace(hostPath);
}

}  // namespace

std::shared_ptr<host::HeldDirectory> HeldDirectoryOf(const std::string& hostPath) {
    auto directory = std::make_shared<host::HeldDirectory>();
    return Failed(directory->Open(host::ParentPath(hostPath), host::Links::Follow)) ? nullptr : directory;
}

WritingCommand::WritingCommand() { WrittenFiles.emplace(); }

WritingCommand::~WritingCommand() { WrittenFiles.reset(); }

bool WrittenByCommand(const host::FileIdentity& identity) {
    return WrittenFiles && (WrittenFiles->numbers.contains({identity.device, identity.inode}) ||
                            (!identity.spelling.empty() &&
                             WrittenFiles->spellings.contains({identity.device, identity.spelling})));
}

bool WrittenByCommand(const std::string& hostPath) {
    host::FileStatus status;
    return WrittenFiles && !Failed(host::GetStatus(hostPath, host::Links::Keep, status)) &&
           WrittenByCommand(host::IdentityOf(hostPath, host::Links::Keep, status));
}

void NoteWritten(const host::FileIdentity& identity) {
    if (!WrittenFiles) return;
    WrittenFiles->numbers.emplace(identity.device, identity.inode);
    if (!identity.spelling.empty()) WrittenFiles->spellings.emplace(identity.device, identity.spelling);
}

void NoteWritten(const std::string& hostPath) {
    if (host::FileStatus status;
        WrittenFiles && !Failed(host::GetStatus(hostPath, host::Links::Keep, status))) {
        NoteWritten(host::IdentityOf(hostPath, host::Links::Keep, status));
    }
}

IoResult OpenHostFile(const std::string& hostPath, host::Links links, std::unique_ptr<FileSource>& source) {
    host::OpenFile file;
    host::FileStatus opened;
    const IoResult result = file.OpenToRead(hostPath, links, opened);
    if (!Failed(result)) source = std::make_unique<HostSource>(std::move(file), opened);
    return result;
}

IoResult CreateHostFile(std::string hostPath, CreateMode mode, const FileDetails* model,
                        std::unique_ptr<FileSink>& sink) {
    // Another file at the name of the one that was read is replaced where it can be, and refused where the
    // contents would have to go into it.
    std::string target = mode == CreateMode::Save ? LoadedPath(hostPath, model).value_or(hostPath) : hostPath;
    if (mode == CreateMode::Save && SavedInPlace(target)) {
        auto inPlace = std::make_unique<InPlaceSink>();
        const IoResult result = inPlace->Begin(target, model);
        if (!Failed(result)) sink = std::move(inPlace);
        return result;
    }
    auto created = std::make_unique<HostSink>(std::move(target));
    const IoResult result = created->Begin(mode, model);
    if (!Failed(result)) sink = std::move(created);
    return result;
}

bool LeadsElsewhere(const std::string& hostPath, const FileDetails& loaded) {
    host::FileStatus status;
    return loaded.identity && !Failed(host::GetStatus(hostPath, host::Links::Keep, status)) &&
           !LoadedPath(hostPath, &loaded);
}

}  // namespace dos
