// Native controls placed over one page must not stay on the next: before a
// page or dialog shows, its form hides every edit, list and colour control.
#pragma once

class QWidget;

// Hides the edits (centred ones too), list and tree views, colour panels and
// colour track bars inside the form's window; the form itself, other windows
// and the inner parts of composite controls stay as they are.
void HideEditControls(QWidget* form);
