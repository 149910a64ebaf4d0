// The one palette and the few measures every painter of the skin set shares:
// a dark graphite face, steel-grey edges and one red accent. The program
// draws its captions grey, silver on hover and white or red when pressed, so
// every surface a caption sits on stays dark enough for all three.
#pragma once

#include <QColor>

namespace theme {

// Surfaces, darkest first.
inline const QColor kVoid(7, 8, 10);            // outside lines, deepest recesses
inline const QColor kBase(14, 15, 19);          // window face
inline const QColor kBaseAlt(17, 18, 23);       // the second thread of the carbon weave
inline const QColor kPage(18, 19, 24);          // device pages and dialog bodies
inline const QColor kPanel(24, 26, 32);         // raised section panels
inline const QColor kPanelTop(29, 31, 38);      // top of a panel's gradient
inline const QColor kField(10, 11, 14);         // edit fields and lists (flat: native controls sit on it)
// Dark enough that the grey captions at rest read at better than 4:1.
inline const QColor kPlate(26, 28, 34);         // buttons at rest
inline const QColor kPlateTop(32, 34, 41);
inline const QColor kPlateHover(52, 55, 66);
inline const QColor kPlatePressed(20, 21, 26);
inline const QColor kPlateDisabled(22, 23, 28);

// Lines.
inline const QColor kEdge(46, 49, 58);          // panel and plate borders
inline const QColor kEdgeLight(70, 74, 86);     // upper bevel
inline const QColor kEdgeHover(120, 126, 140);
inline const QColor kEdgeDisabled(34, 36, 42);

// Glyphs and icons; the same greys as the captions.
inline const QColor kIcon(128, 128, 128);
inline const QColor kIconHover(192, 192, 192);
inline const QColor kIconPressed(255, 255, 255);
inline const QColor kIconDisabled(62, 64, 72);

// The accent.
inline const QColor kAccent(226, 30, 44);
inline const QColor kAccentHot(255, 64, 72);
inline const QColor kAccentDim(110, 16, 24);
inline const QColor kAccentDeep(58, 10, 15);
inline const QColor kWarn(255, 196, 0);

// Key colour of the slider thumbs: the probe pixel of each thumb has it, so
// everything of this exact colour is left out when a thumb is drawn.
inline const QColor kThumbKey(255, 0, 255);

// Measures.
constexpr int kChamferBig = 16;   // the cut corners of windows (top-left, bottom-right)
constexpr int kChamferSmall = 5;  // the other corners, panels and plates
constexpr int kSpinColumn = 16;   // arrows column of a spin number (fixed by the toolkit)
// Slider thumbs: a horizontal slider's thumb is drawn from the track's top, so
// a slider element is at least this high and its groove runs through the
// thumb's middle.
constexpr int kThumbLong = 20;
constexpr int kThumbShort = 14;

} // namespace theme
