// The commands that turn the whole of a text from another system into plain PC text.
#pragma once

namespace lintel {

enum class ForeignCodePage { Macintosh, Windows };

// Each asks first, and can be stopped part of the way with Esc.
void ConvertCodePage(ForeignCodePage source);
// Keeps the texts of ALT attributes.
void StripHtmlTags();
void StripMenuMarkup();

}  // namespace lintel
