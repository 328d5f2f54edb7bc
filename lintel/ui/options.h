// The options that the ui itself obeys, and their toggles. The settings module loads and saves them.
#pragma once

namespace lintel {

constexpr int MAX_SAVER_MINUTES = 999;

inline bool SoundOff = false;
inline bool QuickPaging = false;
inline bool Clock12Hour = false;
inline int SaverMinutes = 0;  // 0 is no screen saver

// As the user chose it, and as it holds for this run: some switches force it on.
inline bool ReturnToStartOption = false;
inline bool ReturnToStartDir = false;
inline bool StartedFromMenu = false;

// Set while ToggleSound shows its box, so that F2 closes the box instead of starting another.
inline bool SoundToggleBusy = false;

void ToggleSound();
void ToggleQuickPaging();
void ToggleChangeDir();

}  // namespace lintel
