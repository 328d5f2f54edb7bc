/*
 * Turns one fuzz input into a run of the code that has to cope with it. Feed empties both drives,
 * sets the common options and calls the target's function. The file targets write the bytes where
 * the program will find them and press the keys that lead there, Terminal gives them to the input
 * decoder directly, and Keys makes them the user's own key presses and clicks. One TestPc can
 * serve many inputs, so what a target leaves behind matters to the next.
 */
#include "tests/fuzz/targets.h"

#include "launcher/pcx_display.h"
#include "platform/host/terminal_input.h"
#include "platform/pc/graphics.h"
#include "tests/support/sample_texts.h"

namespace tests {
namespace {

namespace fs = std::filesystem;

// Some formats are known by their extension, so the input's last byte chooses one.
void WriteAsOneOf(TestPc& pc, std::string_view input, const std::vector<std::string>& extensions) {
    // The byte stays part of the file. With eight extensions a last byte of 0x0A chooses number 10
    // % 8 = 2. Adding or moving an extension sends kept inputs to other formats.
    const size_t choice = input.empty() ? 0 : static_cast<uint8_t>(input.back()) % extensions.size();
    pc.Write("c/z." + extensions[choice], input);
}

void Listing(TestPc& pc, std::string_view input) {
    WriteAsOneOf(pc, input, {"bin", "exe", "com", "dbf", "wk1", "dat", "lzh", "arc"});
    pc.launch.arguments.push_back("/NOGFX");
    pc.Run("<End><Enter><PgDn><Right*3><End><Enter><Enter><F5> ");
}

void Description(TestPc& pc, std::string_view input) {
    WriteAsOneOf(pc, input,
                 {"bin", "exe", "com", "dbf", "wk1", "dat", "jpg", "shp", "sdr", "nam", "vtx", "txt"});
    pc.Run("<End>* +<Ctrl-I>");
}

void Reader(TestPc& pc, std::string_view input) {
    pc.Write("c/z.txt", input);
    pc.launch.arguments.insert(pc.launch.arguments.end(), {"/NOGFX", "/NOSB"});
    pc.Run("<End><Enter><PgDn><Down><End><PgUp><Up><Home><F8>e<Enter><Shift-F8><Shift-F6><End><F6><End><Up>");
    pc.Run("<End><F7><PgDn>x<F10>");
    pc.Run("<End><Ctrl-D>y<Enter>y");
}

void Pictures(TestPc& pc, std::string_view input) {
    WriteAsOneOf(pc, input, {"pcx", "jpg", "dat", "shp", "pog"});
    // A clip-art library keeps its names in a second file.
    for (const char* names : {"c/names/z.nam", "c/names/z.sdr", "c/names/z.pnm"}) pc.Write(names, input);
    // This puts the name files beside the picture under the same base name, each with the same
    // bytes as the picture itself.
    for (const std::string& name : pc.Names("c/names")) {
        fs::rename(pc.Host("c/names") / name, pc.Host("c") / name);
    }
    pc.Run("+<Ctrl-Enter><Wait 200><PgDn><Enter>       ");
}

void Launcher(TestPc& pc, std::string_view input) {
    constexpr int MODES[] = {4, 6, 13, 14, 15, 16, 17, 18, 19};
    // The length chooses the mode, so no byte of the picture is spent on it: 10 bytes give 10 % 9
    // = 1, which is mode 6.
    const int mode = MODES[input.size() % std::size(MODES)];
    pc.Write("c/z.pcx", input);
    pc.RunProgram({"show", [mode] { pc::SetGraphicsMode(mode) && launcher::pcx_show("Z.PCX", mode, 0); }});
}

void Sound(TestPc& pc, std::string_view input) {
    WriteAsOneOf(pc, input, {"wav", "voc"});
    pc.Run("<End>* <Enter><Wait 1500> ");
}

void Settings(TestPc& pc, std::string_view input) {
    pc.Write("home/lintel.dat", input);
    pc.Write("c/z.txt", NumberedLines(3));
    pc.Run("<Alt-R><Esc><Shift-F1> <Ctrl-H>x<F10><End><Ctrl-C>y<Enter>y<Break> ");
}

void Diskette(TestPc& pc, std::string_view input) {
    // A short input stands for a 360 KB image that goes on in zeros, unless its length is odd.
    pc.Write("home/a.img", input);
    // Growing the file fills it with zeros, and an even input that is longer than the image is cut
    // to its size.
    if (input.size() % 2 == 0) fs::resize_file(pc.Host("home/a.img"), 360 * 1024);
    pc.launch.environment["PC_DRIVE_A"] = pc.Host("home/a.img");
    pc.launch.arguments.push_back("A:\\");
    pc.Run("<Shift-F10><Enter><Esc>+<F3>D:\\OUT<Enter>y");
    pc.Run("<Ins>new<Enter><End><Shift-F3>copy<Enter><Esc>n+<Del>!!cc");
    // Whatever names the image holds, drive D may gain nothing but the folder "out", and drive C
    // must stay empty.
    EXPECT_THAT(pc.Names("d"), ::testing::IsSubsetOf({"out"}));
    EXPECT_THAT(pc.Names("c"), IsEmpty());
}

void Terminal(TestPc&, std::string_view input) {
    host::TerminalInput decoder;
    host::Input decoded;
    // The pieces are 1, 2 and so on up to 7 bytes long, then 1 again, so that escape sequences are
    // split at many places, as slow reads would split them.
    for (size_t length = 1; !input.empty(); length = length % 7 + 1) {
        decoder.Feed(input.substr(0, length), decoded);
        // A piece that begins with a zero byte also makes the decoder give up on what it still
        // holds, so the input itself decides when that happens.
        if (input[0] == '\0') decoder.GiveUp(decoded);
        // The last piece may be shorter than `length`, and remove_prefix must not be asked for
        // more than there is.
        input.remove_prefix(std::min(length, input.size()));
    }
}

// Two bytes make a key, a character, or a click at a place that a third byte completes.
void AddRandomEvent(host::HeadlessHost& console, uint8_t kind, uint8_t value, uint8_t extra) {
    // Repeated entries are weights: half of the values give no modifier and a quarter give Shift.
    constexpr pc::Modifiers MODIFIERS[] = {0, 0, 0, 0, pc::SHIFT, pc::SHIFT, pc::CTRL, pc::ALT};
    constexpr std::string_view FREQUENT = "yyn! cva+-*@#/\\.:dcz1";
    const pc::Modifiers modifiers = MODIFIERS[extra % std::size(MODIFIERS)];
    const auto key = [&](pc::KeyWord word) {
        // A word of 0 means that the combination has no key, so nothing is added.
        if (word != 0) console.Add(host::KeyEvent{word, modifiers});
    };
    const auto mouse = [&](int buttons) {
        // Places count from 1: a value of 30 and an extra of 90 give 6 and 11.
        console.Add(host::MouseEvent{buttons, value % 25 + 1, extra % 80 + 1});
    };
    switch (kind % 8) {
        case 0:
        // Two of the eight kinds come here, so named keys are twice as frequent as function keys
        // or letters.
        case 1: return key(pc::KeyWordOf(static_cast<pc::Key>(value % (int(pc::Key::Right) + 1)), modifiers));
        case 2: return key(pc::FunctionKeyWord(value % 10 + 1, modifiers));
        case 3: return key(pc::KeyWordOf(static_cast<char>('a' + value % 26), modifiers));
        case 4: return key(pc::KeyWordOf(FREQUENT[value % FREQUENT.size()]));
        // Setting bit 0x20 lifts control characters to printable ones: 0x0D becomes '-'.
        case 5: return key(pc::KeyWordOf(static_cast<char>(value | ' ')));
        // A press and its release. Kind 14 is always the left button; kind 6 lets the value
        // choose, so that 4 gives 1 << 1.
        case 6: return mouse(kind & 8 ? host::LEFT_BUTTON : 1 << value % 3), mouse(0);
        default:
            // Kind 0x0F keeps the program busy for a while, 0x17 moves with button 1 held and 0x07
            // with none.
            return kind & 8 ? console.Add("<Busy " + std::to_string(value % 20 + 1) + '>')
                            : mouse(kind >> 4 & 1);
    }
}

void Keys(TestPc& pc, std::string_view input) {
    pc.Write("c/a.txt", AwkwardText(1, 40));
    pc.Write("c/A long name.ctx", CompressedFile("long.txt", "text\r"));
    pc.Write("c/sub/readme", NumberedLines(60));
    pc.Write("c/sub/empty");
    pc.Write("d/a.txt", "old");
    pc.Link("c/up", "sub");
    pc.Link("c/loop", "loop");
    pc.launch.environment["PC_DRIVE_A"] = pc.Host("home/a.img");
    pc.Write("home/a.img");
    // This makes a diskette of zeros, with no file system on it.
    fs::resize_file(pc.Host("home/a.img"), 360 * 1024);
    pc.terminalRows = 50;
    pc.Run([&] {
        // Each event takes three bytes, and one or two left over at the end are ignored.
        for (; input.size() >= 3; input.remove_prefix(3)) {
            AddRandomEvent(pc.Console(), input[0], input[1], input[2]);
        }
    });
}

constexpr FuzzTarget TARGETS[] = {
    {"listing", Listing}, {"description", Description}, {"reader", Reader},     {"pictures", Pictures},
    {"sound", Sound},     {"settings", Settings},       {"diskette", Diskette}, {"terminal", Terminal},
    {"keys", Keys},       {"launcher", Launcher},
};

}  // namespace

std::span<const FuzzTarget> FuzzTargets() { return TARGETS; }

void Feed(const FuzzTarget& target, TestPc& pc, std::string_view input) {
    for (const char* folder : {"c", "d"}) {
        fs::remove_all(pc.Host(folder));
        pc.MakeDirectory(folder);
    }
    // Settings or printer output from the last input would make this one's result depend on it.
    fs::remove(pc.Host("home/lintel.dat"));
    fs::remove(pc.Host("home/lpt1.prn"));
    // This assigns and does not append, because targets add their own arguments to the list.
    pc.launch.arguments = {"/Q"};
    // Random text must never reach the host's shell.
    pc.launch.environment["COMSPEC"] = "Z:\\NONE.COM";
    pc.mayEndEarly = true;
    target.feed(pc, input);
}

}  // namespace tests
