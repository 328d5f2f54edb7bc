// The cut buffer: filling it from the marked block, pasting it, and looking at it.
#pragma once

#include "lintel/editor/text_store.h"

namespace lintel {

void CutOrCopyBlock(bool cut);
// Drops the block, or when there is none, empties the buffer.
void ResetBlockOrBuffer();
void PasteCutBuffer();
void ViewCutBuffer();

// Puts all of `pieces` in at the cursor, or none. No line break follows the last.
void PasteLines(const Lines& pieces);

}  // namespace lintel
