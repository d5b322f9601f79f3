/*
 * Gives a note the behaviour of a label tied to a shape by overriding the note's virtual methods.
 * The note's DrawToBuffer drives most of them: it asks GetVisible, then GetDrawText, and hands the
 * laid-out box to AutoCenterRect when AutoCenter is on. The owner shape is looked up anew by each
 * override that needs it; a label without one has no text and is not drawn.
 */
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include <cmath>

TCaLabel::TCaLabel() { TCaLabel::InitFromSetting(); }

void TCaLabel::InitFromSetting()
{
    // Without a label section the note look applied by the base constructor stays.
    if (const TLabelSetting* setting = TCaDrawSetting::GetInstance().GetLabelSetting())
        InitFromNoteSetting(*setting, true);
}

void TCaLabel::BeforeDele(TObject* Sender)
{
    TCaNote::BeforeDele(Sender);
    if (auto* shape = dynamic_cast<TCaDigitizerShape*>(GetOwnerShape()))
        shape->SetLabelIdPath(QString());
}

TObject* TCaLabel::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject*)
{
    return PlaceCopy(DstProject, ADstOwner, std::make_unique<TCaLabel>());
}

bool TCaLabel::GetVisible() const
{
    const TCaBaseShape* shape = GetOwnerShape();
    return shape && shape->GetVisible() && TCaNote::GetVisible();
}

QString TCaLabel::GetDrawText() const
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(GetOwnerShape());
    ICaComponent* comp = shape ? shape->GetOwnerComponentIntf() : nullptr;
    return comp ? comp->GetLabelText() : QString();
}

void TCaLabel::AutoCenterRect(TFloatRect& ARect, int AWidth, int AHeight, double AMagnification)
{
    TCaBaseShape* shape = GetOwnerShape();
    if (!shape)
        return;
    const TFloatRect r = shape->GetShapeRegion();
    double dx = r.Left + (double(r.Right) - r.Left - AWidth) / 2;
    double dy = r.Top + (double(r.Bottom) - r.Top - AHeight) / 2;
    // Beside the symbol of a point component rather than over it.
    if (auto* drawing = dynamic_cast<TCaDigitizerShape*>(shape))
        if (auto* symbol = dynamic_cast<ICaPointSymbolGraphic*>(drawing->ShapeGraphic())) {
            // A side length of 7.8 floors to 7, so the box moves 3.5 to the right and 3.5 towards
            // smaller Y.
            const double s = std::floor(symbol->GetSideLength(AMagnification)) / 2;
            dx += s;
            dy -= s;
        }
    ARect.Left = float(ARect.Left + dx);
    ARect.Right = float(ARect.Right + dx);
    ARect.Top = float(ARect.Top + dy);
    ARect.Bottom = float(ARect.Bottom + dy);
}

bool TCaLabel::GetEnlargeNormal() const { return TCaDrawSetting::GetInstance().GetLabelEnlargeNormal(); }

TObject* TCaLabel::GetBaseShape() const
{
    const ICaBluePrint* page = GetBluePrint();
    return page ? page->GetBaseShapeByLabelIdPath(GetIDPath()) : nullptr;
}

bool TCaLabel::ShowsHandles() const
{
    // Classes derived from the label always show their handles; a plain label hides them while its
    // base shape is selected.
    if (!ClassNameIs(QStringLiteral("TCaLabel")))
        return true;
    auto* shape = dynamic_cast<TCaBaseItem*>(GetBaseShape());
    return !(shape && shape->GetSelected());
}
