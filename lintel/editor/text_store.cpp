#include "lintel/editor/text_store.h"

#include <algorithm>
#include <utility>

#include "lintel/ui/messages.h"
#include "platform/dos/heap.h"

namespace lintel {
namespace {

bool EnoughMemory(std::string_view complaint) {
    if (dos::MaxAvail() >= EDITOR_MEMORY_RESERVE) return true;
    if (!std::exchange(EditorMemoryWarned, true)) ShowMessage(complaint, "", MB_BEEP_OK);
    return false;
}

}  // namespace

int EditorLine::CharsBefore(int column) const { return std::clamp(column - 1 - Indent(), 0, Length(text)); }

bool RoomForText() { return EnoughMemory("Out of memory.  Unable to add to text."); }

bool RoomForLines(int count) {
    if (!EnoughMemory("Insufficient memory to add to file.")) return false;
    if (EditorLineCount() + count <= EditorCapacity) return true;
    CapacityReached = true;
    return false;
}

bool StoreEditorLine(int number, std::string text) {
    if (!RoomForText()) return false;
    EditorModified |= text != GetEditorLine(number).text;
    EditorLines[number - 1] = {std::move(text), GetEditorLine(number).continues};
    return true;
}

void ReplaceEditorLines(int first, int count, Lines lines) {
    const auto start = [first] { return EditorLines.begin() + (first - 1); };
    if (const int added = CountOf(lines) - count; added > 0) {
        EditorLines.insert(start(), added, {});
    } else {
        EditorLines.erase(start(), start() - added);
    }
    std::ranges::move(lines, start());
    if (EditorLines.empty()) EditorLines.emplace_back();
}

void DetachContinuation(int number) {
    const EditorLine& line = GetEditorLine(number);
    if (line.continues || (line.interrupts && line.text.empty()) || number == EditorLineCount()) return;
    EditorLines[number].continues = EditorLines[number].interrupts = false;
}

void FreeEditorText() {
    EditorLines = Lines();
    CutBufferLines = Lines();
    std::string().swap(KnownBytes);
    EditorModified = EditorMemoryWarned = CapacityReached = false;
}

}  // namespace lintel
