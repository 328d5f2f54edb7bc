#include "tests/lintel/viewers/contents_fixture.h"

namespace tests {
namespace {

using PictureRecogniserTest = ContentsTest;

TEST_F(PictureRecogniserTest, DescribesPicturesByTheirHeaders) {
    const auto made = [&](const std::string& converter) {
        return Shell("ppmmake red 30 20 | " + converter + " 2>/dev/null");
    };
    const auto bmp = [](int headerSize, int height) {
        return Field("BM", 14) + Number(headerSize, 4) + Number(30, 4) + Number(height, 4) + Number(1, 2) +
               Number(8, 2);
    };
    const std::string gif = made("ppmtogif");
    const std::pair<std::string, std::string> cases[] = {
        {made("ppmtopcx -24bit"), "A is a PCX graphic file|30 x 20,  16777216 colors"},
        {made("ppmtopcx").substr(0, 20), "A is a PCX graphic file"},
        {gif + std::string(9000, '\0') + '\x1A', "A is a GIF graphic file|30 x 20,  2 colors"},
        {gif.substr(0, gif.size() - 1), ""},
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

}  // namespace
}  // namespace tests
