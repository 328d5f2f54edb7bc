/*
 * Runs a program on the real terminal, clock and sound of the host. RunNative gathers arguments,
 * environment and directory into a Launch, hands it to Run with the devices, and then either
 * returns the exit code or dies of the signal that ended the run.
 */
#include <unistd.h>

#include <climits>
#include <csignal>
#include <ctime>

#include "platform/boot.h"
#include "platform/host/alsa_audio.h"
#include "platform/host/terminal_console.h"
#include "platform/host/terminal_modes.h"

namespace platform {
namespace {

using namespace std::chrono;

class SystemClock final : public host::Clock {
public:
    host::Duration Now() const override {
        // The steady clock does not jump when the system time is set.
        return duration_cast<host::Duration>(steady_clock::now().time_since_epoch());
    }

    milliseconds LocalTime() const override {
        const auto now = system_clock::now();
        const time_t utc = system_clock::to_time_t(now);
        tm local{};
        localtime_r(&utc, &local);
        // Adding the offset from UTC makes this local time since the epoch: an hour more at UTC+1.
        return duration_cast<milliseconds>(now.time_since_epoch()) + seconds(local.tm_gmtoff);
    }
};

dos::Environment HostEnvironment() {
    dos::Environment environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        const size_t equals = text.find('=');
        if (equals != std::string_view::npos) {
            environment.emplace(text.substr(0, equals), text.substr(equals + 1));
        }
    }
    return environment;
}

}  // namespace

int RunNative(const Program& program, int argc, char** argv) {
    char directory[PATH_MAX];
    // The program's own name is left out, and a directory that cannot be found becomes an empty
    // string.
    Launch launch{.arguments = {argv + 1, argv + argc},
                  .environment = HostEnvironment(),
                  .directory = getcwd(directory, sizeof directory) ? directory : ""};
    const auto colours = launch.environment.find("COLORTERM");
    const bool trueColour =
        colours != launch.environment.end() && (colours->second == "truecolor" || colours->second == "24bit");

    host::CatchSignals();
    SystemClock clock;
    host::TerminalConsole console(clock, trueColour);
    host::AlsaAudio audio;
    const int exitCode = Run(program, launch, console, clock, audio);

    // Whoever sent the signal should see that it was the cause.
    if (const int number = host::TakeSignals().endedBy) {
        // The default action must come back first, or NoteSignal would merely record the signal
        // again and the process would exit normally.
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
    return exitCode;
}

}  // namespace platform
