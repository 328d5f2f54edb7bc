#include "platform/dos/replace_process.h"

#include "platform/base/names.h"
#include "platform/dos/host_paths.h"
#include "platform/dos/interpreter.h"
#include "platform/dos/process.h"
#include "platform/host/host_files.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"

namespace dos {
namespace {

bool IsProgram(const std::string& hostPath) {
    constexpr uint32_t ANY_EXECUTE = 0111;
    host::FileStatus status;
    return !Failed(host::GetStatus(hostPath, host::Links::Follow, status)) &&
           status.kind == host::FileKind::Regular && status.permissions & ANY_EXECUTE;
}

}  // namespace

void ReplaceProcess(std::string_view fileName) {
    const std::string names[] = {LowerCase(SplitPath(fileName).name), LowerCase(fileName),
                                 std::string(fileName)};
    std::vector<std::string> directories = SearchPath();
    if (const auto current = HostPathOf(".")) directories.insert(directories.begin(), *current);
    for (const std::string& directory : directories) {
        for (const std::string& name : names) {
            const std::string path = host::JoinPath(directory, name);
            if (IsProgram(path) && pc::HostConsole().HandOver(pc::ShownScreen(), path)) Halt(0);
        }
    }
}

}  // namespace dos
