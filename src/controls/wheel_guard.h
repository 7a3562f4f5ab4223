#pragma once
// Lists and spin boxes inside a scrolling panel take the mouse wheel only
// while they have the input focus: a user who turns the wheel to scroll the
// panel would otherwise change the value under the mouse (a colour, a
// unit) without noticing. Without the focus the turn scrolls the panel.

// Installs the guard for the whole application, once; later calls do
// nothing. Call from every window part that has scrolling panels.
void InstallScrollWheelGuard();
