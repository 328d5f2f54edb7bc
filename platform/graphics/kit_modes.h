// The graphics kit's video modes: which ones the adapter has, and which suits a picture.
#pragma once

namespace graphics {

// Until it has run, the kit knows nothing of the Super VGA modes.
void KitSvgaInit();
// In KB.
int KitVideoMemory();

// Whether the adapter can show this graphics mode.
bool KitTestMode(int mode);
// The adapter's own best mode: a text mode when it has no graphics.
int KitAutoMode();
// A mode with a palette for a picture of this size, or 0.
int KitBestMode(int width, int height);
// The smallest mode that holds the picture, or else the largest. It has fewer colours than the picture only
// where the adapter has no more; 0 when there is none at all.
int ModeForPicture(int bitsPerPixel, int width, int height);

int KitGetMode();
// Also takes the text modes. A mode that the adapter lacks changes nothing.
void KitSetMode(int mode);
// Of the graphics mode that is set.
int KitMaxX();
int KitMaxY();

void ResetKitModes();

}  // namespace graphics
