/*
 * Builds WAV and VOC files byte by byte, has the viewer play them on a simulated PC with a sound
 * card, and compares what reached the card with the samples put in. The small builders nest:
 * chunks or blocks go into a whole file, which PlayFile writes to C:\SOUND. Play then runs
 * ShowContents inside pc.Call while the script supplies the keys and the passing of time.
 * Afterwards the tests read pc.audio for the sound, tookUntil for the moment the viewer returned,
 * and globals such as ViewAsBinaryRequest for its outcome.
 */
#include "lintel/shell/command_line.h"
#include "lintel/ui/events.h"
#include "lintel/ui/options.h"
#include "lintel/viewers/sound/sound_driver.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/machine.h"
#include "platform/pc/ports.h"
#include "platform/pc/timer.h"
#include "platform/pc/vectors.h"
#include "tests/lintel/viewers/contents_fixture.h"

namespace tests {
namespace {

using namespace lintel;
using namespace std::chrono_literals;
using namespace std::string_literals;

// No sample is silence, and no block is like another.
std::string Samples(int count) {
    std::string samples;
    // Values run from 0 to 126, so 0x80, which Heard trims as silence, cannot occur. A run of 127
    // starts one higher than the run before: sample 126 is 126, sample 127 is (127 + 1) % 127 = 1.
    // The pattern repeats only after 127 * 127 = 16129 samples, so a lost, doubled or swapped
    // block shows.
    for (int i = 0; i < count; ++i) samples += static_cast<char>((i + i / 127) % 127);
    return samples;
}

std::string Chunk(const std::string& id, const std::string& data) {
    // Data of odd length gets no pad byte here; a caller that wants one appends it.
    return id + Number(data.size(), 4) + data;
}

std::string Format(int rate = 8000, int channels = 1, int bits = 8, int encoding = 1) {
    // The 6 zero bytes stand where a WAV file keeps its byte rate and block size. The sounds here
    // play with both left at zero, so the viewer must go by the other fields.
    return Chunk(
        "fmt ", Number(encoding, 2) + Number(channels, 2) + Number(rate, 4) + Number(0, 6) + Number(bits, 2));
}

std::string Wav(const std::string& chunks) { return Chunk("RIFF", "WAVE" + chunks); }

std::string Block(char type, const std::string& data) { return type + Number(data.size(), 3) + data; }

std::string Voc(const std::string& blocks) {
    // The s suffix keeps the zero byte in the middle of the literal, which would otherwise cut it
    // short. The header comes to 26 bytes (0x1A) and holds version 1.10 as 0x0A, 0x01; the zero at
    // the end is the block type that closes a VOC file.
    return "Creative Voice File\x1A\x1A\0\x0A\x01\x29\x11"s + blocks + '\0';
}

class SoundTest : public ContentsTest {
protected:
    // Whatever time the script has left over passes afterwards.
    template <typename... Steps>
    bool Play(const std::function<void()>& before, const Steps&... waiting) {
        bool taken = false;
        pc.audio.played.clear();
        pc.Call(
            [&] {
                before();
                taken = ShowContents("C:\\SOUND", false);
                // Taken before the idling below, so it tells when the viewer returned and not when
                // the script ran out.
                tookUntil = pc::Now();
                while (!pc.Console().ScriptFinished()) pc::Idle();
            },
            waiting...);
        return taken;
    }

    bool PlayFile(const std::string& contents, const std::string& script = "<Wait 30000>") {
        pc.Write("C:\\SOUND", contents);
        return Play([] {}, script);
    }

    // Silence between samples is kept, so a gap in the sound makes a comparison with Samples fail.
    std::string Heard() const { return TrimLeading(TrimTrailing(pc.audio.played, '\x80'), '\x80'); }

    pc::Duration tookUntil{};
};

TEST_F(SoundTest, EverySampleThatSoxWroteIsHeardOnceAndInOrder) {
    // Longer than one transfer of the card, and than a 16-bit block length.
    const std::string samples = Samples(150'001);
    pc.Write("raw", samples);
    for (const std::string kind : {"wav", "voc"}) {
        for (const int rate : {8000, 22050, 44100}) {
            SCOPED_TRACE(kind + ' ' + IntToStr(rate));
            EXPECT_TRUE(PlayFile(Shell("cd '" + pc.Host("").native() + "' && sox -t u8 -c 1 -r " +
                                       IntToStr(rate) + " raw -t " + kind + " made && cat made")));
            // Comparing inside EXPECT_TRUE makes a failure print the length instead of 150001
            // bytes twice.
            EXPECT_TRUE(Heard() == samples) << Heard().size();
            // A VOC file holds the rate only roughly.
            EXPECT_NEAR(pc.audio.rate, rate, kind == "wav" ? 0 : rate / 50);
            // The untrimmed length counts, silence included. At 8000 a second, 150001 samples take
            // about 18750 ms, which fits in the 30000 ms of the default script.
            EXPECT_NEAR(tookUntil / 1ms, 1000.0 * pc.audio.played.size() / pc.audio.rate, 1);
            EXPECT_FALSE(pc.audio.playing);
            EXPECT_THAT(pc.Screens(), Showed(UpperCase(kind) + " sound playing : SOUND"));
        }
    }
}

TEST_F(SoundTest, OnlyTheSamplesAreHeardWhateverSurroundsThem) {
    const std::string samples = Samples(4096);
    const std::string data = Chunk("data", samples);
    // In turn: a chunk before the format and one after the data; odd chunks, the first padded and
    // the second not; a data size far beyond the end of the file; and a VOC block of type 9, whose
    // 12 bytes of header hold the rate itself.
    const std::string files[] = {
        Wav(Chunk("LIST", "even") + Format() + data + Chunk("LIST", "not to be heard")),
        Wav(Chunk("LIST", "odd") + '\0' + Chunk("JUNK", "odd") + Format(LOWEST_SOUND_RATE) + data),
        Wav(Format(HIGHEST_SOUND_RATE) + "data" + Number(0xFFFFFFFF, 4) + samples),
        Voc(Block(9, Number(11025, 4) + "\x08\x01" + Number(0, 6) + samples)),
    };
    for (const std::string& file : files) {
        EXPECT_TRUE(PlayFile(file));
        EXPECT_TRUE(Heard() == samples) << &file - files;
        // 4096 samples at 8000 a second last about half a second, yet the viewer stays for more
        // than two.
        EXPECT_GT(tookUntil, 2s);
        EXPECT_LT(tookUntil, 3s);
    }
}

TEST_F(SoundTest, NothingIsLostWhenTheProgramFallsBehindOrTheBufferMeetsAPageBoundary) {
    const std::string samples = Samples(100'000);
    pc.Write("C:\\SOUND", Wav(Format(44100) + Chunk("data", samples)));
    // At 44100 a second the sound lasts about 2.3 seconds. The stall begins after 300 ms and holds
    // the program up for 1500 ms, in the middle of it.
    const auto stall = [&] {
        host::Input none;
        pc.Console().Wait(pc.Screen(), 1500ms, host::Waiting::ForTime, none);
    };
    // The buffer starts 1000 bytes below a 64K boundary. PC DMA cannot carry a transfer across
    // one, so a buffer used from there as it stands would lose its place.
    Play([] { DmaArea = pc::FarPointer::FromLinear(0x20000 - 1000); }, "<Wait 300>", stall, "<Wait 9000>");
    EXPECT_TRUE(Heard() == samples) << Heard().size();
}

TEST_F(SoundTest, AKeyOrABreakStopsTheSoundAndLeavesThePcAsItWas) {
    pc.Write("C:\\SOUND", Wav(Format() + Chunk("data", Samples(80'000))));
    for (const std::string stop : {"x", "<F6>", "<HangUp>"}) {
        pc::FarPointer unused;
        // The tick vector is read before the player starts and serves as the value that the
        // vectors checked below must hold again.
        EXPECT_EQ(Play([&] { unused = pc::GetVector(pc::TICK_VECTOR); }, "<Wait 1000>" + stop), stop == "x");
        EXPECT_EQ(ViewAsBinaryRequest, stop == "<F6>");
        // The sound would last ten seconds; stopped after one, about 8000 samples have been
        // played.
        EXPECT_NEAR(pc.audio.played.size(), 8000, 500);
        EXPECT_FALSE(pc.audio.playing);
        EXPECT_EQ(SoundBase, 0x220);
        EXPECT_EQ(SoundIrq, 5);
        for (const int vector : {0x0A, 0x0B, 0x0D, 0x0F, 0x1C}) EXPECT_EQ(pc::GetVector(vector), unused);
        EXPECT_EQ(pc::InPort(pc::INTERRUPT_MASK_PORT), 0xB8);
        EXPECT_FALSE(pc::NextDeviceMoment());
    }
}

TEST_F(SoundTest, AReadErrorEndsTheSoundAndAnEmptyOneWaitsForAKey) {
    pc.Write("C:\\SOUND", Wav(Format() + Chunk("data", Samples(80'000))));
    EXPECT_TRUE(Play([] {}, [&] { pc.Fail(host::FileCall::Read, "sound"); }, "<Wait 9000>"));
    // What was read before the failure is still heard: 4 * 2048 = 8192 of the 80000 samples.
    EXPECT_TRUE(Heard() == Samples(4 * 2048));
    pc.StopFailing();

    EXPECT_TRUE(PlayFile(Wav(Format() + Chunk("data", "")), "<Wait 20000>x"));
    // With no samples there is no end of the sound to wait for, so the call lasts exactly until
    // the x at 20 seconds.
    EXPECT_EQ(tookUntil, 20s);
    EXPECT_EQ(Heard(), "");
}

TEST_F(SoundTest, WhatCannotBePlayedIsRefusedWithTheOfferOfItsBytes) {
    const std::string data = Chunk("data", "1234");
    // The first file has both two channels and 16 bits, and the message about channels wins.
    const std::pair<std::string, std::string> cases[] = {
        {Wav(Format(8000, 2, 16) + data), "Lintel can't play multi-channel WAV sound files."},
        {Wav(Format(8000, 1, 16) + data), "WAV sound files other than 8 bits per second."},
        {Wav(Format(8000, 1, 8, 7) + data), "This WAV sound file is of a format not supported by Lintel."},
        {Wav(Format(0) + data), "not supported"},
        {Wav(Format(96000) + data), "not supported"},
        {Voc(Block(1, "\x83\0one"s) + Block(2, "two")), "Lintel can't play multi-block VOC files."},
        {Voc(Block(1, "\x83\1packed")), "This VOC sound file is of a format not supported by Lintel."},
        {Voc(Block(5, "a remark")), "This VOC sound file is of a format not supported by Lintel."},
        {"Creative Voice File", "not supported"},
    };
    for (const auto& [file, message] : cases) {
        EXPECT_TRUE(PlayFile(file, "<Esc>")) << message;
        EXPECT_THAT(pc.Screens(), Showed(message));
        EXPECT_FALSE(PlayFile(file, "<F6>")) << message;
        EXPECT_TRUE(ViewAsBinaryRequest);
        // A rate still at zero shows that the card was not set up for a refused file.
        EXPECT_EQ(pc.audio.rate, 0);
    }
}

TEST_F(SoundTest, OtherRiffFilesAreNotTakenAndKeysTypedAheadStay) {
    // The size 0xFFFFFFF8 plus the 8 bytes of a chunk header wraps to 0 in 32 bits, so a careless
    // skip would meet the same chunk for ever. The zeros read as a long row of empty chunks.
    const std::string files[] = {
        Wav(Format() + Chunk("LIST", "between") + Chunk("data", "1234")),
        Wav("LIST" + Number(0xFFFFFFF8, 4) + Format() + Chunk("data", "1234")),
        Wav(std::string(100'000, '\0')),
        Wav(Format()),
    };
    for (const std::string& file : files) {
        pc.Write("C:\\SOUND", file);
        // Esc is in the key ring before the viewer starts. A file that is not taken must leave it
        // there for whoever reads keys next.
        EXPECT_FALSE(Play([] { pc::StoreKey(KEY_ESC, 0); }));
        EXPECT_FALSE(pc::KeyRingEmpty());
    }
}

TEST_F(SoundTest, AsksInSilentModeAndSaysWhenThereIsNoCard) {
    pc.Write("C:\\SOUND", Wav(Format() + Chunk("data", "1234")));
    const auto silent = [] { SoundOff = true; };
    EXPECT_TRUE(Play(silent, "<Esc>"));
    EXPECT_THAT(pc.Screens(), Showed("You are in silent mode."));
    EXPECT_FALSE(Play(silent, "<F6>"));
    EXPECT_EQ(pc.audio.rate, 0);
    EXPECT_TRUE(Play(silent, "<Enter><Wait 3000>"));
    EXPECT_EQ(Heard(), "1234");

    const auto noCard = Showed("Unable to play sound files without SoundBlaster-compatible card.");
    EXPECT_TRUE(Play([] { NoSoundBlaster = true; }, "<Esc>"));
    EXPECT_THAT(pc.Screens(), noCard);
    pc.audio.present = false;
    EXPECT_FALSE(Play(silent, "<F6>"));
    EXPECT_THAT(pc.Screens(), noCard);
    EXPECT_TRUE(NoSoundBlaster);
}

TEST_F(SoundTest, ADeviceThatHasGoneIsNoCard) {
    pc.Write("C:\\SOUND", Wav(Format() + Chunk("data", "1234")));
    // Both sounds share one pc.Call, so the second starts with whatever the first found out about
    // the card. The wait covers the first sound, and Esc answers the message of the second.
    pc.Call(
        [&] {
            ShowContents("C:\\SOUND", false);
            EXPECT_EQ(Heard(), "1234");
            pc.audio.present = false;
            ShowContents("C:\\SOUND", false);
        },
        "<Wait 3000>", "<Esc>");
    EXPECT_THAT(pc.Screens(), Showed("Unable to play sound files without SoundBlaster-compatible card."));
    EXPECT_TRUE(NoSoundBlaster);
}

TEST_F(SoundTest, Descriptions) {
    pc.Write("C:\\A.WAV", Wav(Format(96000, 2, 16) + Chunk("data", "")));
    // 70000 samples exceed a 16-bit length but form one block, so the description must not say
    // Multi-Block.
    pc.Write("C:\\A.VOC", Voc(Block(1, "\x83\0"s + Samples(70'000))));
    pc.Write("C:\\B.VOC", Voc(Block(1, "\x83\0one"s) + Block(2, "two")));
    EXPECT_EQ(Description("A.WAV"),
              "A.WAV is a Windows Wave (WAV) sound file.|Channels: 2,  Bits: 16,  Sampling Rate: 96000");
    EXPECT_EQ(Description("A.VOC"), "A.VOC is a Creative Voice (VOC) sound file.|File format version 1.10");
    EXPECT_THAT(Description("B.VOC"), ::testing::EndsWith("1.10 (Multi-Block)"));
}

}  // namespace
}  // namespace tests
