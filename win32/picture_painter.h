#pragma once
// A picture's primitives painted with GDI, for every window that shows one:
// the preview's profile, the "Nervures…" dialog's ribs and plan. Drawn off
// screen first, so that following the typing does not flicker.

#include <windows.h>

#include "profile_picture.h"

namespace normaprofil::win32 {

// Paints `picture` over the whole of `area` of `target`, its caption in
// `font`.
void paintPicture(HDC target, const RECT& area, const drawing::ProfilePicture& picture, HFONT font);

}  // namespace normaprofil::win32
