#pragma once
#include <QString>

// Whether the text matches the pattern, in which "*" stands for any run of characters (also
// an empty one) and every other character must match exactly (case matters). Blanks around
// either are ignored; an empty pattern or text never matches. A pattern without "*" matches
// only the equal text.
bool MatchStarPattern(const QString& pattern, const QString& text);
