/*
 * Starts the emulated PC and its DOS, puts the program's data files in place, runs the program and
 * hands back its exit code. The order matters: the configuration decides the hardware and the
 * drives, and the program's directory gets a DOS path only once the drives are mounted. A start
 * that cannot go on throws host::StartError, which Run turns into a message and an exit code of
 * its own.
 */
#include "platform/boot.h"

#include "platform/base/names.h"
#include "platform/configuration.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/fat_disk.h"
#include "platform/dos/fat_volume.h"
#include "platform/dos/files.h"
#include "platform/dos/host_names.h"
#include "platform/dos/host_paths.h"
#include "platform/dos/host_volume.h"
#include "platform/dos/interpreter.h"
#include "platform/dos/memory_blocks.h"
#include "platform/graphics/kit_drawing.h"
#include "platform/graphics/kit_modes.h"
#include "platform/pc/diskette.h"
#include "platform/pc/dma.h"
#include "platform/pc/expanded_memory.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/ports.h"
#include "platform/pc/printer.h"
#include "platform/pc/sound_card.h"
#include "platform/pc/timer.h"
#include "platform/pc/vectors.h"

namespace platform {
namespace {

constexpr int EXIT_CANNOT_START = 255;

void StartHardware(const Configuration& configuration, host::Audio& audio) {
    pc::ResetMemory();
    pc::ResetVectors();
    pc::ResetPorts();
    pc::ResetInterrupts();
    pc::InstallTimer();
    pc::InstallDmaController();
    pc::InstallSoundCard(audio);
    pc::ResetKeyboard();
    pc::ResetDiskettes();
    pc::ResetVideo(configuration.adapter);
    graphics::ResetKitModes();
    graphics::ResetKitDrawing();
    pc::InstallMouseDriver();
    pc::ems::InstallDriver();
    pc::ConnectPrinter(configuration.printer);
}

void MountDiskette(char drive, const DisketteImage& image) {
    const int number = drive - 'A';
    // The callback holds its own copy of `image`, so it does not depend on the caller's. It
    // creates a file only for the default image.
    pc::ConnectDiskette(number, image.path, [image] {
        if (image.isDefault) dos::CreateBlankImage(image.path);
    });
    dos::Mount(drive, std::make_unique<dos::FatVolume>(number));
}

void StartDos(const Configuration& configuration, const Launch& launch) {
    dos::ResetClock();
    dos::ResetMemoryBlocks();
    dos::ResetInterpreter();
    dos::ResetHeap();
    dos::SetFreeMemory(launch.freeMemory);
    dos::NameTable::ForgetAll();
    dos::UnmountAll();
    for (const auto& [drive, image] : configuration.diskettes) MountDiskette(drive, image);
    for (const auto& [drive, root] : configuration.hostDrives) {
        dos::Mount(drive, std::make_unique<dos::HostVolume>(root));
    }
    // The host's current directory may have been deleted.
    const std::string firstRoot{configuration.hostDrives.begin()->first, ':', '\\'};
    // An empty launch directory, or one without a DOS path, falls back to the root of the first
    // host drive. The configuration must therefore name at least one, and the drives must be
    // mounted by now.
    dos::ChangeDirectory(
        launch.directory.empty() ? firstRoot : dos::DosPathOfDirectory(launch.directory).value_or(firstRoot));
}

void Install(const DataFile& file, const std::string& directory) {
    const std::string path = directory + std::string(file.name);
    // Comes before the early return, so that the program is known also when its file is already in
    // place.
    if (file.program) dos::AddBuiltInProgram(directory + dos::SplitPath(path).name, file.program);
    std::string installed;
    // Settings only have to exist, whatever they contain, so the user's changes survive a start.
    // Other files are compared with the built-in contents and replaced when they differ.
    if (file.kind == DataFile::Kind::Settings
            ? dos::Describe(path).has_value()
            : !Failed(dos::ReadWholeFile(path, installed)) && installed == file.contents) {
        return;
    }
    // The program copes with a file that is missing, and says so when it needs it.
    dos::OutputFile output;
    output.Create(path,
                  file.kind == DataFile::Kind::Settings ? dos::CreateMode::New : dos::CreateMode::Replace);
    output.Write(file.contents);
    output.Commit();
}

// The DOS path of the program's directory, with its trailing backslash.
std::string PrepareProgramDirectory(const Program& program, const Configuration& configuration) {
    // That is where the printer's file lies, unless the user has named another.
    if (program.usesPrinter) host::MakeDirectories(configuration.programHome);
    // A program without data files counts the current directory as its own.
    if (program.dataFiles.empty()) return dos::WithBackslash(dos::ExpandPath("."));
    std::string home = configuration.programHome;
    // The path is resolved only after its directories have been made.
    const bool unusable = Failed(host::MakeDirectories(home)) || Failed(host::ResolvePath(home, home));
    // Only a home that was chosen stops the start; with the default one it goes on with the path
    // as it stands.
    if (unusable && configuration.programHomeChosen) {
        throw host::StartError("LINTEL_HOME does not name a directory that exists or can be made");
    }
    const auto directory = dos::DosPathOfDirectory(home);
    if (!directory) throw host::StartError("no drive letter is left for LINTEL_HOME");
    for (const DataFile& file : program.dataFiles) Install(file, dos::WithBackslash(*directory));
    return dos::WithBackslash(*directory);
}

// Reads the DOS current directory as the program left it, so it must run after the process.
// Nothing is written if no file is configured or that directory has no host path.
void ReportLastDirectory(const Configuration& configuration) {
    const auto directory = dos::HostPathOf(".");
    if (!configuration.cwdFile.empty() && directory) {
        host::WriteInPlace(configuration.cwdFile, *directory + '\n');
    }
}

}  // namespace

int Run(const Program& program, const Launch& launch, host::Console& console, host::Clock& clock,
        host::Audio& audio) {
    try {
        pc::StartMachine(console, clock);
        const Configuration configuration = ReadConfiguration(launch.environment, launch.directory);
        StartHardware(configuration, audio);
        StartDos(configuration, launch);
        const std::string programPath =
            PrepareProgramDirectory(program, configuration) + dos::UpperCase(program.name) + ".EXE";
        // Installing may have left a failed file call pending, for instance when a data file could
        // not be written. It is dropped here, or the program would take it for the result of a
        // call of its own.
        dos::TakeIoResult();

        const int exitCode =
            dos::RunProcess({programPath, launch.arguments, launch.environment}, program.body);
        ReportLastDirectory(configuration);
        console.Close(pc::ShownScreen());
        return exitCode;
    } catch (const host::StartError& error) {
        console.WriteError(program.name + ": " + error.what() + "\r\n");
        return EXIT_CANNOT_START;
    }
}

}  // namespace platform
