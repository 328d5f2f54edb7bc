/*
 * Checks how pictures are recognised by their contents, what is said about them, and what opens
 * when one is entered from the panel. Samples come from netpbm or are written by hand, and
 * Description returns the text for a name, or an empty string where no recogniser accepts the
 * file.
 */
#include "tests/lintel/viewers/contents_fixture.h"

namespace tests {
namespace {

using PictureRecogniserTest = ContentsTest;

TEST_F(PictureRecogniserTest, DescribesPicturesByTheirHeaders) {
    const auto made = [&](const std::string& converter) {
        return Shell("ppmmake red 30 20 | " + converter + " 2>/dev/null");
    };
    const auto bmp = [](int headerSize, int height) {
        // Only the fields up to the bits per pixel are present. A height of -20 is a picture
        // stored from the top down and must be described as 20.
        return Field("BM", 14) + Number(headerSize, 4) + Number(30, 4) + Number(height, 4) + Number(1, 2) +
               Number(8, 2);
    };
    const std::string gif = made("ppmtogif");
    // A GIF has to end with its closing byte, though 9000 bytes of padding after it are tolerated
    // and 100,000 are not. Cut to 20 bytes, a PCX file is still named but gets no size. Five
    // planes give 2^5 = 32 colours.
    const std::pair<std::string, std::string> cases[] = {
        {made("ppmtopcx -24bit"), "A is a PCX graphic file|30 x 20,  16777216 colors"},
        {made("ppmtopcx").substr(0, 20), "A is a PCX graphic file"},
        {gif + std::string(9000, '\0') + '\x1A', "A is a GIF graphic file|30 x 20,  2 colors"},
        {gif.substr(0, gif.size() - 1), ""},
        {gif + std::string(100'000, '\0'), ""},
        {made("ppmtobmp -os2 -bpp 4"), "A is a Windows Bitmap (BMP) graphic file|30 x 20,  16 colors"},
        {bmp(124, -20), "A is a Windows Bitmap (BMP) graphic file|30 x 20,  256 colors"},
        {bmp(40, 1), "A is a Windows Bitmap (BMP) graphic file"},
        {made("ppmtoilbm -fixplanes 5"), "A is an LBM or IFF graphic file|30 x 20,  32 colors"},
    };
    for (const auto& [contents, description] : cases) {
        pc.Write("C:\\A", contents);
        EXPECT_EQ(Description("A"), description);
    }
}

TEST_F(PictureRecogniserTest, OtherFilesThatBeginAlikeAreNoPictures) {
    for (const char* text : {"BMI,weight,height\n22.1,70,178\n", "GIF files end in a semicolon;\n"}) {
        pc.Write("c/a", text);
        EXPECT_EQ(Description("A"), "") << text;
    }
    // PNM and PNG are also the extensions of a library pair, so a real bitmap and a real PNG side
    // by side must not be taken for one.
    Tool("ppmmake red 30 20 >pic.pnm && pnmtopng <pic.pnm >pic.png");
    EXPECT_EQ(Description("PIC.PNM") + Description("PIC.PNG"), "");
}

TEST_F(PictureRecogniserTest, EveryKindIsShownFromThePanelAndABrokenOneFallsBackToTheViewer) {
    const auto showsPicture = [&] {
        // The picture is gone again when the run ends, so the earlier screens have to be searched.
        return std::ranges::any_of(pc.Screens(),
                                   [](const host::Screen& screen) { return screen.picture != nullptr; });
    };
    for (const std::string converter : {"ppmtopcx", "ppmtobmp", "ppmtogif", "ppmtoilbm", "pnmtojpeg"}) {
        SCOPED_TRACE(converter);
        const std::string picture =
            Shell("ppmpat -gingham2 64 64 2>/dev/null | " + converter + " 2>/dev/null");
        // The name has no extension, so the contents alone decide which viewer opens.
        pc.Write("c/A picture", picture);
        pc.Run("<End><Enter> ");
        EXPECT_TRUE(showsPicture());
        EXPECT_THAT(pc.Screen(), Shows("bytes free on C:"));

        // With a quarter missing, the header is still recognised but decoding fails, and the
        // ordinary viewer opens in its place.
        pc.Write("c/A picture", picture.substr(0, picture.size() * 3 / 4));
        pc.Run("<End><Enter>");
        EXPECT_THAT(pc.Screen(), Shows("Search for String"));
    }
}

TEST_F(PictureRecogniserTest, ALibraryNeedsBothFilesAndAJpegTheKit) {
    for (const char* name : {"c/grab.dat", "c/art.dat", "c/art.nam", "c/art.shp"}) {
        // 1154 is 2 * (4 + 572 + 1), two pictures in the SHP layout, and the 32 bytes written
        // later are two names of 16. For the DAT layout it is no multiple of 572, nor of 16 for
        // the names.
        pc.Write(name, std::string(1154, 'x'));
    }
    EXPECT_EQ(Description("GRAB.DAT") + Description("ART.DAT") + Description("ART.SHP"), "");
    pc.Write("c/art.sdr", std::string(32, 'x'));
    EXPECT_EQ(Description("ART.SDR"), "ART.SDR is a PrintMaster graphic file|2 images  [Goes with ART.SHP]");

    Tool("ppmmake red 30 20 | pnmtojpeg >a.jpg");
    EXPECT_EQ(Description("A.JPG"), "C:\\A.JPG is a JPEG graphic|30 x 20");
    // With graphics turned off, the same file is no longer described as a JPEG.
    pc.launch.arguments = {"/NOGFX"};
    EXPECT_EQ(Description("A.JPG"), "");
}

}  // namespace
}  // namespace tests
