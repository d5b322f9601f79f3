/*
 * Finds which runs have a vertex at the picked point and turns them into rows for a dialog.
 * DataViewBind asks the mediator for the component of a shape and its height at the vertex; the
 * ticks later set on the rows drive KeepOneSelected and GetOneSelectedShapeObject. Pick position,
 * mediator and data object must be set before binding.
 */
#include "Drawing/controller/unCaConnectionCompView.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "Drawing/controller/unCaImageMediator.h"

void TCaConnectionCompView::ClearRows()
{
    // FObjectViewList holds bare pointers to rows that FRows owns, so it is emptied first.
    FObjectViewList.clear();
    FRows.clear();
}

int TCaConnectionCompView::DataViewBind()
{
    ClearRows();
    auto* list = dynamic_cast<TCaConnectionShapeList*>(FDataObject);
    if (!list || !CaImageMediator)
        return -1;
    try {
        for (TCaBaseShape* shape : list->Shapes) {
            TCaComponent* comp = shape ? CaImageMediator->GetCaComponent(shape) : nullptr;
            TCaPointList* points = comp ? shape->GetPointList() : nullptr;
            const int count = points ? points->Count() : 0;
            for (int i = 0; i < count; ++i) {
                TCaPoint* p = points->GetPoint(i);
                // The comparison is exact: a pick at 10.0 does not match a vertex at 10.0001, so
                // the pick must be a vertex's own coordinates.
                if (p->GetX() != FX || p->GetY() != FY)
                    continue;
                double height = 0;
                if (!CaImageMediator->GetPointHeight(comp, i, count, height))
                    continue;
                const QString name = comp->GetName();
                const QString text = FloatToStr(height);
                // Two runs named "A" at height 2.8 give one row, which carries the shape met
                // first.
                const bool known = std::any_of(FRows.begin(), FRows.end(), [&](const auto& row) {
                    return row->GetName() == name && row->GetConnectionHeight() == text;
                });
                if (known)
                    continue;
                auto row = std::make_unique<TCaConnetionCompViewItem>();
                row->SetName(name);
                row->SetConnectionHeight(text);
                row->SetShapeObject(shape);
                FObjectViewList.append(row.get());
                FRows.push_back(std::move(row));
            }
        }
    } catch (...) {
        // A failure part way leaves no rows rather than some.
        ClearRows();
    }
    return -1;
}

TCaBaseShape* TCaConnectionCompView::GetOneSelectedShapeObject() const
{
    for (const auto& row : FRows)
        if (row->GetSelected())
            return row->GetShapeObject();
    return nullptr;
}

void TCaConnectionCompView::KeepOneSelected(int ARow)
{
    // Unticking ARow leaves the other rows as they are.
    if (ARow < 0 || ARow >= int(FRows.size()) || !FRows[size_t(ARow)]->GetSelected())
        return;
    for (int i = 0; i < int(FRows.size()); ++i)
        if (i != ARow)
            FRows[size_t(i)]->SetSelected(false);
}
