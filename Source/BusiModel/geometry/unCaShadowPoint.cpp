/*
 * Places the points of a shadow by copying the template's points and mapping them through two
 * matrices. CreatePointList does the rebuild; the other methods mostly keep its inputs up to date.
 * Turns and mirrors of the shadow itself go into FTransforms, while those of the template go
 * inverted into FRestoreTransforms through PrependRestore. Both matrices and the centre are stored
 * in the file, but the template link is not, so SetTempletePointList has to be called before a
 * rebuild can produce points.
 */
#include "BusiModel/geometry/unCaShadowPoint.h"
#include "BusiModel/geometry/unCaIDPathLink.h"
#include "BusiModel/foundation/unNumberRange.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>

void TCaShadowPointList::Assign(const TObject* Src)
{
    TCaPointList::Assign(Src);
    // A template that is a digitizer list fails this cast, so the Assign inside CreatePointList
    // replaces the points and leaves both matrices as they were.
    if (auto* src = dynamic_cast<const TCaShadowPointList*>(Src); src && src != this) {
        FTransforms.Assign(&src->FTransforms);
        FRestoreTransforms.Assign(&src->FRestoreTransforms);
    }
}

int TCaShadowPointList::WriteToStream(QIODevice* Stream)
{
    // StartElement looks these four attributes up by name, so a name changed here must be changed
    // there too, or the value falls back to its default on loading.
    WritePointListElement(Stream, QString(QLatin1String(" CX=\"") % FloatToXMLStr(FCenterX) % QLatin1String("\" CY=\"") %
                                          FloatToXMLStr(FCenterY) % QLatin1String("\" MX=\"") %
                                          XMLEncodeStr(FTransforms.SaveToStr()) % QLatin1String("\" RX=\"") %
                                          XMLEncodeStr(FRestoreTransforms.SaveToStr()) % QLatin1Char('"')));
    return 0;
}

namespace {
// A matrix text that is no number keeps what was read of it; the file reads on. A NaN or an
// infinity would carry into every point the matrix places: refused.
void LoadMatrix(TCaTransforms& ATransforms, const TCaSAXAttributes& Attrs, const char* AName)
{
    const QString text = Attrs.ValueFromNameDef(AName, QString());
    try {
        ATransforms.LoadFromStr(text);
    } catch (const EConvertError&) {
    }
    // This also runs after a failed parse, so entries read before the bad text are held to the
    // same range.
    for (const double entry : ATransforms.Matrix)
        (void)CheckedXMLNumber(entry, -MaxStoredCoordinate, MaxStoredCoordinate, AName, text);
}

double CenterCoordinate(const TCaSAXAttributes& Attrs, const char* AName)
{
    const QString text = Attrs.ValueFromNameDef(AName, QString());
    return CheckedXMLNumber(XMLStrToFloat(text), -MaxStoredCoordinate, MaxStoredCoordinate, AName, text);
}
} // namespace

int TCaShadowPointList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    // Elements for points fall through here without setting a child, which is how the stored
    // points are passed over.
    if (!SameText(Name, SelfAttrMarker))
        return 0;
    FCenterX = CenterCoordinate(Attrs, "CX");
    FCenterY = CenterCoordinate(Attrs, "CY");
    LoadMatrix(FTransforms, Attrs, "MX");
    LoadMatrix(FRestoreTransforms, Attrs, "RX");
    return 0;
}

std::unique_ptr<TCaPoint> TCaShadowPointList::CreateCaPoint(TCaPointClass)
{
    auto point = std::make_unique<TCaShadowPoint>();
    point->SetOwner(this);
    return point;
}

void TCaShadowPointList::RotateByPoint(double X0, double Y0, double Angle, double DX, double DY)
{
    TCaPointList::RotateByPoint(X0, Y0, Angle, DX, DY);
    FTransforms.Rotate(X0, Y0, Angle);
}

void TCaShadowPointList::RotateSelfVertically()
{
    double cx = 0, cy = 0;
    GetCenter(cx, cy);
    // The qualified call goes past this class's own RotateVertically, which would record the
    // mirror in FTransforms.
    TCaPointList::RotateVertically(cy);
}

void TCaShadowPointList::RotateSelfHorizontally()
{
    double cx = 0, cy = 0;
    GetCenter(cx, cy);
    TCaPointList::RotateHorizontally(cx);
}

void TCaShadowPointList::RotateVertically(double CenterY)
{
    // Points and matrix are mirrored about the same line, so the next rebuild gives the mirrored
    // points again instead of the old ones.
    TCaPointList::RotateVertically(CenterY);
    FTransforms.RotateVer(CenterY);
}

void TCaShadowPointList::RotateHorizontally(double CenterX)
{
    TCaPointList::RotateHorizontally(CenterX);
    FTransforms.RotateHor(CenterX);
}

void TCaShadowPointList::SetTempletePointList(TCaPointList* APointList)
{
    FTemplete.store(APointList);
    // The path is kept only for a list that belongs to a project. Without one it is empty, and
    // GetTempletePointList then uses the bare pointer, so such a list must outlive the link or be
    // unset with null first.
    FTempletePath = APointList && APointList->GetProject() ? APointList->GetIDPath() : QString();
}

TCaPointList* TCaShadowPointList::GetTempletePointList() const
{
    if (FTempletePath.isEmpty())
        return dynamic_cast<TCaPointList*>(FTemplete.load());
    return ResolveIDPathLinkAs<TCaPointList>(this, FTempletePath, FTemplete);
}

TCaDigitizerPointList* TCaShadowPointList::DigitizerTemplate() const
{
    return dynamic_cast<TCaDigitizerPointList*>(GetTempletePointList());
}

void TCaShadowPointList::SetCenterPoint(double ACenterX, double ACenterY)
{
    FCenterX = ACenterX;
    FCenterY = ACenterY;
}

void TCaShadowPointList::MoveCenterPoint(double DX, double DY)
{
    FCenterX += DX;
    FCenterY += DY;
}

void TCaShadowPointList::CreatePointList()
{
    TCaDigitizerPointList* templete = DigitizerTemplate();
    if (!templete)
        return;
    Assign(templete);
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        // Index i has to mean the same point in both lists, so nothing may add, drop or reorder
        // points between Assign and the end of this loop.
        TCaPoint* point = GetPoint(i);
        // The stored points are never read back, so a point keeps the identifier of its
        // template point: a page written again after loading writes the same points.
        if (const TCaPoint* from = templete->GetPoint(i); from && from->GetIDValue() != point->GetIDValue()) {
            // The index entry belongs to the old identifier, so the point is taken out before
            // SetID and entered again afterwards.
            point->RemoveFromIDPathHash();
            point->SetID(from->GetIDValue());
            point->AddToIDPathHash();
        }
        double x = point->GetX(), y = point->GetY();
        // The restore step must come first, as it works in the template's coordinates. Take a
        // template point placed at x = 5 and later moved by 10, with a shadow moved by 100: 15
        // goes back to 5, then on to 105.
        TransformPoint(x, y, FRestoreTransforms.Matrix);
        TransformPoint(x, y, FTransforms.Matrix);
        point->SetX(x);
        point->SetY(y);
    }
}

void TCaShadowPointList::NotifyShadowShapeCenterOffSet(double ACenterOffSetX, double ACenterOffSetY)
{
    // Without a digitizer template the centre is left alone too, so it does not drift away from
    // points that cannot be rebuilt.
    if (!DigitizerTemplate())
        return;
    MoveCenterPoint(ACenterOffSetX, ACenterOffSetY);
    CreatePointList();
}

void TCaShadowPointList::PrependRestore(const TCaMatrix& AStep)
{
    // The newest step has to be undone first, so its inverse goes in front. A point at y = 2 moved
    // by 3 and then mirrored about y = 0 ends at -5; undoing the mirror gives 5 and undoing the
    // move gives 2. The other order would give 8.
    FRestoreTransforms.Matrix = MatrixMultiply(MatrixInverse(AStep), FRestoreTransforms.Matrix);
}

void TCaShadowPointList::NotifyShadowShapeMasterShapeMove(double DX, double DY)
{
    PrependRestore(TranslationMatrix(DX, DY));
}

void TCaShadowPointList::NotifyShadowShapeRotateSelf(double X0, double Y0, double ARotateAngle)
{
    // A turn by zero is the identity, so skipping it spares the matrix a needless inversion and
    // its rounding.
    if (ARotateAngle != 0)
        PrependRestore(RotationMatrix(X0, Y0, ARotateAngle));
}

void TCaShadowPointList::NotifyShadowShapeMasterShapeRotateVer(double CenterY)
{
    PrependRestore(RotateVerMatrix(CenterY));
}

void TCaShadowPointList::NotifyShadowShapeMasterShapeRotateHor(double CenterX)
{
    PrependRestore(RotateHorMatrix(CenterX));
}

void RegisterShadowPointClasses()
{
    TCaPointFactory::GetInstance().RegisterOwnClass(TCaShadowPoint::StaticClass(), TCaShadowPointMemenTo::StaticClass());
}
