// The box that shows the DOS date and time running, and changes them field by field.
#pragma once

namespace lintel {

void SetDateTimeDialog();
int DaysInMonth(int month, int year);

}  // namespace lintel
