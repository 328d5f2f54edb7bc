#include "lintel/shell/formatter/track_format.h"

#include "lintel/shell/formatter/diskette_bios.h"
#include "lintel/shell/formatter/logical_format.h"
#include "platform/pc/machine.h"

namespace lintel {
namespace {

using namespace std::chrono_literals;

constexpr int SYSTEM_CYLINDER = 0;

// One go over the diskette, with counts of its own.
class FormatPass {
public:
    FormatPass(int drive, const DisketteFormat& format) : drive_(drive), format_(format), fat_(format) {}

    FormatOutcome Run(const std::string& label) {
        outcome_.formatOk = PrepareDrive(drive_, format_) && FormatTracks() &&
                            (WriteSystemArea(drive_, format_, fat_, label) ||
                             Fail("Unable to write logical format to disk."));
        RestoreParamTable(drive_);
        // A bad track also costs the good sectors that share a cluster with it.
        outcome_.usableBytes = fat_.Count(dos::FatTable::FREE_CLUSTER) * format_.ClusterSize();
        return outcome_;
    }

private:
    bool FormatTracks() {
        for (int cylinder = 0; cylinder <= format_.LastCylinder(); ++cylinder) {
            for (int head = 0; head < format_.heads; ++head) {
                if (!FormatAndCount({drive_, cylinder, head})) return false;
                LetDriveSettle(100ms);
                ProgressCallback(cylinder, head);
                if (FormatAborted) return false;
            }
        }
        return true;
    }

    bool FormatAndCount(pc::Track track) {
        trackIsBad_ = false;
        if (!FormatTrack(track) || !VerifyTrack(track)) return false;
        if (trackIsBad_) {
            MarkBadTrack(fat_, format_, track);
            outcome_.badBytes += format_.sectorsPerTrack * pc::SECTOR_SIZE;
        }
        return true;
    }

    bool FormatTrack(pc::Track track) {
        while (true) {
            DiskStatus status = BiosFormatTrack(track, format_.sectorsPerTrack);
            if (status != DiskStatus::Ok && track.cylinder == SYSTEM_CYLINDER && IsSlowDrive()) {
                LetDriveSettle(800ms);
                status = BiosFormatTrack(track, format_.sectorsPerTrack);
            }
            if (status == DiskStatus::Ok) return true;
            if (IsBadMedia(status)) {
                return SetAside(track, "Can't format system area.  May be bad disk or incorrect type.");
            }
            if (!MayRetry(status)) return false;
            outcome_.formatRestart = track.cylinder == SYSTEM_CYLINDER;
            if (outcome_.formatRestart) return false;
        }
    }

    bool MayRetry(DiskStatus status) {
        if (status == DiskStatus::WriteProtected) {
            return WriteProtectCallback() || Fail("Disk is write-protected.");
        }
        if (IsNotReady(status)) return MayRetryDoor();
        return Fail("Hardware error while attempting to format track.");
    }

    bool MayRetryDoor() { return NotReadyCallback() || Fail("Disk drive door is open."); }

    bool VerifyTrack(pc::Track track) {
        while (true) {
            LetDriveSettle(100ms);
            const DiskStatus status = BiosVerifyTrack(track, format_.sectorsPerTrack);
            if (status == DiskStatus::Ok) return true;
            if (IsBadMedia(status)) {
                return SetAside(track, "Can't verify system area.  May be bad disk or incorrect type.");
            }
            if (!IsNotReady(status)) return Fail("Hardware error while attempting to verify sector.");
            if (!MayRetryDoor()) return false;
        }
    }

    // No diskette can do without the cylinder of its boot sector, FATs and root directory.
    bool SetAside(pc::Track track, const char* errorOnSystemCylinder) {
        trackIsBad_ = true;
        return track.cylinder != SYSTEM_CYLINDER || Fail(errorOnSystemCylinder);
    }

    bool Fail(const char* errorText) {
        outcome_.formatErrorText = errorText;
        return false;
    }

    bool IsSlowDrive() const { return &format_ == &FORMAT_1200K; }

    void LetDriveSettle(pc::Duration time) const {
        if (IsSlowDrive()) pc::Delay(time);
    }

    int drive_;
    const DisketteFormat& format_;
    dos::FatTable fat_;
    bool trackIsBad_ = false;
    FormatOutcome outcome_;
};

}  // namespace

FormatOutcome FormatAllTracks(int drive, const DisketteFormat& format, const std::string& label) {
    return FormatPass(drive, format).Run(label);
}

void InitFormatUnit() {
    ProgressCallback = [](int, int) {};
    NotReadyCallback = WriteProtectCallback = [] { return false; };
    FormatAborted = false;
    InitDisketteBios();
}

}  // namespace lintel
