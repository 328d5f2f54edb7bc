/*
 * Turns environment variables into a Configuration in one pass. ReadConfiguration wraps the
 * environment and the starting directory in a Variables object and settles the home directory
 * first, because the default diskette image and the printer file lie inside it. The helpers then
 * fill in the diskettes, the host drives and the adapter. A bad value leaves as a StartError
 * thrown from the helper that met it, so no half-filled Configuration is ever returned.
 */
#include "platform/configuration.h"

#include "platform/base/names.h"
#include "platform/host/host_files.h"

namespace platform {
namespace {

// Holds references, not copies, so the environment and the directory must outlive it.
class Variables {
public:
    Variables(const dos::Environment& environment, const std::string& directory)
        : environment_(environment), directory_(directory) {}

    // True also for a variable that is set to nothing, which Text cannot tell from one that is not
    // set. Diskettes relies on the difference.
    bool IsSet(const std::string& name) const { return environment_.contains(name); }

    // Empty when the variable is not set.
    std::string Text(const std::string& name) const {
        const auto found = environment_.find(name);
        return found == environment_.end() ? "" : found->second;
    }

    // Only a value from the environment is joined to the directory; `otherwise` comes back as it
    // is. With the directory /work, "a.img" becomes /work/a.img.
    std::string Path(const std::string& name, const std::string& otherwise = "") const {
        const std::string value = Text(name);
        if (value.empty()) return otherwise;
        return value.starts_with('/') ? value : host::JoinPath(directory_, value);
    }

private:
    const dos::Environment& environment_;
    const std::string& directory_;
};

// Without links; empty when `path` is no directory.
std::string RealDirectory(const std::string& path) {
    std::string real;
    return host::IsDirectory(path) && !Failed(host::ResolvePath(path, real)) ? real : "";
}

std::map<char, DisketteImage> Diskettes(const Variables& variables, const std::string& home) {
    std::map<char, DisketteImage> diskettes;
    // Setting PC_DRIVE_A to nothing leaves drive A without an image: the default is skipped here
    // and the loop below skips the empty value.
    if (!variables.IsSet("PC_DRIVE_A")) diskettes['A'] = {host::JoinPath(home, "drive_a.img"), true};
    for (const char drive : {'A', 'B'}) {
        const std::string name = std::string("PC_DRIVE_") + drive;
        if (variables.Text(name).empty()) continue;
        diskettes[drive] = {variables.Path(name)};
        host::FileStatus status;
        // An image whose status cannot be read is accepted here. Only something that is there and
        // is no regular file, such as a directory, is refused.
        if (!Failed(host::GetStatus(diskettes[drive].path, host::Links::Follow, status)) &&
            status.kind != host::FileKind::Regular) {
            throw host::StartError(name + " does not name an image file");
        }
    }
    return diskettes;
}

std::map<char, std::string> HostDrives(const Variables& variables) {
    std::map<char, std::string> drives;
    for (char drive = 'C'; drive <= 'Z'; ++drive) {
        const std::string name = std::string("PC_DRIVE_") + drive;
        if (variables.Text(name).empty()) continue;
        drives[drive] = RealDirectory(variables.Path(name));
        if (drives[drive].empty()) throw host::StartError(name + " does not name a directory");
    }
    // One named drive replaces both defaults: with only PC_DRIVE_E set, there is neither a C nor a
    // D.
    if (!drives.empty()) return drives;
    if (const std::string home = RealDirectory(variables.Path("HOME")); !home.empty()) drives['C'] = home;
    drives['D'] = "/";
    return drives;
}

pc::Adapter AdapterNamed(const std::string& name) {
    using enum pc::Adapter;
    const std::map<std::string, pc::Adapter> adapters = {{"", Vga},      {"vga", Vga}, {"ega", Ega},
                                                         {"mcga", Mcga}, {"cga", Cga}, {"mono", Mono}};
    const auto found = adapters.find(dos::LowerCase(name));
    if (found == adapters.end()) throw host::StartError("PC_ADAPTER must be vga, ega, mcga, cga or mono");
    return found->second;
}

}  // namespace

Configuration ReadConfiguration(const dos::Environment& environment, const std::string& directory) {
    const Variables variables(environment, directory);
    // LINTEL_HOME wins over XDG_DATA_HOME, which wins over HOME. With only HOME=/home/user the
    // result is /home/user/.local/share/lintel.
    const std::string dataHome = variables.Path(
        "XDG_DATA_HOME", host::JoinPath(variables.Path("HOME", "/nonexistent"), ".local/share"));
    const std::string home = variables.Path("LINTEL_HOME", host::JoinPath(dataHome, "lintel"));
    return {.diskettes = Diskettes(variables, home),
            .hostDrives = HostDrives(variables),
            .programHome = home,
            .programHomeChosen = !variables.Text("LINTEL_HOME").empty(),
            .printer = variables.Path("PC_PRINTER", host::JoinPath(home, "lpt1.prn")),
            .cwdFile = variables.Path("PC_CWD_FILE"),
            .adapter = AdapterNamed(variables.Text("PC_ADAPTER"))};
}

}  // namespace platform
