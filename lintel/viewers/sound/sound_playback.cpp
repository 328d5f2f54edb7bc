/*
 * Plays a sound file in a box on the screen until it ends or a key is pressed. The program's own
 * loop refills the ring from the file once a tick, while the driver's handlers, running inside the
 * wait, empty it and mark the end in SoundNotPlaying. The key that stops the sound is left waiting
 * until TakeStoppingKey reads it. InitSoundUnit must run before the first file is played.
 */
#include "lintel/viewers/sound/sound_playback.h"

#include "lintel/shell/command_line.h"
#include "lintel/ui/clock_display.h"
#include "lintel/ui/events.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/options.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/screen_saver.h"
#include "lintel/viewers/contents.h"
#include "lintel/viewers/sound/sound_driver.h"
#include "lintel/viewers/sound/sound_formats.h"
#include "lintel/viewers/sound/sound_ring.h"
#include "platform/base/names.h"
#include "platform/dos/heap.h"
#include "platform/pc/machine.h"

namespace lintel {
namespace {

constexpr std::chrono::seconds SHORTEST_TIME_ON_SCREEN{2};

// The driver goes first, since its tick handler draws on the ring.
void StopSound() {
    StopSoundDma();
    CloseSoundRing();
}

class PlayingSound {
public:
    PlayingSound(dos::File file, const SoundHeader& sound) {
        OpenSoundRing(std::move(file), sound.dataStart, sound.dataEnd);
        // The ring must be open by now: opening it clears SoundNotPlaying, and while that is set
        // the card's handler starts no further transfer. The rate is within the driver's limits,
        // as other sounds were refused earlier.
        StartSoundDma(static_cast<int>(sound.rate));
    }
    PlayingSound(const PlayingSound&) = delete;
    PlayingSound& operator=(const PlayingSound&) = delete;
    ~PlayingSound() { StopSound(); }
};

void PassOneTick() {
    if (ClockVisible) DrawClock();
    pc::Idle(pc::TIMER_TICK);
}

void PlayUntilEndOrKey(dos::File file, const SoundHeader& sound) {
    const PlayingSound playing(std::move(file), sound);
    while (!SoundNotPlaying && !KeyPressed()) {
        RefillSoundRing();
        PassOneTick();
    }
}

// A very short sound keeps its box until two seconds after `askedAt`. One key ends both waits,
// since neither takes it.
void PlayInBox(dos::File file, const SoundHeader& sound, const std::string& name, pc::Duration askedAt) {
    const WorkingBox box(sound.kind + " sound playing : " + Verbatim(name),
                         "~ F6 ~ to display as binary; any other key exits", MB_STAY);
    PlayUntilEndOrKey(std::move(file), sound);
    while (pc::Now() <= askedAt + SHORTEST_TIME_ON_SCREEN && !KeyPressed()) PassOneTick();
}

void TakeStoppingKey() {
    if (!KeyPressed()) return;
    NoteActivity();
    GetEvent();
    ViewAsBinaryRequest = KeyCode == KEY_F6;
}

void ReportNoSoundCard(const std::string& name) {
    AskViewAsBinary("Unable to play sound files without SoundBlaster-compatible card.", name);
}

bool AskSilentModePlay(const std::string& name) {
    OfferBinaryView("You are in silent mode.  Press ENTER to play sound anyway,",
                    "F6 to view " + Verbatim(name) + " as binary, or any other key to exit.", {});
    ClockVisible = KeyCode == KEY_ENTER;
    return KeyCode == KEY_ENTER;
}

void PlayOrRefuse(dos::File file, const SoundHeader& sound, const std::string& name) {
    const pc::Duration askedAt = pc::Now();
    // A failed search is remembered, so later files do not repeat it.
    if (!NoSoundBlaster && !InitSoundCard()) NoSoundBlaster = true;
    if (NoSoundBlaster) return ReportNoSoundCard(name);
    if (!sound.refusal.empty()) {
        AskViewAsBinary(sound.refusal, name);
        return;
    }
    if (ViewingMarkedSequence) {
        RedrawMainScreen();
        WriteStatusLine("Press ~SPACE~ to go to the next marked file.");
    }
    if (SoundOff && !AskSilentModePlay(name)) return;
    PlayInBox(std::move(file), sound, name, askedAt);
    TakeStoppingKey();
}

std::optional<SoundHeader> OpenSoundFile(dos::File& file, const std::string& path) {
    if (Failed(file.Open(path))) return std::nullopt;
    // Both openers read at offsets from the start of the file, so the second needs no rewind.
    const auto voc = OpenVocFile(file);
    return voc ? voc : OpenWavFile(file);
}

}  // namespace

bool PlaySoundFile(const std::string& path, bool describeOnly) {
    const std::string name = dos::SplitPath(path).FileName();
    dos::File file;
    const auto sound = OpenSoundFile(file, path);
    // The clock is hidden only while marked files are being described.
    ClockVisible = !(ViewingMarkedSequence && describeOnly);
    if (describeOnly) {
        if (!sound) return false;
        ShowDescription(name + " is a " + sound->fullKind + " (" + sound->kind + ") sound file.",
                        sound->details);
        return true;
    }
    // Without 8192 free bytes for the ring, the file is passed over as though it were no sound.
    const bool taken = sound && dos::MaxAvail() >= SOUND_RING_BLOCKS * SOUND_BLOCK_SIZE;
    if (taken) PlayOrRefuse(std::move(file), *sound, name);
    ClockVisible = false;
    return taken && !ViewAsBinaryRequest;
}

void InitSoundUnit() {
    CloseSoundRing();
    InitSoundDriver();
}

}  // namespace lintel
