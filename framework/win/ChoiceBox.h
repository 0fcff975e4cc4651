// A message box that offers two named answers and Cancel, for a question that "Yes" and "No"
// would leave unclear ("Replace" / "Keep Both" / "Cancel").
#pragma once

#include <windows.h>

#include "framework/core/StdStr.h"

namespace tw {

// MessageBoxA with MB_YESNOCANCEL whose Yes and No buttons read first and second (texts as
// given, access keys included), all three buttons wide enough for their texts. Returns
// IDYES, IDNO or IDCANCEL.
int ShowChoiceBox(HWND owner, const TStdStr& text, const TStdStr& caption, const TStdStr& first,
                  const TStdStr& second, UINT icon = MB_ICONQUESTION);

}  // namespace tw
