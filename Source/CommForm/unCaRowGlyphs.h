#pragma once
// Row glyphs that several panels draw into their 16 by 16 images: the expand box of a tree
// row, the eye of a visibility switch and the digitizer types.
class QColor;
class QPainter;

// A box with a minus when open, a plus when closed.
void DrawExpandBoxGlyph(QPainter& p, bool AOpen);
// An open eye, or a shut one struck through; AColor draws the lid (and the pupil).
void DrawEyeGlyph(QPainter& p, const QColor& AColor, bool AOpen);
// What a digitizer type draws, in black: AType is its ordinal (1 point, 2 lines, 3 segment,
// 4 area, 5 note); any other draws nothing.
void DrawDigitizerTypeGlyph(QPainter& p, int AType);
