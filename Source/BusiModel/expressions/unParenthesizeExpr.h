#pragma once
#include <QString>

// The expression ready to be multiplied: a number text (digits and "." up to the last
// character, or up to a "#") stays as it is, any other text is wrapped in "(" and ")"; an
// empty text stays empty.
QString ParenthesizeExpr(const QString& AExpr);
