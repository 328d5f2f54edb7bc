/*
 * Formats the image a.img, the diskette in drive A:, mostly by sending keys to the panel, and then
 * checks the outcome from outside. The fixture fills the image with the letter u, so bytes the
 * formatter left alone can be told from those it wrote. Faults are injected by disk call and
 * track, and a new injection replaces the last one. Results are read from the screens, the raw
 * image, disk tools and the interrupt vectors.
 */
#include "lintel/shell/formatter/format_dialog.h"
#include "lintel/shell/formatter/vector_slots.h"
#include "platform/dos/byte_reader.h"
#include "platform/dos/drives.h"
#include "platform/dos/fat_records.h"
#include "platform/pc/vectors.h"
#include "tests/support/diskette_fixture.h"

namespace tests {
namespace {

using namespace lintel;
using pc::DiskCall;
using pc::DiskStatus;
using ::testing::AllOf;

class FormatTest : public DisketteTest {
protected:
    FormatTest() { InsertUnformatted(1440); }

    // Sizes that fit no diskette, such as 1441, are allowed, and 0 leaves an empty file.
    void InsertUnformatted(int kilobytes) { pc.Write("a.img", std::string(kilobytes * 1024, 'u')); }

    // Until the next such order. Calls without a track count as cylinder 0, head 0.
    static void FailTrack(std::vector<DiskCall> calls, int cylinder, int head, DiskStatus status) {
        // The hook stays in force after this function returns, so it captures copies of the
        // arguments.
        pc::InjectDiskFaults([=](DiskCall call, pc::Track track) {
            const bool hit =
                std::ranges::count(calls, call) && track.cylinder == cylinder && track.head == head;
            return hit ? status : DiskStatus::Ok;
        });
    }
};

TEST_F(FormatTest, EveryFormatGivesADisketteThatOtherToolsAccept) {
    const struct {
        int imageKilobytes;
        std::string key, offer;
        // The image less its system area. For 1.44 MB that is 1 boot sector, 18 FAT sectors and 14
        // root sectors: 1474560 - 33 * 512 = 1457664.
        int usable;
        std::string media;
    } cases[] = {
        {1440, "2", " 2.  High Density 3½\" Disk (1.44 MB)", 1457664, "0xf0"},
        {1440, "1", " 1.  Low Density 3½\" Disk (720K)", 730112, "0xf9"},
        {720, "1", " 1.  Low Density 3½\" Disk (720K)", 730112, "0xf9"},
        {1200, "2", " 2.  High Density 5¼\" Disk (1.2 MB)", 1213952, "0xf9"},
        {1200, "<Click 15,16>", " 1.  Low Density 5¼\" Disk (360K)", 362496, "0xfd"},
        {360, "1", " 1.  Low Density 5¼\" Disk (360K)", 362496, "0xfd"},
        {0, "2", " 2.  High Density 3½\" Disk (1.44 MB)", 1457664, "0xf0"},
    };
    for (const auto& format : cases) {
        SCOPED_TRACE(format.offer);
        InsertUnformatted(format.imageKilobytes);
        pc.Run("<Ctrl-A><Ctrl-V>data<Enter>" + format.key);

        EXPECT_THAT(pc.Screens(), Showed(format.offer));
        EXPECT_THAT(pc.Screen(),
                    AllOf(Shows("The disk in drive A: has been formatted."),
                          Shows("Usable space on this disk: " + std::to_string(format.usable) + " bytes.")));
        EXPECT_EQ(Complaints(), "");
        EXPECT_THAT(Tool("mlabel -s a:"), HasSubstr("is DATA "));
        EXPECT_THAT(Tool("minfo a:"), HasSubstr("media descriptor byte: " + format.media));
        // A low density format does not shorten a larger image: 720K on a 1440K image still leaves
        // 1474560 bytes. An empty image grows to 1440K.
        EXPECT_EQ(Image().size(), (format.imageKilobytes ? format.imageKilobytes : 1440) * 1024u);
        // No run of filler may survive, even beyond the end of a smaller format. A pair is sought
        // because a single u may belong to text that was written.
        EXPECT_EQ(Image().find("uu"), std::string::npos);
    }
}

TEST_F(FormatTest, TheSystemAreaHasTheNoticeAndALabelWithTheTimeOfTheStart) {
    // Esc drops only the second label, so DATA is still the one written.
    pc.Run("<Wait 60000><Ctrl-A><Ctrl-V>data<Enter><Ctrl-V>other<Esc>2");
    const std::string image = Image();
    const dos::ByteReader disk(image);
    // One boot sector and two FATs of 9 sectors come before the root directory.
    const int root = 19 * 512;
    // The near jump E9 5A 01 leads to 3 + 0x15A = 0x15D, the offset checked below for the code 33
    // C0. CD 19 at 0x18D is the BIOS call that boots again.
    EXPECT_EQ(disk.Bytes(0, 11), "\xE9\x5A\x01IBM  6.2");
    EXPECT_THAT(std::string(disk.Text(0x20, 512)), ::testing::EndsWith("and press any key.\r\n\n"));
    EXPECT_EQ(disk.BigWord(0x15D), 0x33C0);
    EXPECT_EQ(disk.BigLong(0x18D), 0xCD190000);
    // The AND yields 0xE5 when both entries begin with the FAT mark of a deleted file, which puts
    // the label third, at root + 64.
    EXPECT_EQ(disk.Byte(root) & disk.Byte(root + 32), 0xE5);
    EXPECT_EQ(disk.Bytes(root + 64, 12), "DATA       \x08");
    EXPECT_EQ(disk.Long(root + 64 + 22), dos::PackTime({1994, 7, 4, 13, 5, 9}));

    // Esc on the dialog itself discards the label, so the next format writes none and all 14 root
    // sectors are zero.
    pc.Run("<Ctrl-A><Ctrl-V>data<Enter><Esc><Ctrl-A>2");
    EXPECT_EQ(Image().substr(root, 14 * 512), std::string(14 * 512, '\0'));
}

TEST_F(FormatTest, ABadTrackIsCountedOnceAndTheUsableSpaceIsWhatIsFree) {
    const struct {
        std::vector<DiskCall> failing;
        // Key 2 has 18 sectors on a track, 9216 bytes, counted once even if both calls fail. Key 1
        // has 9 sectors, 4608 bytes, but the track starts and ends in the middle of a 1024-byte
        // cluster. It therefore touches 5 clusters, and 5120 bytes are lost.
        std::string key;
        int bad, usable;
    } cases[] = {
        {{DiskCall::Format}, "2", 9216, 1457664 - 9216},
        {{DiskCall::Format, DiskCall::Verify}, "2", 9216, 1457664 - 9216},
        {{DiskCall::Verify}, "1", 4608, 730112 - 5 * 1024},
    };
    for (const auto& damage : cases) {
        FailTrack(damage.failing, 5, 1, DiskStatus::CrcError);
        pc.Run("<Ctrl-A>" + damage.key);
        EXPECT_THAT(pc.Screen(),
                    AllOf(Shows("A: has " + std::to_string(damage.bad) + " bytes in bad sectors."),
                          Shows("this disk: " + std::to_string(damage.usable) + " bytes.")));
        pc.Call([&] { EXPECT_EQ(dos::DiskFree("A:"), damage.usable); });
        EXPECT_EQ(Complaints(), "");
    }
    // Clusters 44 to 48.
    EXPECT_EQ(Image().substr(512 + 65, 10), std::string("\0\xF7\x7F\xFF\xF7\x7F\xFF\xF7\x0F\0", 10));
}

TEST_F(FormatTest, AFailureSaysWhy) {
    const struct {
        DiskCall call;
        int cylinder;
        DiskStatus status;
        std::string text;
    } cases[] = {
        {DiskCall::SetMediaType, 0, DiskStatus::UnsupportedMedia,
         "Disk error encountered while attempting to format."},
        {DiskCall::Format, 0, DiskStatus::NoAddressMark, "Can't format system area."},
        {DiskCall::Verify, 0, DiskStatus::SectorNotFound, "Can't verify system area."},
        {DiskCall::Format, 9, DiskStatus::ControllerFailure,
         "Hardware error while attempting to format track."},
        {DiskCall::Verify, 9, DiskStatus::ControllerFailure,
         "Hardware error while attempting to verify sector."},
        {DiskCall::Write, 0, DiskStatus::CrcError, "Unable to write logical format to disk."},
    };
    for (const auto& failure : cases) {
        FailTrack({failure.call}, failure.cylinder, 0, failure.status);
        // The formatter is called directly so that the vector can be compared before the program
        // ends, when captured vectors are given back anyway. The keys choose the format and
        // dismiss the message.
        pc.Call(
            [] {
                const pc::FarPointer table = pc::GetVector(pc::DISKETTE_TABLE_VECTOR);
                EXPECT_FALSE(FormatDiskette('A', false));
                EXPECT_EQ(pc::GetVector(pc::DISKETTE_TABLE_VECTOR), table);
            },
            "2 ");
        EXPECT_THAT(pc.Screens(),
                    ::testing::Contains(AllOf(Shows(failure.text), Shows("A: could not be formatted."))));
    }
}

TEST_F(FormatTest, GetsOverAnOldBiosAndErrorsThatPass) {
    int attempts = 0;
    pc::InjectDiskFaults([&](DiskCall call, pc::Track track) {
        if (call == DiskCall::SetMediaType) return DiskStatus::BadCommand;
        // The first three format calls on cylinder 3 fail and the fourth succeeds. The counter
        // moves only for those calls, because the conditions before it cut the test short.
        return call == DiskCall::Format && track.cylinder == 3 && ++attempts < 4 ? DiskStatus::CrcError
                                                                                 : DiskStatus::Ok;
    });
    pc.Run("<Ctrl-A>1");
    EXPECT_THAT(pc.Screen(), Shows("has been formatted."));
    EXPECT_EQ(Complaints(), "");
}

TEST_F(FormatTest, ARetryOnTheFirstCylinderStartsAgainAndElsewhereGoesOn) {
    Tool("mv a.img out.img && chmod a-w out.img");
    // Each function runs at the prompt that the keys before it led to, and sets up what the
    // following retry will meet.
    pc.Run(
        "<Ctrl-A>2",
        [&] {
            EXPECT_THAT(pc.Screen(), Shows("Disk in drive A: is not ready."));
            Tool("mv out.img a.img");
        },
        " ",
        [&] {
            EXPECT_THAT(pc.Screen(), Shows("Disk in drive A: is write-protected."));
            Tool("chmod u+w a.img");
            // The first track is done, and must not count twice.
            FailTrack({DiskCall::Format}, 0, 1, DiskStatus::TimeOut);
        },
        " ", [&] { FailTrack({DiskCall::Format}, 40, 0, DiskStatus::TimeOut); }, " ",
        [&] {
            // Cylinder 40 is waiting for its retry. Going back even one track would now hit a
            // controller failure, which ends the formatting, so success shows that the work went
            // on from 40.
            FailTrack({DiskCall::Format, DiskCall::Verify}, 39, 1, DiskStatus::ControllerFailure);
        },
        " ");
    EXPECT_THAT(pc.Screen(), Shows("Usable space on this disk: 1457664 bytes."));
}

TEST_F(FormatTest, EscAborts) {
    pc.Run("<Ctrl-A>2<Busy 20><Esc>");
    EXPECT_THAT(pc.Screen(), Shows("Formatting was aborted by the user."));
    // The last byte is still filler, so the abort came before the end of the diskette.
    EXPECT_EQ(Image().back(), 'u');

    FailTrack({DiskCall::Verify}, 7, 1, DiskStatus::TimeOut);
    pc.Run("<Ctrl-A>2<Esc>");
    EXPECT_THAT(pc.Screen(), Shows("Formatting was aborted by the user."));
}

TEST_F(FormatTest, TouchesNothingButADisketteThatWasChosen) {
    InsertUnformatted(360);
    pc.Run("<Ctrl-A>x2<Ctrl-A><Click ESC><Ctrl-B>1");
    EXPECT_EQ(pc.Beeps(), 2);
    EXPECT_THAT(pc.Screen(), Shows("The disk in drive B: could not be formatted."));
    EXPECT_EQ(Image().find_first_not_of('u'), std::string::npos);

    InsertUnformatted(1441);
    pc.Write("C:\\KEPT");
    // The second call is reached only because the first returns false. Neither a file of 1441K nor
    // the hard disk may be changed.
    pc.Call([] { EXPECT_FALSE(FormatDiskette('A', true) || FormatDiskette('C', true)); }, "1 1 ");
    EXPECT_EQ(Image().find_first_not_of('u'), std::string::npos);
    EXPECT_THAT(pc.Names("c"), ElementsAre("kept"));
}

TEST_F(FormatTest, OnlyADisketteImageIsFormatted) {
    const std::string text(50'000, 't');
    pc.Write("a.img", text);
    pc.Run("<Ctrl-A>1");
    EXPECT_THAT(pc.Screen(), Shows("The disk in drive A: could not be formatted."));
    EXPECT_TRUE(Image() == text);

    // An empty file becomes a diskette, and so does one that has a boot sector, whatever its size.
    for (const int kilobytes : {0, 1000}) {
        pc.Write("a.img", std::string(kilobytes * 1024, '\0'));
        // 1000K is no diskette size, so the boot sector alone qualifies this file. Its 720K layout
        // does not prevent a high density format.
        if (kilobytes > 0) Patch(0, dos::BootSectorOf(dos::LAYOUT_720K, "\xEB\x3C\x90", "TOOL    "));
        pc.Run("<Ctrl-A>2 ");
        EXPECT_THAT(pc.Screens(), Showed("has been formatted.")) << kilobytes;
        EXPECT_EQ(Complaints(), "");
    }
}

TEST_F(FormatTest, ThePanelShowsTheNewDiskette) {
    InsertDiskette();
    Tool("mmd a:old a:old/inner");
    pc.launch.arguments.push_back("A:\\OLD");
    pc.Run("<Ctrl-A><Ctrl-V>fresh<Enter>2 ");
    // INNER proves that the panel stood in A:\OLD before. That directory is gone afterwards, so
    // the panel has to fall back to the root.
    EXPECT_THAT(pc.Screens(), Showed("INNER"));
    EXPECT_THAT(pc.Screen(), AllOf(Shows("A:\\*.*"), Shows("FRESH"), Not(Shows("OLD"))));
}

TEST_F(FormatTest, VectorsAreGivenBackHoweverTheProgramEnds) {
    pc::FarPointer table, unused;
    const auto body = [&] {
        table = pc::GetVector(pc::DISKETTE_TABLE_VECTOR);
        unused = pc::GetVector(0x60);
        EXPECT_TRUE(CaptureVector(0x60, 1, {1, 1}));
        // Slots run from 1 to 20, and one that is in use is refused.
        EXPECT_FALSE(CaptureVector(0x60, 1, {2, 2}) || CaptureVector(0x60, 0, {}) ||
                     CaptureVector(0x60, 21, {}));
        // The same vector is captured twice, so the captures have to be undone newest first.
        // Otherwise the vector could end as {1, 1} instead of its first value.
        EXPECT_TRUE(CaptureVector(0x60, 20, {3, 3}));
        FormatDiskette('A', true);
    };
    // The time-out stops the formatter at a prompt with its own diskette table in place, and Break
    // ends the program from there.
    FailTrack({DiskCall::Format}, 7, 0, DiskStatus::TimeOut);
    const auto whileFormatting = [&] { EXPECT_NE(pc::GetVector(pc::DISKETTE_TABLE_VECTOR), table); };
    EXPECT_EQ(pc.Call(body, "2", whileFormatting, "<Break> "), 255);
    EXPECT_EQ(pc::GetVector(pc::DISKETTE_TABLE_VECTOR), table);
    EXPECT_EQ(pc::GetVector(0x60), unused);
}

}  // namespace
}  // namespace tests
