/*
 * Carries the look and the texts of a text box between four places: the drawing settings that fill
 * a new object, another object in Assign, the XML element and the undo snapshot. The plain texts
 * are not written; reading rebuilds them from the comma forms through CommaTextToLines. The
 * snapshot class works only through the getters and setters of the data. A new field has to be
 * added by hand to each of these paths that is to carry it.
 */
#include "BusiModel/shapes/unCaNoteShapeData.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <limits>

QString CommaTextToLines(const QString& ACommaText)
{
    QString text;
    // Two lines a and b give a CR LF b CR LF, so the last line is ended as well; no lines give an
    // empty text.
    for (const QString& line : FromCommaText(ACommaText))
        text += line % QLatin1String("\r\n");
    return text;
}

// --- TCaNoteShapeData ----------------------------------------------------------------------

TCaNoteShapeData::TCaNoteShapeData() { InitFromSetting(); }

void TCaNoteShapeData::InitFromSetting()
{
    // The constructor calls this, and a virtual call made there stops at this class, so an
    // override in a derived class does not run during construction.
    const TNoteSetting* setting = TCaDrawSetting::GetInstance().GetNoteSetting();
    FBorderColor = Color32(setting->GetBorderColor());
    FTransparency = setting->GetTransparency();
    FFontName = setting->GetFontName();
    FFontColor = setting->GetFontColor();
    FAlignment = setting->GetAlignment();
    FText = setting->GetText();
}

void TCaNoteShapeData::Assign(const TObject* Src)
{
    // The base part is copied before the type check below, which guards only the fields of this
    // class.
    TCaExtendShapeData::Assign(Src);
    auto* src = dynamic_cast<const TCaNoteShapeData*>(Src);
    if (!src || src == this)
        return;
    FAutoSize = src->FAutoSize;
    FBorderColor = src->FBorderColor;
    FAutoCenter = src->FAutoCenter;
    FFontName = src->FFontName;
    FAlignment = src->FAlignment;
    FTextHeight = src->FTextHeight;
    FText = src->FText;
    FCommaText = src->FCommaText;
    FReadOnlyText = src->FReadOnlyText;
    FReadOnlyCommaText = src->FReadOnlyCommaText;
    FFontColor = src->FFontColor;
    FSortOrder = src->FSortOrder;
    FTransparency = src->FTransparency;
    FLocation = src->FLocation;
}

int TCaNoteShapeData::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("ExShapeData"));
    auto attr = [](const char* AName, const QString& AValue) {
        // The explicit QString joins the parts at once. Returning the bare % expression would hand
        // out a string builder that refers to temporaries, such as the result of XMLEncodeStr,
        // which are gone when the lambda returns.
        return QString(QLatin1Char(' ') % QLatin1String(AName) % QLatin1String("=\"") % XMLEncodeStr(AValue) %
                       QLatin1Char('"'));
    };
    const QString text = QLatin1Char('<') % name % attr("AS", BoolToXMLStr(FAutoSize)) %
                         attr("BC", QString::number(FBorderColor)) % attr("AC", BoolToXMLStr(FAutoCenter)) %
                         attr("FN", FFontName) % attr("AM", IntToXMLStr(FAlignment)) %
                         attr("TH", IntToXMLStr(FTextHeight)) % attr("COMMATX", FCommaText) %
                         attr("ROCOMMATX", FReadOnlyCommaText) % attr("FC", IntToXMLStr(FFontColor)) %
                         attr("SO", IntToXMLStr(FSortOrder)) % attr("TP", IntToXMLStr(FTransparency)) %
                         attr("LCL", FloatToXMLStr(FLocation.Left)) % attr("LCT", FloatToXMLStr(FLocation.Top)) %
                         attr("LCR", FloatToXMLStr(FLocation.Right)) %
                         attr("LCB", FloatToXMLStr(FLocation.Bottom)) % attr("ExtendType", ClassName()) %
                         QLatin1String("></") % name % QLatin1Char('>');
    WriteText(Stream, text);
    return 0;
}

int TCaNoteShapeData::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    if (Name == SelfAttrMarker)
        ReadNoteAttributes(Attrs);
    return 0;
}

bool TCaNoteShapeData::ReadNoteAttributes(const TCaSAXAttributes& Attrs)
{
    QString text;
    auto readBool = [&](const char* AName, bool& AValue) {
        if (!Attrs.TryGetValueFromName(AName, text))
            return false;
        AValue = XMLStrToBool(text);
        return true;
    };
    // The range is checked on the 64-bit value before the caller narrows it. AValue may already
    // hold a refused number, so the fields are set only after a true result.
    auto readInt = [&](const char* AName, qint64 AMin, qint64 AMax, qint64& AValue) {
        return Attrs.TryGetValueFromName(AName, text) && TryStrToInt64(text, AValue) && AValue >= AMin &&
               AValue <= AMax;
    };
    auto readFloat = [&](const char* AName, float& AValue) {
        double v = 0;
        if (!Attrs.TryGetValueFromName(AName, text) || !TryXMLStrToFloat(text, v))
            return false;
        AValue = float(v);
        return true;
    };
    // The comma form and its lines; an absent or empty form leaves the lines as they are.
    auto readComma = [&](const char* AName, QString& AComma, QString& ALines) {
        if (Attrs.TryGetValueFromName(AName, text) && !text.isEmpty()) {
            AComma = text;
            ALines = CommaTextToLines(text);
        } else {
            // For COMMATX on a new object, the text kept is the one InitFromSetting took from the
            // settings.
            AComma.clear();
        }
    };
    constexpr qint64 int32Min = std::numeric_limits<qint32>::min(), int32Max = std::numeric_limits<qint32>::max();

    qint64 n = 0;
    if (!readBool("AS", FAutoSize))
        return false;
    if (!readInt("BC", std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), n))
        return false;
    // Keeps the low 32 bits, so the signed and the unsigned spelling of a colour agree: 4278190080
    // and -16777216 both give 0xFF000000. WriteToStream writes the unsigned one.
    FBorderColor = TColor32(quint64(n) & 0xFFFFFFFFu);
    if (!readBool("AC", FAutoCenter) || !Attrs.TryGetValueFromName("FN", FFontName))
        return false;
    if (!readInt("AM", taLeftJustify, taCenter, n))
        return false;
    FAlignment = TAlignment(n);
    if (!readInt("TH", int32Min, int32Max, n))
        return false;
    FTextHeight = qint32(n);
    // Neither form is required, so these two cannot stop the reading; an attribute refused above,
    // such as TH, leaves both unread.
    readComma("ROCOMMATX", FReadOnlyCommaText, FReadOnlyText);
    readComma("COMMATX", FCommaText, FText);
    if (!readInt("FC", int32Min, int32Max, n))
        return false;
    FFontColor = TColor(n);
    if (!readInt("SO", int32Min, int32Max, n))
        return false;
    FSortOrder = qint32(n);
    // The bounds are those of quint8; without them 300 would be stored as 44.
    if (!readInt("TP", 0, 255, n))
        return false;
    FTransparency = quint8(n);
    // The chain stops at the first failure: with LCR missing, Left and Top are new while Right and
    // Bottom keep their old values.
    return readFloat("LCL", FLocation.Left) && readFloat("LCT", FLocation.Top) &&
           readFloat("LCR", FLocation.Right) && readFloat("LCB", FLocation.Bottom);
}

TCaExtendShapeDataMemenToClass TCaNoteShapeData::GetExtendShapeDataType() const
{
    return TCaNoteShapeDataMemenTo::StaticClass();
}

// --- TCaNoteShapeDataMemenTo ---------------------------------------------------------------

void TCaNoteShapeDataMemenTo::MemenTo(TObject* ADataItem)
{
    TCaExtendShapeDataMemenTo::MemenTo(ADataItem);
    auto* data = dynamic_cast<TCaNoteShapeData*>(ADataItem);
    if (!data)
        return;
    FAutoSize = data->GetAutoSize();
    FBorderColor = data->GetBorderColor();
    FAutoCenter = data->GetAutoCenter();
    FFontName = data->GetFontName();
    FAlignment = data->GetAlignment();
    FTextHeight = data->GetTextHeight();
    FText = data->GetText();
    FFontColor = data->GetFontColor();
    FSortOrder = data->GetSortOrder();
    FTransparency = data->GetTransparency();
}

void TCaNoteShapeDataMemenTo::RestoreTo(TObject* ADataItem)
{
    TCaExtendShapeDataMemenTo::RestoreTo(ADataItem);
    auto* data = dynamic_cast<TCaNoteShapeData*>(ADataItem);
    if (!data)
        return;
    // Needs a snapshot that MemenTo has filled from note data; a fresh one would write its own
    // defaults here, such as an empty font name and a text height of 10.
    data->SetAutoSize(FAutoSize);
    data->SetBorderColor(FBorderColor);
    data->SetAutoCenter(FAutoCenter);
    data->SetFontName(FFontName);
    data->SetAlignment(FAlignment);
    data->SetTextHeight(FTextHeight);
    data->SetText(FText);
    data->SetFontColor(FFontColor);
    data->SetSortOrder(FSortOrder);
    data->SetTransparency(FTransparency);
}
