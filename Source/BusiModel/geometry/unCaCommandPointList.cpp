#include "BusiModel/geometry/unCaCommandPointList.h"
#include "BusiModel/foundation/unNumberRange.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <cmath>

int TCaCommandPointList::Add(const TCommandPoint* APoint)
{
    FItems.push_back(std::make_unique<TCommandPoint>(APoint ? *APoint : TCommandPoint{}));
    return Count() - 1;
}

int TCaCommandPointList::AddCommandPoint(int X, int Y, TGPointF ABmpPoint)
{
    // Kept as the file keeps it (15 digits), so that an edit done now and the same edit done
    // again from the file give the same drawing: a snapped point has more digits than that.
    const auto asStored = [](double AValue) {
        const double stored = XMLStrToFloatStrict(FloatToXMLStr(AValue));
        return std::isfinite(stored) ? stored : AValue;
    };
    const TCommandPoint point{double(X), double(Y), asStored(ABmpPoint.x), asStored(ABmpPoint.y)};
    return Add(&point);
}

void TCaCommandPointList::Delete(int index)
{
    if (index >= 0 && index < Count())
        FItems.erase(FItems.begin() + index);
}

PCommandPoint TCaCommandPointList::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FItems[size_t(index)].get();
}

int TCaCommandPointList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("OperPointList"));
    QString text = QLatin1Char('<') % name % QLatin1Char('>');
    for (const auto& p : FItems)
        text += QLatin1String("<OperPoint MX=\"") % FloatToXMLStr(p->MouseX) % QLatin1String("\" MY=\"") %
                FloatToXMLStr(p->MouseY) % QLatin1String("\" BX=\"") % FloatToXMLStr(p->BitmapX) %
                QLatin1String("\" BY=\"") % FloatToXMLStr(p->BitmapY) % QLatin1String("\"/>");
    text += QLatin1String("</") % name % QLatin1Char('>');
    WriteText(Stream, text);
    return 0;
}

int TCaCommandPointList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    if (!SameText(Name, QStringLiteral("OperPoint")))
        return 0;
    TCommandPoint point;
    // Any finite number is a point an edit may have been given; NaN and infinities are not.
    constexpr double anyFinite = 1e300;
    const auto coordinate = [&](const char* AName) {
        const QString text = Attrs.GetValueFromName(AName);
        return CheckedXMLNumber(XMLStrToFloatStrict(text), -anyFinite, anyFinite, AName, text);
    };
    point.MouseX = coordinate("MX");
    point.MouseY = coordinate("MY");
    point.BitmapX = coordinate("BX");
    point.BitmapY = coordinate("BY");
    Add(&point);
    return 0;
}

int TCaCommandPointList::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("OperPointList")))
        PopAction = 1;
    return 0;
}
