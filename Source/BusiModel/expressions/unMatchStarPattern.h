#pragma once
#include <QString>

// Whether the text matches the pattern, in which "*" stands for any run of characters (also
// an empty one) and every other character must match exactly (case matters). Blanks around
// either are ignored; an empty pattern or text never matches. What follows the last "*" (the
// whole pattern when it has none) need only end the text: "阀" matches "蝶阀".
bool MatchStarPattern(const QString& pattern, const QString& text);
