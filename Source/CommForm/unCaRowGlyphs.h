#pragma once
// Row glyphs that several panels draw into their 16 by 16 images: the expand box of a tree
// row and the eye of a visibility switch.
class QColor;
class QPainter;

// A box with a minus when open, a plus when closed.
void DrawExpandBoxGlyph(QPainter& p, bool AOpen);
// An open eye, or a shut one struck through; AColor draws the lid (and the pupil).
void DrawEyeGlyph(QPainter& p, const QColor& AColor, bool AOpen);
