/*
 * Recognises, describes and pages through clip-art libraries that consist of an image file and a
 * name file. FindLibraryFiles matches the chosen path to an entry of KINDS, whose layout tells
 * ImageLibraryFile where the records lie. BrowseImageLibrary then reads the name and the picture
 * with the same number from the two files and draws them eight to a page, while AskPage turns keys
 * into the next page's first number. The graphics mode must be set before browsing; recognising
 * and describing draw nothing.
 */
#include "lintel/viewers/pictures/image_library.h"

#include <optional>

#include "lintel/shell/file_access.h"
#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/pictures/huge_memory.h"
#include "platform/dos/byte_reader.h"
#include "platform/dos/drives.h"
#include "platform/graphics/kit_drawing.h"

namespace lintel {
namespace {

using namespace graphics;

constexpr int NAME_SIZE = 16;
constexpr int PICTURE_SIZE = 572;  // 52 rows of 88 pixels
constexpr int COUNT_OFFSET = 8;
constexpr int PAGE_COLUMNS = 4;
constexpr int PAGE_SIZE = 8;

// Sizes are in bytes. After the header come records of equal size, and `dataOffset` counts from
// the start of a record.
struct RecordLayout {
    int headerSize;
    int recordSize;
    int dataOffset;
    int dataSize;
};

constexpr RecordLayout NAME_RECORDS{0, NAME_SIZE, 0, NAME_SIZE};
constexpr RecordLayout BARE_PICTURES{0, PICTURE_SIZE, 0, PICTURE_SIZE};
constexpr RecordLayout COUNTED_PICTURES{10, PICTURE_SIZE, 0, PICTURE_SIZE};

// Only IsImageLibrary looks at `namePrefix`; browsing and describing go by the extensions.
struct LibraryKind {
    const char* articleEnd;  // makes "an" of "a"
    const char* name;
    const char* imageExtension;
    const char* nameExtension;
    RecordLayout pictures;
    const char* namePrefix = "";  // where the extensions alone are too common
};

// Where two kinds share the name file's extension, the first that has its image file holds.
constexpr LibraryKind KINDS[] = {
    {"n", " Old Print Shop", ".DAT", ".NAM", BARE_PICTURES, "GR"},
    {"", " New Print Shop", ".POG", ".PNM", COUNTED_PICTURES},
    {"", " HiRes Print Shop", ".PNG", ".PNM", COUNTED_PICTURES},
    {"", " PrintMaster", ".SHP", ".SDR", {0, 577, 4, PICTURE_SIZE}},
};

class ImageLibraryFile {
public:
    // When memory is short the buffer stays null, which ReadLibraryRecord reports as a record that
    // cannot be read.
    ImageLibraryFile(const std::string& path, const RecordLayout& layout) : layout_(layout) {
        file_.Open(path);
        GetHugeMem(record_, layout_.recordSize);
    }
    // The object owns its far memory, and a copy would free it a second time.
    ImageLibraryFile(const ImageLibraryFile&) = delete;
    ImageLibraryFile& operator=(const ImageLibraryFile&) = delete;
    ~ImageLibraryFile() { FreeHugeMem(record_, layout_.recordSize); }

    int64_t LibraryRecordCount() {
        // Without a header the count comes from the file's size, and a partial record at the end
        // is dropped: 1200 / 572 = 2.
        if (layout_.headerSize == 0) return file_.Size() / layout_.recordSize;
        const std::string header = file_.ReadAt(0, layout_.headerSize);
        return Length(header) < layout_.headerSize ? 0 : dos::ByteReader(header).Word(COUNT_OFFSET);
    }

    // Another kind of file with the same extension seldom has a count of records that it holds.
    bool HoldsItsRecords() {
        const int64_t count = LibraryRecordCount();
        // A header that counts 3 pictures needs 10 + 3 * 572 = 1726 bytes. Without a header this
        // part holds by itself, as the count came from the size.
        return count > 0 && layout_.headerSize + count * layout_.recordSize <= file_.Size();
    }

    // The name or picture in a record; they count from 1.
    std::optional<std::string> ReadLibraryRecord(int64_t number) {
        if (record_.IsNull()) return std::nullopt;
        const std::span<char> buffer = pc::MemoryAt(record_, layout_.recordSize);
        // Record 3 of a .SHP file starts at 2 * 577 = 1154, and its picture 4 bytes further on.
        const int64_t offset = layout_.headerSize + (number - 1) * layout_.recordSize;
        size_t count = 0;
        // A record that the file's end cuts short counts as unreadable.
        if (Failed(file_.ReadAt(offset, buffer, count)) || count < buffer.size()) return std::nullopt;
        const std::span<char> data =
            pc::MemoryAt(OffsetPointer(record_, layout_.dataOffset), layout_.dataSize);
        return std::string(data.begin(), data.end());
    }

private:
    RecordLayout layout_;
    dos::File file_;
    FarPointer record_;
};

// `kind` refers to an entry of KINDS, which lasts as long as the program, so this may be returned
// and copied.
struct LibraryFiles {
    const LibraryKind& kind;
    dos::PathParts chosen;

    // That of the file which was not chosen.
    const char* OtherExtension() const {
        return chosen.extension == kind.nameExtension ? kind.imageExtension : kind.nameExtension;
    }
    std::string PathWith(const char* extension) const { return chosen.directory + chosen.name + extension; }
    ImageLibraryFile OpenImages() const { return {PathWith(kind.imageExtension), kind.pictures}; }
    ImageLibraryFile OpenNames() const { return {PathWith(kind.nameExtension), NAME_RECORDS}; }
};

std::optional<LibraryFiles> FindLibraryFiles(const std::string& path) {
    const dos::PathParts chosen = dos::SplitPath(dos::ExpandPath(path));
    for (const LibraryKind& kind : KINDS) {
        const LibraryFiles files{kind, chosen};
        // An image file is accepted without looking for its names. A .PNM file suits two kinds and
        // goes to the one whose image file exists, with .POG asked for before .PNG.
        if (chosen.extension == kind.imageExtension ||
            (chosen.extension == kind.nameExtension && FileExists(files.PathWith(kind.imageExtension)))) {
            return files;
        }
    }
    return std::nullopt;
}

std::string RecordName(const std::string& record) {
    return Left(TrimTrailing(RemoveChar(record, '\0')), NAME_SIZE - 1);
}

// Places are in the pixels of the 640 x 200 screen.
void PrintAt(int x, int y, std::string_view text, Justification justification = Justification::FromCursor) {
    // Set on every call, so that a centred text does not affect the one printed after it.
    KitJustify(justification);
    KitMoveTo(x, y);
    KitPrint(text);
}

void DrawBrowserFrame(const LibraryFiles& files, int64_t imageCount) {
    const std::string count = IntToStr(imageCount) + " images";
    KitErase();
    KitSetColour(1);
    PrintAt(11, 15, files.chosen.name + files.kind.imageExtension);
    // Placed by its length so that the text ends at x = 598, however many digits the count has.
    PrintAt(598 - CHARACTER_SIZE * Length(count), 15, count);
    PrintAt(300, 15, files.kind.name, Justification::Centred);
    if (ViewingMarkedSequence) PrintAt(221, 180, "Space shows next file");
    PrintAt(101, 190, "PgUp, PgDn page    Esc exits    F6 views as binary");
}

void DrawClip(int place, const std::string& name, std::string picture) {
    // Places count from 0, row by row: place 5 is column 1 of row 1, so x = 171 and y = 89.
    const int x = 21 + 150 * (place % PAGE_COLUMNS);
    const int y = 16 + 73 * (place / PAGE_COLUMNS);
    PrintAt(x + 51, y + 76, name, Justification::Centred);
    // Set bits are the ink, which is dark.
    for (char& bits : picture) bits = static_cast<char>(~bits);
    // Counting both ends, y + 14 to y + 65 are the picture's 52 rows.
    KitPutBlock(picture, x + 11, x + 92, y + 14, y + 65);
}

// The first picture of the page that the user turns to; nothing to leave.
std::optional<int64_t> AskPage(int64_t first, int64_t imageCount) {
    // `first` takes the values 1, 9, 17 and so on. With 20 images the page from 17 is the last,
    // since 25 exceeds 20.
    const bool more = first + PAGE_SIZE <= imageCount;
    // A key without a use, or one that would turn past either end, leaves the switch, beeps and
    // waits again.
    for (;; Beep()) {
        WaitEventAndRelease();
        switch (KeyCode) {
            case KEY_PGUP:
            case KEY_UP:
            case KEY_LEFT:
                if (first > 1) return first - PAGE_SIZE;
                break;
            case KEY_PGDN:
            case KEY_DOWN:
            case KEY_RIGHT:
                if (more) return first + PAGE_SIZE;
                break;
            case KEY_ENTER:
            // Unlike PgDn, these leave the browser on the last page, so pressing Enter repeatedly
            // goes through the library and out.
            case NO_KEY: return more ? std::optional(first + PAGE_SIZE) : std::nullopt;
            case KEY_SPACE:
            case KEY_ESC:
            case KEY_F6: return std::nullopt;
        }
    }
}

}  // namespace

bool IsImageLibrary(const std::string& path) {
    const auto files = FindLibraryFiles(path);
    // The tests of names come first, so the image file is opened only when both files are there.
    return files && files->chosen.name.starts_with(files->kind.namePrefix) &&
           FileExists(files->PathWith(files->OtherExtension())) && files->OpenImages().HoldsItsRecords();
}

BrowseResult BrowseImageLibrary(const std::string& path) {
    const auto files = FindLibraryFiles(path);
    if (!files || files->chosen.name.empty()) return BrowseResult::NotALibrary;
    ImageLibraryFile names = files->OpenNames();
    ImageLibraryFile images = files->OpenImages();
    const int64_t imageCount = images.LibraryRecordCount();
    if (imageCount == 0) return BrowseResult::NoPictures;

    for (std::optional<int64_t> first = 1; first; first = AskPage(*first, imageCount)) {
        DrawBrowserFrame(*files, imageCount);
        for (int place = 0; place < PAGE_SIZE && *first + place <= imageCount; ++place) {
            const auto name = names.ReadLibraryRecord(*first + place);
            // This also happens when the name file has fewer records than the image file. The
            // clips already drawn stay on the screen.
            if (!name) return BrowseResult::NameUnreadable;
            const auto picture = images.ReadLibraryRecord(*first + place);
            if (!picture) return BrowseResult::PictureUnreadable;
            DrawClip(place, RecordName(*name), *picture);
        }
    }
    return BrowseResult::Shown;
}

LibraryDescription DescribeImageLibrary(const std::string& path) {
    const auto files = FindLibraryFiles(path);
    if (!files) return {"n unknown PS", "0 images  "};
    const LibraryKind& kind = files->kind;
    // For a chosen CLIPS.POG with 20 pictures this gives "20 images  [Goes with CLIPS.PNM]".
    return {std::string(kind.articleEnd) + kind.name, IntToStr(files->OpenImages().LibraryRecordCount()) +
                                                          " images  [Goes with " + files->chosen.name +
                                                          files->OtherExtension() + ']'};
}

}  // namespace lintel
