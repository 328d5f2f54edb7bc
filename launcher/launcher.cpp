/*
 * Shows a title for a moment and then has the records program take the place of this process.
 * launcher_entry chooses the way by the display adapter: a picture on VGA, lines of text on
 * anything else. Both ways end in start_records_program, and what follows that call deals with a
 * program that did not start.
 */
#include "launcher/launcher.h"

#include "launcher/pcx_display.h"
#include "platform/dos/replace_process.h"
#include "platform/graphics/launcher_library.h"
#include "platform/pc/graphics.h"
#include "platform/pc/machine.h"

namespace launcher {
namespace {

namespace library = launcher_library;

constexpr char title_picture[] = "_splash.pcx";
constexpr char records_program[] = "TOMECOR.EXE";
constexpr int title_mode = pc::MODE_VGA_640;
// The records program is up at once, and would wipe out the title before anybody saw it.
constexpr std::chrono::milliseconds title_time{1500};

// For a video mode that could not be set as well as for a picture that could not be shown.
constexpr int exit_no_title = 2;
constexpr int exit_not_started = 255;

std::string blanks(size_t count) { return std::string(count, ' '); }

// Centres the text in 72 columns, with an odd blank on the right: 27 characters get 22 before and
// 23 after. The text must not be longer than 72, or the unsigned subtraction wraps round.
std::string notice_line(const std::string& text) {
    constexpr size_t width = 72;
    const size_t margin = (width - text.size()) / 2;
    return '\n' + blanks(margin) + text + blanks(width - margin - text.size());
}

std::vector<std::string> title_lines() {
    // Double lines, in code page 437.
    constexpr char top_left = '\xC9', top_right = '\xBB', bottom_left = '\xC8', bottom_right = '\xBC';
    constexpr char side = '\xBA';
    const std::string edge(42, '\xCD');
    // Does not pad the middle, which must be as long as the edge, 42, for the sides to line up.
    // With margins and sides that makes 72, the width of a notice line.
    const auto box_line = [](char left, const std::string& middle, char right) {
        return '\n' + blanks(18) + left + middle + right + blanks(10);
    };
    // Lines carry their line end in front, so the last entry has to end the final notice.
    return {"\n",
            "\n",
            '\n' + blanks(24) + "an ATELIER::LOOMS(tm) application" + blanks(14),
            "\n",
            "\n",
            "\n",
            box_line(top_left, edge, top_right),
            box_line(side, blanks(edge.size()), side),
            box_line(side, "   Tomewright(tm):  book library records  ", side),
            box_line(side, blanks(edge.size()), side),
            box_line(bottom_left, edge, bottom_right),
            notice_line(""),
            notice_line("Published by ATELIER::LOOMS"),
            notice_line("Tomewright and ATELIER::LOOMS are the publisher's trade marks."),
            notice_line("Please keep a copy of your records in a safe place."),
            blanks(37) + '\n'};
}

void start_records_program() {
    pc::Delay(title_time);
    dos::ReplaceProcess(records_program);
}

int launch_with_text_title() {
    library::ClearTextScreen();
    for (const std::string& line : title_lines()) dos::WriteStandardError(line);
    start_records_program();
    return exit_not_started;
}

int fail_in_previous_mode(const std::string& message, int exit_code) {
    // The mode goes back first, so that the message is written to the restored screen and not over
    // the picture's mode.
    library::SetVideoMode(library::PREVIOUS_MODE);
    dos::WriteStandardError(message + '\n');
    return exit_code;
}

int launch_with_picture() {
    using namespace std::string_literals;
    // If this fails there is no new mode to leave, so the message is written without going back to
    // the previous one.
    if (!library::SetVideoMode(title_mode)) {
        dos::WriteStandardError("ERROR: could not set display adapter to mode " + std::to_string(title_mode) +
                                ".\n");
        return exit_no_title;
    }
    // The mode has to be set before the picture is drawn. Without a picture the launcher stops
    // here and does not try the records program.
    if (!pcx_show(title_picture, title_mode, 0)) {
        return fail_in_previous_mode("\n Program ERROR:  Could not read file  "s + title_picture,
                                     exit_no_title);
    }
    start_records_program();
    return fail_in_previous_mode("ERROR: could not start "s + records_program + '.', exit_not_started);
}

}  // namespace

int launcher_entry() {
    const bool vga = library::QueryVideoConfiguration().adapter == pc::Adapter::Vga;
    return vga ? launch_with_picture() : launch_with_text_title();
}

platform::Program launcher_program() {
    // The exit code of either way reaches dos::Halt through here.
    return {"tomewrt", [] { dos::Halt(launcher_entry()); }};
}

}  // namespace launcher
