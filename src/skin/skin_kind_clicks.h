// What a click does to the value kinds, and whether their owner hears of it.
#pragma once

class TSkinButton;

// True when onClick is to be called (the text was clicked, or an arrow
// changed the value).
bool SpinTakeClick(TSkinButton& b);

// True when the click changed the position. A thumb let go is put back on
// the position's place; *thumbMoved tells the caller to repaint for it.
bool SliderTakeClick(TSkinButton& b, bool button, bool active, bool* thumbMoved);
