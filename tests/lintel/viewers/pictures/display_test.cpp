/*
 * Shows pictures on a simulated display adapter and compares the pixels with what netpbm decodes
 * from the same file. The usual path is Make, which encodes a pattern into PICTURE, then Display,
 * which runs the viewer and keeps the last picture in `shown`, then Difference, which reads
 * `shown`. Other tests patch or build files byte by byte to reach damaged headers, odd encodings
 * and animations, or ask only which display mode is chosen.
 */
#include <sstream>

#include "lintel/viewers/contents.h"
#include "lintel/viewers/pictures/display_mode.h"
#include "lintel/viewers/pictures/ilbm_viewer.h"
#include "platform/graphics/kit_files.h"
#include "platform/graphics/kit_modes.h"
#include "tests/support/bytes.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using namespace std::string_literals;
using enum lintel::PictureKind;
using host::Rgb;

// Make also spells these sizes out in its PPM header, so the three places have to change together.
constexpr int WIDTH = 200;
constexpr int HEIGHT = 50;

class PictureTest : public PcTest {
protected:
    // Runs netpbm's tools on drive C:.
    std::string Netpbm(const std::string& command) {
        // The parentheses make the redirection cover the whole pipeline, so messages from any of
        // the tools are dropped. A failing tool is noticed only through its missing output.
        return Shell("cd '" + pc.Host("c").native() + "' && (" + command + ") 2>/dev/null");
    }

    // The file PICTURE, made by `encoder` from a pattern of that many colours.
    void Make(int colours, const std::string& encoder) {
        std::string source = "P6 200 50 255\n";
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                // Colours come in runs of three pixels, and rows are shifted unevenly: row 1 by 1,
                // row 2 by 4, row 5 by 0. A decoder that mixes up rows or columns therefore
                // produces a visible difference.
                const int index = (x / 3 + y * (y % 5)) % colours;
                for (const int level : {index, index / 4, index / 16}) {
                    // Two colours give black and white. Otherwise the index is split into base-4
                    // digits, each scaled to 0, 85, 170 or 255: index 6 gives red 170, green 85,
                    // blue 0.
                    source += static_cast<char>(colours == 2 ? index * 255 : level % 4 * 85);
                }
                // Blue gets finer steps to make more colours. Multiples of 85 survive six bits
                // exactly (85 becomes 21, which scales back to 85), but 252 becomes 63 and comes
                // back as 255. That is why the rows with 256 colours need a tolerance.
                if (colours > 16) source.back() = static_cast<char>(index / 2 * 4);
            }
        }
        pc.Write("c/source", source);
        Netpbm("<source " + encoder + " >picture");
    }

    // Whether DisplayGraphic was content. The picture that it showed is left in `shown`.
    bool Display(const lintel::PictureFacts& facts, const std::string& keys = "<Esc>") {
        bool result = false;
        // Callers that expect a failure pass no keys, to show that the viewer returns without
        // waiting for the user.
        const int exitCode = pc.Call([&] { result = lintel::DisplayGraphic("PICTURE", facts); }, keys);
        EXPECT_EQ(exitCode, 0);
        // No picture may be left on the screen once the viewer has returned.
        EXPECT_FALSE(pc.Screen().picture);
        for (const host::Screen& screen : pc.Screens()) {
            // The last picture wins. If none appeared, `shown` still holds the one from an earlier
            // call.
            if (screen.picture) shown = *screen.picture;
        }
        return result;
    }

    // The greatest difference in red, green or blue from what `decoder` makes of the file.
    int Difference(const std::string& decoder, int left, int top) {
        // ppmtoppm turns grey and black-and-white output into colour, so there are three samples
        // for each pixel, and the plain format lets them be read as numbers.
        std::istringstream expected(Netpbm(decoder + " picture | ppmtoppm | pamdepth 255 | pnmtoplainpnm"));
        std::string magic;
        int width = 0, height = 0, level = 0, worst = 0;
        expected >> magic >> width >> height >> level;
        // If the decoder fails, width and height stay 0 and this check reports it, since the loop
        // below would compare nothing.
        EXPECT_EQ(width * height, WIDTH * HEIGHT);
        for (int i = 0; i < width * height; ++i) {
            const Rgb pixel = shown.At(left + i % width, top + i / width);
            for (const int actual : {pixel.red, pixel.green, pixel.blue}) {
                // `level` held the maximum from the header until here and is now reused for the
                // samples, which come in the order red, green, blue.
                expected >> level;
                worst = std::max(worst, std::abs(actual - level));
            }
        }
        return worst;
    }

    host::Picture shown;
};

// The DAC has six bits for each of red, green and blue.
constexpr int DAC = 3;

const struct Format {
    lintel::PictureKind kind;
    int colours;
    // Runs with the pattern on its standard input. The last ILBM row needs that input for a mask,
    // so it names the file `source` as an argument instead.
    const char* encoder;
    const char* decoder;
    int screenWidth;
    int tolerance;
} FORMATS[] = {
    {Pcx, 2, "ppmtopcx", "pcxtoppm", 640, 0},
    {Pcx, 4, "ppmtopcx -packed", "pcxtoppm", 320, 0},
    {Pcx, 16, "ppmtopcx", "pcxtoppm", 320, 0},
    {Pcx, 256, "ppmtopcx -8bit", "pcxtoppm", 320, DAC},
    {Pcx, 1 << 24, "ppmtopcx -24bit", "pcxtoppm", 320, 0},
    {Bmp, 2, "ppmtobmp -bpp 1", "bmptopnm", 640, 0},
    {Bmp, 16, "ppmtobmp -bpp 4", "bmptopnm", 320, 0},
    {Bmp, 256, "ppmtobmp -bpp 8 -os2", "bmptopnm", 320, DAC},
    {Bmp, 1 << 24, "ppmtobmp -bpp 24", "bmptopnm", 320, 0},
    {Jpeg, 32000000, "pnmtojpeg", "jpegtopnm", 320, 0},
    {Jpeg, 32000000, "pnmtojpeg -progressive -greyscale", "jpegtopnm", 320, 0},
    {Gif, 256, "pamtogif", "giftopnm", 640, DAC},
    {Gif, 16, "pamtogif -interlace -comment note", "giftopnm", 640, 0},
    {Iff, 16, "ppmtoilbm -compress", "ilbmtoppm", 640, 0},
    {Iff, 4, "ppmtoilbm -nocompress", "ilbmtoppm", 640, 0},
    {Iff, 16, "pbmmake 200 50 | ppmtoilbm -maskfile - source", "ilbmtoppm", 640, 0},
};

TEST_F(PictureTest, EveryFormatAppearsAsNetpbmDecodesIt) {
    for (const Format& format : FORMATS) {
        SCOPED_TRACE(format.encoder);
        Make(format.colours, format.encoder);
        ASSERT_TRUE(Display({format.kind, format.colours, WIDTH, HEIGHT}));
        // This must hold before the pixels are compared, because the offsets below depend on the
        // size of the screen.
        ASSERT_EQ(shown.width, format.screenWidth);
        // ILBM pictures start in the top left corner. Others are centred: at a screen width of 320
        // the left edge is (320 - 200) / 2 = 60, at 640 it is 220.
        const bool centred = format.kind != Iff;
        EXPECT_LE(Difference(format.decoder, centred * (shown.width - WIDTH) / 2,
                             centred * (shown.height - HEIGHT) / 2),
                  format.tolerance);
    }
}

TEST_F(PictureTest, TruncatedFilesFailWithoutWaiting) {
    for (const Format& format : FORMATS) {
        Make(format.colours, format.encoder);
        const std::string whole = pc.Read("c/picture");
        // Twenty bytes end in or near the headers, while half of the file usually reaches into the
        // pixel data.
        for (const size_t size : {size_t{20}, whole.size() / 2}) {
            pc.Write("c/picture", whole.substr(0, size));
            EXPECT_FALSE(Display({format.kind, format.colours, WIDTH, HEIGHT}, "")) << format.encoder << size;
        }
    }
}

TEST_F(PictureTest, AbsurdSizesFail) {
    const struct {
        lintel::PictureKind kind;
        const char* encoder;
        std::string after;
        // Counted from the start of `after`, or from the start of the file where that is empty.
        // For JPEG, 5 skips the marker, the segment length and the precision to reach height and
        // width; for ILBM, 8 skips the chunk's name and length.
        int offset;
        std::string size;
    } cases[] = {
        {Pcx, "ppmtopcx", "", 8, "\xFF\xFF\xFF\xFF"},
        {Bmp, "ppmtobmp", "", 18, "\xFF\xFF\xFF\x7F\0\0\0\x80"s},
        {Bmp, "ppmtobmp", "", 18, "\0\x40\0\0\0\x40\0\0"s},
        {Jpeg, "pnmtojpeg -progressive", "\xFF\xC2", 5, "\xF0\0\xF0\0"s},
        {Gif, "pamtogif", ",\0\0\0\0"s, 5, "\xFF\xFF\xFF\xFF"},
        {Iff, "ppmtoilbm", "BMHD", 8, "\xFF\xFF\xFF\xFF"},
    };
    for (const auto& test : cases) {
        Make(16, test.encoder);
        std::string file = pc.Read("c/picture");
        // The new size replaces as many bytes as it has, so nothing behind it moves and only the
        // claimed dimensions are wrong.
        pc.Write("c/picture", file.replace(file.find(test.after) + test.offset, test.size.size(), test.size));
        EXPECT_FALSE(Display({test.kind, 16, 65535, 65535}, "")) << test.encoder;
    }
}

TEST_F(PictureTest, AJpegOfHundredsOfScansIsRefused) {
    Make(16, "pnmtojpeg -progressive");
    const std::string whole = pc.Read("c/picture");
    // The second scan brings the first coefficients of one component. Repeated with its table, it adds
    // nothing.
    const size_t scan = whole.find("\xFF\xDA", whole.find("\xFF\xDA") + 2);
    const size_t table = whole.rfind("\xFF\xC4", scan);
    // The piece ends at the next table or the next scan, whichever comes first. A marker that
    // isn't found gives npos, which std::min passes over.
    const size_t next = std::min(whole.find("\xFF\xC4", scan), whole.find("\xFF\xDA", scan + 2));
    const std::string repeated = whole.substr(table, next - table);
    const size_t end = whole.rfind("\xFF\xD9");
    for (const auto& [copies, accepted] : {std::pair{20, true}, {200, false}}) {
        std::string file = whole;
        // `end` is the place of the closing marker. Inserting there pushes the marker back, so it
        // stays behind all the copies and `end` needs no adjustment.
        for (int i = 0; i < copies; ++i) file.insert(end, repeated);
        pc.Write("c/picture", file);
        EXPECT_EQ(Display({Jpeg, 32000000, WIDTH, HEIGHT}, accepted ? "<Esc>" : ""), accepted) << copies;
    }
}

TEST_F(PictureTest, BmpRunsAndTopDownRows) {
    // A 4-pixel-wide bitmap with a palette of black and red. The data starts at 62: 14 bytes of
    // file header, 40 of info header and two palette entries of 4 bytes. A negative height means
    // that the rows are stored from the top down.
    const auto bmp = [](int height, int compression, const std::string& data) {
        return "BM" + Number(0, 4) + Number(0, 4) + Number(62, 4) + Number(40, 4) + Number(4, 4) +
               Number(height, 4) + Number(1, 2) + Number(8, 2) + Number(compression, 4) +
               std::string(12, '\0') + Number(2, 4) + Number(0, 4) + Number(0, 4) + Number(0xFF0000, 4) +
               data;
    };
    // From the bottom up: three stored pixels, a jump up and along, and a run that is too long.
    for (const std::string& file : {bmp(2, 1,
                                        "\0\3\1\0\1\0"
                                        "\0\2\0\1"
                                        "\x09\1"
                                        "\0\1"s),
                                    bmp(-2, 0, "\0\0\0\1\1\0\1\0"s)}) {
        pc.Write("c/picture", file);
        ASSERT_TRUE(Display({Bmp, 256}));
        std::string pattern;
        // The 4 x 2 picture is centred on 320 x 200, so it starts at (158, 99). In the compressed
        // file the bottom row is "#.#." from the stored pixels; the jump then leads to column 3 of
        // the top row, where only one pixel of the run of nine fits.
        for (int i = 0; i < 8; ++i) pattern += shown.At(158 + i % 4, 99 + i / 4).red ? '#' : '.';
        EXPECT_EQ(pattern, "...##.#.");
    }
}

TEST_F(PictureTest, LargePictureIsShrunkInProportionAndDitheredWhereColoursAreFew) {
    Netpbm("ppmmake rgb:80/80/80 2600 650 | pnmtojpeg >picture");
    pc.launch.arguments.push_back("/NOSVGA");
    ASSERT_TRUE(Display({Jpeg, 32000000}));
    ASSERT_EQ(shown.height, 240);
    int lit = 0, sum = 0;
    for (const Rgb pixel : shown.pixels) {
        // The picture is plain grey on a black screen, so counting pixels that aren't black gives
        // its area: 2600 x 650 shrunk to a width of 320 is 80 rows high.
        lit += pixel != Rgb{};
        sum += pixel.green;
    }
    EXPECT_EQ(lit, 320 * 80);
    // Dithering may spread single pixels around the grey, but their average must stay close to it.
    EXPECT_NEAR(sum / lit, 0x80, 6);
}

TEST_F(PictureTest, AShrunkPictureKeepsItsThinLinesAndItsShade) {
    // A plan of 25 lines, each one pixel wide, and a pattern that is three quarters white.
    const auto bitmap = [&](int width, int height, auto isInk) {
        std::string pbm = "P1 " + std::to_string(width) + ' ' + std::to_string(height) + '\n';
        for (int y = 0; y < height; ++y) {
            // In PBM a 1 is black, so `isInk` marks the dark pixels.
            for (int x = 0; x < width; ++x) pbm += isInk(x, y) ? '1' : '0';
            pbm += '\n';
        }
        pc.Write("c/source", pbm);
        Netpbm("ppmtobmp -bpp 1 <source >picture");
        EXPECT_TRUE(Display({Bmp, 2, width, height}));
    };
    // Lines at 40, 120 and so on up to 1960 make 25. Skipping source columns would lose some of
    // them, and smearing one over two columns would make the count too high.
    bitmap(2000, 500, [](int x, int) { return x % 80 == 40; });
    int linedColumns = 0;
    for (int x = 0; x < shown.width; ++x) {
        bool inked = false;
        for (int y = shown.height / 2 - 20; y < shown.height / 2 + 20; ++y) {
            inked = inked || shown.At(x, y).green < 200;
        }
        linedColumns += inked;
    }
    EXPECT_EQ(linedColumns, 25);

    // One pixel in each 2 x 2 block is black, so the mean brightness should be about 255 * 3 / 4 =
    // 191.
    bitmap(1000, 1000, [](int x, int y) { return x % 2 == 0 && y % 2 == 0; });
    int sum = 0;
    for (int i = 0; i < 100 * 100; ++i)
        sum += shown.At(shown.width / 2 - 50 + i % 100, shown.height / 2 - 50 + i / 100).green;
    EXPECT_NEAR(sum / (100 * 100), 0xFF * 3 / 4, 25);
}

TEST_F(PictureTest, ModeSuitsPictureAndAdapter) {
    const struct {
        const char* adapter;
        // Writes the file that goes with the facts; "true" leaves it empty, so the facts alone
        // decide. The BMP rows give no size in their facts, and the size in the file makes the
        // difference: with 256 colours, 320 x 240 gives mode 22 and 640 x 480 gives 25. A mode of
        // -1 means that none suits.
        const char* maker;
        lintel::PictureFacts facts;
        int mode;
    } cases[] = {
        {"vga", "pbmmake -g 640 200 | ppmtopcx", {Pcx, 2, 640, 200}, 6},
        {"vga", "pbmmake -g 320 200 | ppmtopcx", {Pcx, 2, 320, 200}, 17},
        {"cga", "pbmmake -g 320 200 | ppmtopcx", {Pcx, 2, 320, 200}, 6},
        {"vga", "true", {Pcx, 256}, 22},
        {"vga", "true", {Pcx, 4}, 4},
        {"ega", "true", {Pcx, 16}, 16},
        {"vga", "pbmmake 320 240 | ppmtobmp -bpp 8", {Bmp, 256}, 22},
        {"vga", "pbmmake 640 480 | ppmtobmp -bpp 8", {Bmp, 256}, 25},
        {"vga", "pbmmake 1100 8 | ppmtobmp -bpp 8", {Bmp, 256}, 31},
        {"vga", "pbmmake 640 480 | ppmtobmp -bpp 8", {Bmp, 16}, 18},
        {"vga", "pbmmake 800 600 | ppmtobmp -bpp 24", {Bmp, 1 << 24}, 35},
        {"ega", "pbmmake 800 600 | ppmtobmp -bpp 24", {Bmp, 1 << 24}, 16},
        {"vga", "true", {Gif, 256, 700, 100}, 26},
        {"cga", "true", {Gif, 256, 320, 200}, -1},
        {"mcga", "true", {Iff, 16, 320, 200}, 13},
        {"mono", "true", {Library}, -1},
    };
    for (const auto& test : cases) {
        Netpbm(test.maker + " >picture"s);
        pc.launch.environment["PC_ADAPTER"] = test.adapter;
        pc.Call([&] {
            graphics::KitSvgaInit();
            EXPECT_EQ(lintel::ChooseDisplayMode("PICTURE", test.facts), test.mode)
                << test.adapter << ' ' << test.maker;
        });
    }
}

TEST_F(PictureTest, F6AsksForTheBinaryViewAlsoWhereTheAdapterHasNoMode) {
    Make(16, "ppmtopcx");
    // False together with ViewAsBinaryRequest tells the caller to open the binary view. Without a
    // usable mode, Esc after the message counts as success, but F6 still returns false.
    EXPECT_FALSE(Display({Pcx, 16}, "<F6>"));
    EXPECT_TRUE(lintel::ViewAsBinaryRequest);

    pc.launch.environment["PC_ADAPTER"] = "mono";
    EXPECT_TRUE(Display({Pcx, 16}));
    EXPECT_THAT(pc.Screens(), Showed("Unable to display this graphic on your display adapter."));
    EXPECT_FALSE(Display({Pcx, 16}, "<F6>"));
}

TEST_F(PictureTest, GifNeedsTheCompanionButNoParticularInterpreter) {
    Make(16, "pamtogif");
    pc.launch.environment["COMSPEC"] = "/bin/false";
    EXPECT_TRUE(Display({Gif, 16}));
    // This is the middle of a 640 x 480 screen and pixel (100, 25) of the pattern, whose index 33
    // % 16 = 1 gives a dark red.
    EXPECT_NE(shown.At(320, 240), Rgb{});
    pc.Call([&] {
        std::filesystem::remove(pc.Host("home/lintelpx.exe"));
        EXPECT_FALSE(lintel::DisplayGraphic("PICTURE", {Gif, 16}));
    });
}

TEST_F(PictureTest, IlbmPlanesFitEveryLayout) {
    // 16 x 202 in two planes. The second row has the colours 1, 2 and 3, after a control byte that does
    // nothing.
    std::string body = "\xFD\0"s + "\x80\0\xA0\0\0\1\x60\0"s;
    for (int y = 2; y < 202; ++y) body += "\xFD\0"s;
    // The NOTE chunk has an odd length of 1, so a padding byte follows it that the reader must
    // skip to find BMHD.
    pc.Write("c/picture", "FORM\0\0\x10\0ILBMNOTE\0\0\0\1x\0BMHD\0\0\0\x14\0\x10\0\xCA\0\0\0\0\2\0\1"s +
                              std::string(9, '\0') + "BODY\0\0\x02\0"s + body);
    const struct {
        const char* adapter;
        int mode, x, y;
        // Modes 6 and 17 have two colours and keep only the lowest bit, which turns 1, 2, 3 into
        // 1, 0, 1.
        std::array<int, 3> values;
    } cases[] = {
        {"cga", 4, 72, 0, {1, 2, 3}}, {"cga", 6, 304, 0, {1, 0, 1}},  {"cga", 9, 0, 0, {1, 2, 3}},
        {"ega", 13, 0, 0, {1, 2, 3}}, {"vga", 17, 304, 1, {1, 0, 1}}, {"vga", 19, 0, 1, {1, 2, 3}},
    };
    for (const auto& test : cases) {
        pc.launch.environment["PC_ADAPTER"] = test.adapter;
        pc.Call([&] {
            // ShowIlbm draws in the mode that is already set, so this has to come first.
            graphics::KitSetMode(test.mode);
            EXPECT_EQ(lintel::ShowIlbm("PICTURE"), lintel::IlbmResult::Shown);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(pc::ShownPicture()->At(test.x + i, test.y), pc::ShownPalette()[test.values[i]])
                    << test.mode;
            }
        });
    }
}

// Builds small FLI and FLC animations from nested chunks and checks the screen while they play.
// Write puts together the file, Play runs the viewer, and the functions made by Expect are placed
// between timed keys to look at single frames.
class AnimationTest : public PictureTest {
protected:
    static std::string Chunk(int type, const std::string& data) {
        // The stored size includes the chunk's own six bytes of size and type.
        return Number(data.size() + 6, 4) + Number(type, 2) + data;
    }
    static std::string Frame(int chunks, const std::string& data) {
        return Chunk(0xF1FA, Number(chunks, 2) + std::string(8, '\0') + data);
    }

    // Four frames of 4 x 2 pixels; colour 1 is red.
    void Write(int magic, int speed, const std::string& colours) {
        std::string header = Number(0, 4) + Number(magic, 2) + "\4\0\4\0\2\0\x08\0\0\0"s + Number(speed, 4);
        // The header is always 128 bytes long; the fields not set here stay zero.
        header.resize(128);
        // A chunk to be skipped comes first. Frame 1 packs whole rows into "####..#."; frame 2
        // changes two pixels of the lower row, giving "#####.##"; frame 3 blanks the picture,
        // skips a row and writes a pair, giving ".....#.#"; frame 4 is stored unpacked as
        // "#......#".
        pc.Write("c/picture", header + Chunk(0xF100, "skip") +
                                  Frame(2, colours + Chunk(15,
                                                           "\1\4\1"
                                                           "\2\2\0\xFE\1\0"s)) +
                                  Frame(1, Chunk(12,
                                                 "\1\0\1\0"
                                                 "\2\0\1\1\2\xFF\1"s)) +
                                  Frame(2, Chunk(13, "") + Chunk(7,
                                                                 "\1\0"
                                                                 "\xFF\xFF"
                                                                 "\1\x80"
                                                                 "\1\0\0\xFF\0\1"s)) +
                                  Frame(1, Chunk(16, "\1\0\0\0\0\0\0\1"s)));
    }

    // What is on the screen now.
    std::function<void()> Expect(const std::string& wanted) {
        // `wanted` is captured by value because the function runs later, in the middle of playing,
        // when the argument no longer exists.
        return [this, wanted] {
            std::string pattern;
            for (int i = 0; i < 8; ++i) {
                pattern += pc.Screen().picture->At(158 + i % 4, 99 + i / 4) == Rgb{255, 0, 0} ? '#' : '.';
            }
            EXPECT_EQ(pattern, wanted);
        };
    }

    static void Play() { EXPECT_TRUE(lintel::DisplayGraphic("PICTURE", {Flic, 256})); }
};

TEST_F(AnimationTest, FliAndFlcPlayAtTheirSpeed) {
    for (const bool isFli : {true, false}) {
        // FLI counts its speed in 1/70 second, so 7 is 100 ms, the same as 100 in FLC. Its palette
        // has six bits, where 3F is full red; FLC uses FF.
        isFli ? Write(0xAF11, 7, Chunk(11, "\1\0\1\1\x3F\0\0"s))
              : Write(0xAF12, 100, Chunk(4, "\1\0\1\1\xFF\0\0"s));
        // The waits add up to 95, 105, 205 and 5205 ms: just before and after the first change, in
        // the third frame, and long after the fourth, which must stay until Esc.
        EXPECT_EQ(pc.Call(Play, "<Wait 95>", Expect("####..#."), "<Wait 10>", Expect("#####.##"),
                          "<Wait 100>", Expect(".....#.#"), "<Wait 5000>", Expect("#......#"), "<Esc>"),
                  0);
    }
}

TEST_F(AnimationTest, KeyStopsItAndTruncationFailsIt) {
    Write(0xAF12, 100, Chunk(4, "\1\0\1\1\xFF\0\0"s));
    EXPECT_EQ(pc.Call(Play, "<Wait 150>x"), 0);
    // The clock stands at the moment of the key, so the rest of the frame's time isn't waited out.
    EXPECT_EQ(pc.Console().Now(), std::chrono::milliseconds(150));

    // 128 bytes of header, 10 of the skipped chunk, 16 of frame header and 6 of chunk header make
    // 160, so the palette data is missing.
    pc.Write("c/picture", pc.Read("c/picture").substr(0, 160));
    EXPECT_FALSE(Display({Flic, 256}, ""));
}

TEST_F(AnimationTest, AKeyStopsItWithinAFrameOfManyChunks) {
    std::string chunks = Chunk(4, "\1\0\1\1\xFF\0\0"s) + Chunk(16, "\1\1\1\1\1\1\1\1"s);
    // Counting starts at 2 for the palette and the pixels, which brings the frame to the 0xFFFF
    // chunks that it declares.
    for (int i = 2; i < 0xFFFF; ++i) chunks += Chunk(18, "");
    std::string header = Number(0, 4) + Number(0xAF12, 2) + "\1\0\4\0\2\0\x08\0\0\0"s + Number(100, 4);
    header.resize(128);
    pc.Write("c/picture", header + Frame(0xFFFF, chunks));
    EXPECT_EQ(pc.Call(Play, "<Busy 5>x"), 0);
    // The pixels are red as soon as the frame is shown, so their absence proves that the key was
    // noticed before the frame was finished.
    EXPECT_TRUE(std::ranges::none_of(pc.Screens(), [](const host::Screen& screen) {
        return screen.picture && screen.picture->At(158, 99) == Rgb{255, 0, 0};
    }));
}

}  // namespace
}  // namespace tests
