#include "lintel/shell/commands/swap_store.h"

#include <algorithm>

#include "lintel/shell/commands/ems.h"
#include "lintel/ui/io_errors.h"
#include "lintel/ui/text.h"
#include "platform/dos/directory.h"
#include "platform/dos/files.h"

namespace lintel {
namespace {

using pc::ems::PAGE_BYTES;

constexpr const char* SECOND_SWAP_DIRECTORY = "C:\\LINTEL.$$$";
constexpr const char* LAST_SWAP_DIRECTORY = "C:\\";

int PagesFor(size_t size) { return static_cast<int>((size + PAGE_BYTES - 1) / PAGE_BYTES); }

class EmsStore final : public SwapStore {
public:
    explicit EmsStore(pc::ems::Handle handle) : handle_(handle) { EmsSavePageMap(handle_); }

    ~EmsStore() override {
        EmsRestorePageMap(handle_);
        EmsReleaseHandle(handle_);
    }

    bool Save(std::span<const char> image) override {
        for (size_t at = 0; at < image.size(); at += PAGE_BYTES) {
            const std::span<char> page = MapPiece(at, image.size());
            std::ranges::copy(image.subspan(at, page.size()), page.begin());
        }
        return true;
    }

    bool Restore(std::span<char> image) override {
        for (size_t at = 0; at < image.size(); at += PAGE_BYTES) {
            std::ranges::copy(MapPiece(at, image.size()), &image[at]);
        }
        return true;
    }

private:
    std::span<char> MapPiece(size_t at, size_t end) const {
        pc::ems::MapPage(handle_, static_cast<int>(at / PAGE_BYTES));
        return pc::MemoryAt(pc::ems::PAGE_FRAME, std::min<size_t>(PAGE_BYTES, end - at));
    }

    pc::ems::Handle handle_;
};

// A link is in the way too, wherever it leads.
bool IsBlocked(const std::string& directory) {
    const auto found = dos::Describe(directory);
    return found && !found->IsSubtree();
}

std::string UnusedPathIn(const std::string& directory) {
    constexpr int NAME_LENGTH = 8;
    for (dos::PackedTime number = dos::PackTime(dos::GetDateTime());; ++number) {
        std::string path = dos::WithBackslash(directory) + HexDigits(number, NAME_LENGTH);
        if (!dos::Describe(path)) return path;
    }
}

class DiskStore final : public SwapStore {
public:
    DiskStore() {
        if (IsBlocked(SwapDirName)) {
            SwapDirName = IsBlocked(SECOND_SWAP_DIRECTORY) ? LAST_SWAP_DIRECTORY : SECOND_SWAP_DIRECTORY;
        }
        if (SwapDirName != LAST_SWAP_DIRECTORY) dos::MakeDirectory(SwapDirName);
    }

    ~DiskStore() override {
        file_.Close();
        if (written_) dos::Erase(path_);
        if (SwapDirName != LAST_SWAP_DIRECTORY) dos::RemoveDirectory(SwapDirName);
        dos::TakeIoResult();
    }

    bool Save(std::span<const char> image) override {
        path_ = UnusedPathIn(SwapDirName);
        dos::OutputFile output;
        output.Create(path_, dos::CreateMode::Private);
        output.SetAttributes(dos::ATTR_HIDDEN | dos::ATTR_SYSTEM);
        output.Write({image.data(), image.size()});
        written_ = !Failed(output.Commit());
        // Held open, the image outlasts a command that deletes it.
        return written_ && !Failed(file_.Open(path_));
    }

    bool Restore(std::span<char> image) override {
        size_t count = 0;
        return !Failed(file_.ReadAt(0, image, count)) && count == image.size();
    }

private:
    std::string path_;
    dos::File file_;
    bool written_ = false;
};

}  // namespace

std::unique_ptr<SwapStore> MakeSwapStore(size_t size) {
    if (EmsPresent) {
        const pc::ems::Handle handle = EmsAllocatePages(PagesFor(size));
        if (EmsStatus == pc::ems::Status::Ok) return std::make_unique<EmsStore>(handle);
    }
    return std::make_unique<DiskStore>();
}

}  // namespace lintel
