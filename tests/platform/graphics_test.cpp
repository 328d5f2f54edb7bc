/*
 * Checks graphics from both ends: bytes written to display memory must become the right pixels,
 * and a finished picture must reach the terminal as sixel data. GraphicsTest runs a drawing
 * program on the PC and examines the picture that is left on its screen. The terminal tests need
 * no PC and drive TerminalInput and TerminalPainter directly.
 */
#include "platform/pc/graphics.h"

#include "platform/host/terminal_input.h"
#include "platform/host/terminal_painter.h"
#include "platform/pc/ports.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using pc::Rgb;

constexpr Rgb BLACK{0, 0, 0}, WHITE{255, 255, 255};

class GraphicsTest : public PcTest {
protected:
    // The picture that a program leaves behind.
    host::Picture Drawn(int mode, const std::function<void()>& draw) {
        pc.RunProgram({"draw", [&] {
                           // A failed ASSERT returns from this lambda, so nothing is drawn in a
                           // wrong mode.
                           ASSERT_TRUE(pc::SetGraphicsMode(mode));
                           draw();
                       }});
        return *pc.Screen().picture;
    }
};

TEST_F(GraphicsTest, EachLayoutPutsBytesWhereTheHardwareDoes) {
    // Each byte lights one pixel. In mode 4, 0x2000 is the bank of odd rows, 80 its second row,
    // hence y = 3, and 1 the second byte of four pixels; 0x08 sets the third of them to colour 2,
    // hence x = 4 + 2 = 6.
    const struct {
        const char* adapter;
        int mode;
        // The segment counts too: 0xA010 is 256 bytes past 0xA000, and 256 + 65 = 321 is row 1,
        // column 1 at 320 bytes a row.
        pc::FarPointer address;
        char byte;
        int x, y;
        Rgb colour;
    } cases[] = {
        {"cga", 4, {0xB800, 0x2000 + 80 + 1}, 0x08, 6, 3, {255, 85, 255}},
        {"cga", 6, {0xB800, 80}, 0x01, 7, 2, WHITE},
        {"cga", 9, {0xB800, 0x6000 + 160}, 0x04, 1, 7, {170, 0, 0}},
        {"mono", 255, {0xB000, 0x4000 + 90}, 0x40, 1, 6, WHITE},
        {"ega", 13, {0xA000, 41}, 0x40, 9, 1, WHITE},
        {"mcga", 17, {0xA000, 479 * 80}, 0x01, 7, 479, WHITE},
        {"vga", 19, {0xA010, 65}, 0x06, 1, 1, {170, 85, 0}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mode);
        pc.launch.environment["PC_ADAPTER"] = test.adapter;
        const auto picture = Drawn(test.mode, [&] { pc::WriteDisplayMemory(test.address, {&test.byte, 1}); });
        EXPECT_EQ(picture.At(test.x, test.y), test.colour);
        EXPECT_EQ(std::ranges::count(picture.pixels, BLACK), picture.width * picture.height - 1);
    }
}

TEST_F(GraphicsTest, MapMaskChoosesPlanesAndPalettesColourThem) {
    const auto picture = Drawn(pc::MODE_VGA_640, [] {
        // The low byte selects register 2, the map mask, and the high byte is its value: 1 opens
        // plane 0, and 4 below opens plane 2. Pixel 0 gets colour 1, and pixel 1 gets 1 + 4 = 5.
        pc::OutPortWord(pc::SEQUENCER_PORT, 0x0102);
        pc::WriteDisplayMemory({0xA000, 0}, "\xC0");
        pc::OutPortWord(pc::SEQUENCER_PORT, 0x0402);
        pc::WriteDisplayMemory({0xA000, 0}, "\x40");
        pc::WriteDisplayMemory({0xA000, 0xFFFF}, "past the end");
        pc::SetPaletteRegisters({0, 0, 0, 0, 0, pc::EgaColourOf({255, 85, 170})});
        pc::SetDacColours(std::array<Rgb, 2>{{{0, 0, 0}, {63, 32, 0}}});
    });
    // DAC values have six bits and are scaled to eight: 63 becomes 255, and 32 becomes 130.
    EXPECT_EQ(picture.At(0, 0), (Rgb{255, 130, 0}));
    EXPECT_EQ(picture.At(1, 0), (Rgb{255, 85, 170}));
}

TEST(TerminalGraphicsTest, RepliesAreTakenOutFromBetweenKeys) {
    host::TerminalInput decoder;
    host::Input input;
    // Between the keys a, b and c stand a cell size reply, height before width, and a device
    // attributes reply, where the parameter 4 means sixel.
    decoder.Feed("a\x1B[6;17;8tb\x1B[?63;1;4;22cc", input);
    EXPECT_EQ(input.events.size(), 3u);
    EXPECT_TRUE(decoder.Replies().sixel);
    EXPECT_EQ(decoder.Replies().cell.value().height, 17);

    decoder.Feed("\x1B[?64;42c", input);
    // The newer reply replaces the older, and 42 does not count as a 4.
    EXPECT_FALSE(decoder.Replies().sixel);
}

TEST(TerminalGraphicsTest, PictureKeepsItsProportionsAndIsSentOnce) {
    host::Screen screen{.cells = std::vector<host::Cell>(80 * 25)};
    screen.picture = std::make_shared<host::Picture>(host::Picture{40, 30, 1, std::vector(40 * 30, WHITE)});
    const host::TerminalReplies sixel{true, true, host::CellSize{10, 20}};
    host::TerminalPainter painter(true);

    // The raster attributes of a sixel image give its size: 24 rows of 20 pixels, and 4 to 3.
    EXPECT_THAT(painter.Update(screen, {25, 200}, sixel), HasSubstr("\"1;1;640;480"));
    EXPECT_EQ(painter.Update(screen, {25, 200}, sixel), "");
    // At 4 to 3, 80 columns go with 60 column widths of height, which is 30 rows of cells twice as
    // tall as wide.
    EXPECT_EQ(std::ranges::count(painter.Transcript(screen, {100, 80}), '\n'), 30);

    screen.picture.reset();
    EXPECT_THAT(painter.Update(screen, {25, 200}, sixel), HasSubstr("\x1B[2J"));
}

}  // namespace
}  // namespace tests
