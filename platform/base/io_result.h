// The outcome of a file call. Every call returns its result and also leaves it pending,
// until it is taken or the next call replaces it.
#pragma once

namespace dos {

enum class IoResult {
    Ok = 0,
    InvalidFunction = 1,
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InvalidHandle = 6,
    NotEnoughMemory = 8,
    InvalidDrive = 15,
    NotSameDevice = 17,
    ReadError = 100,
    DiskFull = 101,
    FileNotOpen = 103,
    WriteProtected = 150,
    DriveNotReady = 152,
    CrcError = 154,
    UnknownMedia = 157,
    SectorNotFound = 158,
    OutOfPaper = 159,
    WriteFault = 160,
    ReadFault = 161,
    HardwareFailure = 162,
    // Beyond the size that the host lets this program give a file.
    FileTooLarge = 170,
    // A file that had to be written over was left part old and part new.
    FileDamaged = 171,
};

constexpr bool Failed(IoResult result) { return result != IoResult::Ok; }

// Leaves `result` pending and passes it on.
IoResult Record(IoResult result);
IoResult TakeIoResult();

}  // namespace dos
