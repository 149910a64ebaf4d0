// Ends the process right after a window's first frame reached the screen:
// the start-up benchmark times a whole process up to that point and nothing
// after it, for the program and a bare window alike.
#pragma once

class QWidget;

// Watches paints of `window` and its children. Once the first one has been
// painted (and the backing store flushed, which happens before queued calls
// run), prints "first-frame WIDTHxHEIGHT" on stdout and exits with code 0
// without tearing anything down.
void ExitAfterFirstFrame(QWidget* window);
