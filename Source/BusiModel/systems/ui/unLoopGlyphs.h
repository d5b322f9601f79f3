#pragma once
// The glyphs of the system-number panel, 16 by 16 pixels, by their index in the panel's image
// list: expanded, collapsed, visible, hidden, sub-numbers partly shown, sub-numbers all hidden,
// main material bound, no main material.
#include <QPixmap>

enum TLoopGlyph : quint8 {
    lgExpanded = 4, lgCollapsed = 5, lgVisible = 6, lgHidden = 7, lgSubVisible = 13, lgSubHidden = 14,
    lgMaterial = 18, lgNoMaterial = 19
};

// Drawn once per process; a null pixmap for an index without a glyph.
const QPixmap& LoopGlyph(int AIndex);
