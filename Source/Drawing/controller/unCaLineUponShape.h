#pragma once
// The components wired along a line: the line's own component, then those of the other drawn
// lines of the current page that lie on it (collinear and overlapping, collinear and sharing
// an end, or the same segment). Trays and trunking carry wires and are left out.
#include <QList>

class TCaBaseShape;
class TCaImageMediator;
class TObject;

// Non-owning; empty when the search fails.
QList<TObject*> GetAllLineUponShape(const TCaImageMediator& AMediator, TCaBaseShape* AShape);
