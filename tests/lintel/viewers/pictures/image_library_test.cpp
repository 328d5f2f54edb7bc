/*
 * Tests the viewer for clip art libraries, which keep pictures and names in a pair of files, and
 * the allocator for large blocks that goes with it. WriteLibrary makes a pair in one of several
 * layouts, and Reads and Lit inspect the page on the screen. The later tests also watch the top of
 * the heap to see that memory is given back.
 */
#include "lintel/viewers/pictures/image_library.h"

#include "lintel/ui/text.h"
#include "lintel/viewers/pictures/display_graphic.h"
#include "lintel/viewers/pictures/huge_memory.h"
#include "platform/graphics/font.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using namespace lintel;

class ImageLibraryTest : public PcTest {
protected:
    // Nine pictures, each with one dot of ink in its top row: the first at x 0, the next at x 8, and so on.
    void WriteLibrary(const std::string& images, const std::string& names, std::string pictures, int before,
                      int after) {
        std::string nameRecords;
        for (int i = 0; i < 9; ++i) {
            // A picture is 88 x 52 dots at one bit each, which is 11 * 52 = 572 bytes. The byte 80
            // after i zeros puts the dot at x = 8 * i. `before` and `after` add the extra bytes
            // that some layouts have around a picture.
            pictures +=
                RepeatChar('\xFF', before) + PadRight(RepeatChar('\0', i) + '\x80', '\0', 572 + after);
            // The ninth name fills its 16 bytes without a closing zero. The others end in a blank,
            // which must not shift the centred text.
            nameRecords += i == 8 ? "Sixteen letters!" : PadRight("Clip " + IntToStr(i + 1) + ' ', '\0', 16);
        }
        pc.Write(images, pictures);
        pc.Write(names, nameRecords);
    }

    bool Lit(int x, int y) const { return pc.Screen().picture->At(x, y) != host::Rgb{}; }

    // Whether the text, with a blank on either side, is centred on x and stands on y.
    bool Reads(int x, int y, std::string text) const {
        text = ' ' + text + ' ';
        for (int i = 0; i < Length(text) * 64; ++i) {
            const int col = i / 8, row = i % 8;
            // Dark dots are compared as well as lit ones, so leftovers of a longer name would be
            // noticed.
            if (Lit(x - 4 * Length(text) + col, y - 7 + row) !=
                graphics::FontPixel(text[col / 8], col % 8, row)) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(ImageLibraryTest, EveryKindPagesWithItsNames) {
    WriteLibrary("c/old.dat", "c/old.nam", "", 0, 0);
    // The ninth byte of this header holds the number of pictures, here 9.
    WriteLibrary("c/new.pog", "c/new.pnm", PadRight("12345678\x09", '\0', 10), 0, 0);
    WriteLibrary("c/master.shp", "c/master.sdr", "", 4, 1);
    const auto firstPage = [&] {
        EXPECT_TRUE(Reads(72, 92, "Clip 1") && Reads(522, 165, "Clip 8"));
        // The paper is lit and the ink dark. The first picture covers x 32 to 119 and y 30 to 81,
        // and its only dot of ink is in the top left corner.
        EXPECT_TRUE(!Lit(32, 30) && Lit(33, 30) && Lit(119, 81) && !Lit(120, 81));
        EXPECT_TRUE(Lit(480, 103) && !Lit(480 + 7 * 8, 103));
    };
    const auto lastPage = [&] {
        // The last of the sixteen characters isn't shown.
        EXPECT_TRUE(Reads(72, 92, "Sixteen letters"));
        EXPECT_FALSE(Lit(32 + 8 * 8, 30) || Lit(200, 50));
    };
    for (const char* name : {"OLD.DAT", "NEW.PNM", "MASTER.SHP"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(
            pc.Call([&] { EXPECT_TRUE(DisplayGraphic(name, {PictureKind::Library})); }, "<PgUp>", firstPage,
                    "<PgDn><PgDn>", lastPage, "<Left>", firstPage, "<Click 5,5>", lastPage, "<Enter>"),
            0);
        // One beep is for PgUp on the first page and one for the second PgDn, when the last page
        // is already up.
        EXPECT_EQ(pc.Beeps(), 2);
    }
}

TEST_F(ImageLibraryTest, DescribesThePairAndRefusesABrokenOne) {
    WriteLibrary("c/clip.dat", "c/clip.nam", "", 0, 0);
    WriteLibrary("c/hires.png", "c/hires.pnm", PadRight("12345678\x09", '\0', 10), 0, 0);
    for (const char* name : {"c/clip.png", "c/clip.pog", "c/clip.pnm", "c/hires.pnm"}) {
        // This also overwrites the good name file of HIRES, whose count of 9 still comes from the
        // header of its picture file.
        pc.Write(name, "short");
    }
    pc.Call([] {
        const auto described = [](const char* name) {
            const LibraryDescription description = DescribeImageLibrary(name);
            return description.kindText + ", " + description.countText;
        };
        // The text continues a sentence that ends in "a", hence the leading "n" or blank.
        EXPECT_EQ(described("clip.dat"), "n Old Print Shop, 9 images  [Goes with CLIP.NAM]");
        EXPECT_EQ(described("CLIP.PNM"), " New Print Shop, 0 images  [Goes with CLIP.POG]");
        EXPECT_EQ(described("HIRES.PNM"), " HiRes Print Shop, 9 images  [Goes with HIRES.PNG]");
        for (const char* name : {"CLIP.POG", "HIRES.PNG", "CLIP.SDR"}) {
            EXPECT_FALSE(DisplayGraphic(name, {PictureKind::Library})) << name;
        }
    });
    // The refused libraries must have released whatever they had allocated.
    EXPECT_EQ(dos::HeapTop(), pc::HEAP_START);
}

using HugeMemoryTest = PcTest;

TEST_F(HugeMemoryTest, LargeBlockIsContiguousDespiteHolesAndIsFreedWhole) {
    pc.Call([] {
        constexpr uint32_t SIZE = 2 * HUGE_PIECE_SIZE + 1000;
        // The freed hole could hold one piece of the large block, but the fence keeps it apart
        // from the free space above. A contiguous block must therefore start right behind the
        // fence.
        const FarPointer hole = dos::GetMem(HUGE_PIECE_SIZE + 3000);
        const FarPointer fence = dos::GetMem(8);
        dos::FreeMem(hole);

        FarPointer block, tooLarge;
        GetHugeMem(block, SIZE);
        // `block` is already in use, so this request must change neither the pointer nor the top
        // of the heap.
        GetHugeMem(block, 572);
        GetHugeMem(tooLarge, 400'000);
        EXPECT_EQ(block, OffsetPointer(fence, 8));
        EXPECT_EQ(dos::HeapTop(), block.Linear() + SIZE);
        EXPECT_TRUE(tooLarge.IsNull());

        FarPointer unknown = fence;
        // A pointer that GetHugeMem did not hand out is ignored, so the fence stays allocated.
        FreeHugeMem(unknown, SIZE);
        FreeHugeMem(block, SIZE);
        EXPECT_TRUE(block.IsNull());
        EXPECT_EQ(dos::HeapTop(), fence.Linear() + 8);
        EXPECT_EQ(dos::GetMem(HUGE_PIECE_SIZE + 3000), hole);
    });
}

}  // namespace
}  // namespace tests
