// Times what a user waits for, from the key to the finished screen, in a scratch folder of its own.
// A figure beside a reference is a ratio: each pair of runs, Lintel's and then the reference's, gives one,
// and their median is held to the limit. Taken close together, the two runs of a pair see the machine alike.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "benchmarks/pty_program.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr int64_t MEGABYTE = 1024 * 1024;

constexpr std::string_view KEY_UP = "\x1B[A";
constexpr std::string_view KEY_DOWN = "\x1B[B";
constexpr std::string_view KEY_END = "\x1B[F";
constexpr std::string_view KEY_F3 = "\x1BOR";
constexpr std::string_view KEY_F8 = "\x1B[19~";
constexpr std::string_view KEY_DELETE = "\x1B[3~";
constexpr std::string_view KEY_PAGE_DOWN = "\x1B[6~";

constexpr std::string_view PANEL_IS_UP = "bytes free on C:";

std::string LintelPath;

using Measure = std::function<double()>;

// Of figures in order, the one that the share of them lie below, between two neighbours where need be.
double Quantile(const std::vector<double>& sorted, double share) {
    const double place = share * static_cast<double>(sorted.size() - 1);
    const size_t below = static_cast<size_t>(place);
    if (below + 1 == sorted.size()) return sorted.back();
    return sorted[below] + (place - static_cast<double>(below)) * (sorted[below + 1] - sorted[below]);
}

void Report(const char* what, double figure, const char* unit, double limit, const std::string& reference) {
    std::printf("%-35s %9.3f %-5s %-6s limit %9.3f  %s\n", what, figure, unit,
                figure <= limit ? "ok" : "SHORT", limit, reference.c_str());
    std::fflush(stdout);
}

// Runs Lintel and then the reference, pair after pair, and holds the median of their ratios to the limit.
void Compare(const char* what, int pairs, const Measure& lintel, const Measure& reference, const char* unit,
             double limit, const char* name) {
    std::vector<double> ratios, lintels, references;
    for (int pair = 0; pair < pairs; ++pair) {
        lintels.push_back(lintel());
        references.push_back(reference());
        ratios.push_back(lintels.back() / references.back());
    }
    for (std::vector<double>* figures : {&ratios, &lintels, &references}) std::ranges::sort(*figures);
    Report(what, Quantile(ratios, 0.5), "", limit, std::string("of ") + name);
    std::printf(
        "    %d pairs: the middle half of the ratios %.3f..%.3f, all %.3f..%.3f; each side's median %.1f and "
        "%.1f %s\n",
        pairs, Quantile(ratios, 0.25), Quantile(ratios, 0.75), ratios.front(), ratios.back(),
        Quantile(lintels, 0.5), Quantile(references, 0.5), unit);
    std::fflush(stdout);
}

double TimeToEnd(const std::vector<std::string>& command) {
    const double start = Milliseconds();
    PtyProgram(command).WaitForEnd();
    return Milliseconds() - start;
}

double TimeToShow(PtyProgram& program, std::string_view keys, std::string_view text) {
    const double start = Milliseconds();
    program.Send(keys);
    program.WaitFor(text);
    return Milliseconds() - start;
}

std::string Prose(int64_t size) {
    constexpr std::string_view WORDS[] = {"the",  "Nearly", "of",    "window", "and",   "needs", "a",
                                          "long", "in",     "River", "stone",  "never", "to",    "lead"};
    std::minstd_rand random;
    std::string text;
    for (int count = 1; std::ssize(text) < size; ++count) {
        text.append(WORDS[random() % std::size(WORDS)]).append(count % 11 == 0 ? "\r\n" : " ");
    }
    text.resize(size);
    return text;
}

void WriteRepeated(const fs::path& path, const std::string& block, int times, std::string_view end = "") {
    std::ofstream file(path, std::ios::binary);
    for (int i = 0; i < times; ++i) file << block;
    file << end;
}

// Measures with the folder as the current one.
Measure In(const fs::path& folder, const Measure& measure) {
    return [=] {
        const fs::path before = fs::current_path();
        fs::current_path(folder);
        const double figure = measure();
        fs::current_path(before);
        return figure;
    };
}

void Panel() {
    // Every one of the long names is an alias, and the panel sorts them by their host names.
    for (const char* folder : {"entries", "aliases"}) fs::create_directory(folder);
    for (int i = 1; i < 2000; ++i) {
        WriteRepeated(fs::path("entries") / ((i % 2 ? "file" : "Longer name ") + std::to_string(i) + ".txt"),
                      "x", i);
        WriteRepeated(fs::path("aliases") / ("holiday 2024 day " + std::to_string(i) + ".jpeg"), "x", i);
    }
    const Measure firstScreen = [] {
        const double start = Milliseconds();
        PtyProgram lintel({LintelPath, "/Q"});
        lintel.WaitFor(PANEL_IS_UP);
        return Milliseconds() - start;
    };
    const Measure ls = [] { return TimeToEnd({"ls", "-l"}); };
    Compare("first screen, 2000 entries", 41, In("entries", firstScreen), In("entries", ls), "ms", 0.5,
            "ls -l");
    Compare("first screen, 2000 long names", 41, In("aliases", firstScreen), In("entries", firstScreen), "ms",
            1.2, "the first screen of 2000 entries");

    fs::current_path("entries");
    PtyProgram lintel({LintelPath, "/Q"});
    lintel.WaitFor(PANEL_IS_UP);
    lintel.Watch(100);
    Report("peak memory there", lintel.PeakMegabytes(), "MB", 8, "");

    const size_t wholeScreen = lintel.BytesReceived();
    const auto press = [&](const char* what, int count, std::string_view evenKey, std::string_view oddKey) {
        const double cpu = lintel.CpuMilliseconds();
        const size_t bytes = lintel.BytesReceived();
        for (int i = 0; i < count; ++i) {
            lintel.Send(i % 2 ? oddKey : evenKey);
            lintel.WaitForOutput();
            lintel.Watch(2);
        }
        Report(what, (lintel.CpuMilliseconds() - cpu) / count, "ms", 1,
               "of CPU; sends " + std::to_string((lintel.BytesReceived() - bytes) / count) +
                   " bytes, the whole screen " + std::to_string(wholeScreen));
    };
    press("cursor key", 500, KEY_DOWN, KEY_UP);
    press("cursor key that scrolls", 500, KEY_DOWN, KEY_DOWN);

    constexpr double IDLE_MS = 10'000;
    const double cpu = lintel.CpuMilliseconds();
    lintel.Watch(IDLE_MS);
    Report("idle with the clock running", (lintel.CpuMilliseconds() - cpu) / IDLE_MS * 100, "%", 0.1,
           "of a core");
}

// Marks all that the current directory holds and copies it to D:.
double CopyAllToD() {
    PtyProgram lintel({LintelPath, "/Q"});
    lintel.WaitFor(PANEL_IS_UP);
    TimeToShow(lintel, "+", "marked, totalling");
    TimeToShow(lintel, std::string(KEY_F3) + "D:\\", "copy files: D:\\");
    return TimeToShow(lintel, "\r", "Successfully completed.");
}

// Copies the one entry of the current directory to D:.
void CompareCopies(const char* what, double limit, const std::vector<std::string>& cp, const char* name) {
    const auto emptyDestination = [] {
        for (const auto& entry : fs::directory_iterator("../../d")) fs::remove_all(entry);
        sync();
    };
    const Measure byLintel = [&] {
        emptyDestination();
        return CopyAllToD();
    };
    const Measure byCp = [&] {
        emptyDestination();
        return TimeToEnd(cp);
    };
    Compare(what, 9, byLintel, byCp, "ms", limit, name);
    emptyDestination();
}

void CopyFile() {
    WriteRepeated("large.bin", Prose(MEGABYTE), 512);
    CompareCopies("copy of a 512 MB file", 1.1, {"cp", "large.bin", "../../d"}, "cp");
}

void CopyTree() {
    for (int i = 0; i < 10'000; ++i) {
        const fs::path folder = "tree/folder " + std::to_string(i / 100);
        fs::create_directories(folder);
        WriteRepeated(folder / ("source_file_" + std::to_string(i) + ".c"), Prose(100 + i % 4000), 1);
    }
    CompareCopies("copy of 10,000 small files", 1.3, {"cp", "-a", "tree", "../../d"}, "cp -a");
}

void CopyDeepTree() {
    fs::path folder = "deep";
    for (int i = 0; i < 400; ++i) {
        folder /= "level " + std::to_string(i);
        fs::create_directories(folder);
        WriteRepeated(folder / "notes.txt", Prose(1000), 1);
    }
    CompareCopies("copy of a tree 400 directories deep", 3, {"cp", "-a", "deep", "../../d"}, "cp -a");
}

void Search() {
    WriteRepeated("prose.txt", Prose(MEGABYTE), 100, "\r\nA Needle in the haystack\r\n");
    const Measure byLintel = [] {
        PtyProgram lintel({LintelPath, "prose.txt"});
        lintel.WaitFor("Search for String");
        TimeToShow(lintel, KEY_F8, "Text to search for:");
        TimeToShow(lintel, "needle", "needle");
        return TimeToShow(lintel, "\r", "haystack");
    };
    const Measure byLess = [] {
        PtyProgram less({"less", "-i", "prose.txt"});
        less.WaitFor("prose.txt");
        return TimeToShow(less, "/needle\r", "haystack");
    };
    Compare("search through 100 MB", 3, byLintel, byLess, "ms", 0.5, "less -i");
}

void OpenAndEnd() {
    constexpr std::string_view LAST_LINE = "\r\nThe very last line\r\n";
    WriteRepeated("small.txt", Prose(5000), 1, LAST_LINE);
    // Only the two ends of the large file take up room.
    WriteRepeated("large.txt", Prose(MEGABYTE), 1);
    fs::resize_file("large.txt", 5000 * MEGABYTE);
    std::ofstream("large.txt", std::ios::app) << Prose(MEGABYTE) << LAST_LINE;

    const auto view = [](const char* name, bool memory) -> Measure {
        return [=] {
            const double start = Milliseconds();
            PtyProgram lintel({LintelPath, name});
            lintel.WaitFor("Search for String");
            TimeToShow(lintel, KEY_END, "very last line");
            return memory ? lintel.PeakMegabytes() : Milliseconds() - start;
        };
    };
    // The limits leave room for noise only: the file is a million times larger.
    Compare("open and End, 5 GB", 41, view("large.txt", false), view("small.txt", false), "ms", 1.2, "5 KB");
    Compare("peak memory there", 5, view("large.txt", true), view("small.txt", true), "MB", 1.1, "5 KB");
}

// Runs a command of the host's shell; its output when it fails, or nothing when it succeeds.
std::string Failure(const std::string& command) {
    FILE* output = popen(("PATH=$PATH:/usr/sbin:/sbin; " + command + " 2>&1").c_str(), "r");
    if (!output) return "cannot run " + command;
    std::string text;
    for (int c; (c = std::fgetc(output)) != EOF;) text += static_cast<char>(c);
    if (pclose(output) == 0) return "";
    return text.empty() ? "failed: " + command : text;
}

std::string Quoted(const fs::path& path) { return "'" + path.native() + "'"; }

// An exFAT image mounted through exfat-fuse, as D:.
class ExfatDrive {
public:
    explicit ExfatDrive(const fs::path& at) : at_(fs::absolute(at)) {
        const fs::path image = fs::absolute(at.native() + ".img");
        fs::create_directory(at_);
        if (geteuid() != 0) {
            why_ = "only root may mount an image";
        } else if (!(why_ = Failure(
                         "for tool in mkfs.exfat mount.exfat-fuse losetup; do command -v $tool >/dev/null"
                         " || { echo no $tool; exit 1; }; done"))
                        .empty()) {
        } else {
            // Small clusters, so that the files fit; the loop device goes by itself once it is unmounted.
            why_ = Failure("truncate -s 1G " + Quoted(image) + " && mkfs.exfat -c 4K " + Quoted(image) +
                           " >/dev/null && loop=$(losetup -f --show " + Quoted(image) +
                           ") && { mount.exfat-fuse \"$loop\" " + Quoted(at_) +
                           " || { losetup -d \"$loop\"; exit 1; }; } && losetup -d \"$loop\"");
            fs::remove(image);
        }
        if (!why_.empty()) return;
        mounted_ = true;
        previous_ = std::getenv("PC_DRIVE_D");
        setenv("PC_DRIVE_D", at_.c_str(), true);
    }
    ~ExfatDrive() {
        if (!mounted_) return;
        setenv("PC_DRIVE_D", previous_.c_str(), true);
        Failure("umount " + Quoted(at_) + " || umount -l " + Quoted(at_));
    }
    // Why it could not be mounted, or nothing.
    const std::string& Why() const { return why_; }
    const fs::path& Path() const { return at_; }

private:
    fs::path at_;
    std::string why_, previous_;
    bool mounted_ = false;
};

void SmallFiles(const fs::path& folder, int count) {
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        WriteRepeated(folder / ("source_file_" + std::to_string(i) + ".c"), Prose(100 + i % 4000), 1);
    }
}

// Starts Lintel in a folder of D:, past the note that a folder of more entries than it reads is cut short.
void OpenPanel(PtyProgram& lintel, bool cut) {
    if (cut) {
        lintel.WaitFor("Only the first 2000 were read.");
        lintel.Send(" ");
    }
    lintel.WaitFor("bytes free on D:");
}

// How often Lintel opens the current folder to read it while it starts and then is sent `key` `presses`
// times, under strace; -1 without it.
int Reads(bool cut, std::string_view key, int presses) {
    if (!Failure("command -v strace >/dev/null").empty()) return -1;
    const fs::path log = fs::temp_directory_path() / ("lintel-bench-strace-" + std::to_string(getpid()));
    {
        PtyProgram lintel({"strace", "-f", "-e", "trace=openat", "-o", log.native(), LintelPath, "/Q"});
        OpenPanel(lintel, cut);
        for (int i = 0; i < presses; ++i) {
            lintel.Send(key);
            lintel.WaitForOutput();
            lintel.Watch(50);
        }
    }
    std::ifstream trace(log);
    int reads = 0;
    const std::string opened = "\"" + fs::canonical(".").native() + "\", O_RDONLY";
    for (std::string line; std::getline(trace, line);) {
        reads += line.find(opened) != std::string::npos && line.find("O_DIRECTORY") != std::string::npos &&
                 line.find("O_PATH") == std::string::npos;
    }
    fs::remove(log);
    return reads;
}

// The same work on a drive whose file system numbers each spelling of a name apart, as exFAT through FUSE
// does: a copy of one folder of many small files onto it, its deletion there, and a panel of large folders.
void ExfatWork() {
    const ExfatDrive drive("../exfat");
    if (!drive.Why().empty()) {
        std::printf("%-35s skipped: %s\n", "exFAT through FUSE", drive.Why().c_str());
        return;
    }
    constexpr int FILES = 10'000;
    SmallFiles("folder", FILES);
    const std::string source = fs::absolute("folder").native();
    const fs::path copied = drive.Path() / "folder";
    // Each run starts with nothing left to write from the last.
    const auto fill = [&](bool filled) {
        fs::remove_all(copied);
        if (filled) TimeToEnd({"cp", "-a", source, drive.Path().native()});
        sync();
    };
    const Measure byLintel = [&] {
        fill(false);
        return CopyAllToD();
    };
    const Measure byCp = [&] {
        fill(false);
        return TimeToEnd({"cp", "-a", source, drive.Path().native()});
    };
    Compare("copy of 10,000 small files to exFAT", 5, byLintel, byCp, "ms", 1.5, "cp -a");

    const Measure deleteByLintel = In(drive.Path(), [&] {
        fill(true);
        PtyProgram lintel({LintelPath, "/Q"});
        lintel.WaitFor("bytes free on D:");
        TimeToShow(lintel, std::string(KEY_END) + std::string(KEY_DELETE), "Remove D:\\FOLDER");
        const double start = Milliseconds();
        lintel.Send("y");
        while (fs::exists(copied)) lintel.Watch(1);
        return Milliseconds() - start;
    });
    const Measure deleteByRm = [&] {
        fill(true);
        return TimeToEnd({"rm", "-r", copied.native()});
    };
    Compare("delete of 10,000 small files there", 5, deleteByLintel, deleteByRm, "ms", 2, "rm -r");
    fs::remove_all("folder");

    // Empty files, which take no room on the image.
    for (const int count : {1990, 20'000}) {
        const fs::path folder = drive.Path() / ("files " + std::to_string(count));
        fs::create_directory(folder);
        for (int i = 0; i < count; ++i) std::ofstream(folder / ("file " + std::to_string(i) + ".txt"));
    }
    const fs::path small = drive.Path() / "files 1990", large = drive.Path() / "files 20000";
    In(small, [&] {
        const int reads = Reads(false, "", 0);
        if (reads < 0) return std::printf("%-35s skipped: no strace\n", "reads of the folder"), 0.0;
        Report("first screen of 1,990 there", reads, "reads", 1, "of the folder");
        return 0.0;
    })();
    In(large, [&] {
        constexpr int PRESSES = 20;
        if (const int reads = Reads(true, KEY_PAGE_DOWN, PRESSES); reads >= 0) {
            // The first screen reads it once.
            Report("PgDn in 20,000 there", static_cast<double>(reads - 1) / PRESSES, "reads", 1,
                   "of the folder, each");
        }
        PtyProgram lintel({LintelPath, "/Q"});
        OpenPanel(lintel, true);
        lintel.Watch(100);
        std::vector<double> times;
        for (int i = 0; i < 50; ++i) {
            const double start = Milliseconds();
            lintel.Send(KEY_PAGE_DOWN);
            lintel.WaitForOutput();
            times.push_back(Milliseconds() - start);
            lintel.Watch(5);
        }
        std::ranges::sort(times);
        Report("PgDn in 20,000 there", Quantile(times, 0.5), "ms", 20,
               "median of 50, the slowest " + std::to_string(times.back()) + " ms");
        return 0.0;
    })();
}

struct Benchmark {
    std::string_view name;
    void (*run)();
};

constexpr Benchmark BENCHMARKS[] = {
    {"panel", Panel},   {"copy-file", CopyFile}, {"copy-tree", CopyTree}, {"copy-deep", CopyDeepTree},
    {"search", Search}, {"open", OpenAndEnd},    {"exfat", ExfatWork},
};

// Each benchmark runs in an empty directory on C:.
void RunIn(const fs::path& scratch, std::string_view wanted) {
    for (const auto& [variable, folder] : {std::pair("PC_DRIVE_C", "c"), std::pair("PC_DRIVE_D", "d"),
                                           std::pair("LINTEL_HOME", "home"), std::pair("HOME", "home")}) {
        fs::create_directory(scratch / folder);
        setenv(variable, (scratch / folder).c_str(), true);
    }
    setenv("TERM", "xterm", true);
    for (const Benchmark& benchmark : BENCHMARKS) {
        if (benchmark.name.find(wanted) == std::string_view::npos) continue;
        fs::create_directory(scratch / "c/work");
        fs::current_path(scratch / "c/work");
        benchmark.run();
        fs::remove_all(scratch / "c/work");
    }
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    std::string scratch = std::filesystem::temp_directory_path() / "lintel-bench-XXXXXX";
    if (argc < 2 || !mkdtemp(scratch.data())) return 1;
    bench::LintelPath = argv[1];
    int exitCode = 0;
    try {
        bench::RunIn(scratch, argc > 2 ? argv[2] : "");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench: %s\n", error.what());
        exitCode = 1;
    }
    std::filesystem::remove_all(scratch);
    return exitCode;
}
