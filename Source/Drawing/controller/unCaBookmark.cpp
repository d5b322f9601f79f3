/*
 * Saves and loads a bookmark as an XML element with two owned children, the storage data and the
 * snapshot rectangle. File operations go through FStorageOper, which works on the bookmark set as
 * its owner, while the GUID in FStorageData names the file. Writing emits the attributes and then
 * the children; reading parses attributes into locals, assigns them together and passes child
 * elements to the objects already owned.
 */
#include "Drawing/controller/unCaBookmark.h"
#include "BusiModel/foundation/unNumberRange.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include <QFileInfo>
#include <QStringBuilder>

namespace {
// QString::number ignores the locale, so 1234567 is written without group separators and reads
// back the same everywhere.
QString IntText(qint32 Value) { return QString::number(Value); }
} // namespace

int TCaSnapshot::WriteToStream(QIODevice* Stream)
{
    // The element has no children, so its start and end tags are written in one piece.
    WriteText(Stream, QString(QLatin1Char('<') % ElementNameOr(GetElementName()) %
                              XMLAttrText("Visible", BoolToXMLStr(Visible)) % XMLAttrText("Top", IntText(Top)) %
                              XMLAttrText("Bottom", IntText(Bottom)) % XMLAttrText("Left", IntText(Left)) %
                              XMLAttrText("Right", IntText(Right)) % QLatin1String("></") %
                              ElementNameOr(GetElementName()) % QLatin1Char('>')));
    return 0;
}

void TCaSnapshot::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    const bool visible = XMLStrToBool(Attrs.GetValueFromName("Visible"));
    const qint32 top = StrToInt(Attrs.GetValueFromName("Top"));
    const qint32 bottom = StrToInt(Attrs.GetValueFromName("Bottom"));
    const qint32 left = StrToInt(Attrs.GetValueFromName("Left"));
    const qint32 right = StrToInt(Attrs.GetValueFromName("Right"));
    // Assigned only after all five values have parsed, so a bad attribute leaves the previous
    // rectangle whole instead of mixing old and new edges.
    Visible = visible;
    Top = top;
    Bottom = bottom;
    Left = left;
    Right = right;
}

TCaBookmark::TCaBookmark()
    : FStorageOper(std::make_unique<TCaStorageOper>()), FStorageData(std::make_unique<TCaStorageData>()),
      FSnapshot(std::make_unique<TCaSnapshot>())
{
    FStorageOper->SetOwenr(this);
    // The file name comes from the GUID, so it has to exist before the first save. The modified
    // flag starts out true because a new bookmark has no stored file yet.
    FStorageData->SetGUID(NewGUIDString());
    FStorageData->SetIsModified(true);
}

TCaBookmark::~TCaBookmark() = default;

int TCaBookmark::SaveToFilePath(const QString& AFilePath)
{
    // The save's failure is the project's psError; the bookmark answers 0 as its callers expect.
    (void)FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
    return 0;
}

// Takes the complete file name, unlike the save, backup and restore methods, which build theirs
// from a path and the GUID. The result of the load is passed on to the caller.
int TCaBookmark::LoadFromFile(const QString& AFileName) { return FStorageOper->LoadFromFile(AFileName); }

void TCaBookmark::BackUpFile(const QString& AFilePath)
{
    // Builds the same path as SaveToFilePath and RestoreFile, so all three act on one file as long
    // as the GUID and AFilePath stay the same.
    FStorageOper->BackupFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

void TCaBookmark::RestoreFile(const QString& AFilePath)
{
    FStorageOper->RestoreFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

int TCaBookmark::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(GetElementName());
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("ID", GetID()) % XMLAttrText("NM", GetName()) %
                              XMLAttrText("Visible", BoolToXMLStr(Visible)) % XMLAttrText("Color", IntText(Color)) %
                              XMLAttrText("Title", Title) % XMLAttrText("SortOrder", IntText(SortOrder)) %
                              XMLAttrText("ImageFile", ImageFile) % XMLAttrText("BluePrintID", IntText(BluePrintID)) %
                              XMLAttrText("Tag", Tag) % XMLAttrText("PageNumber", IntText(PageNumber)) %
                              XMLAttrText("PosX", FloatToXMLStr(PosX)) % XMLAttrText("PosY", FloatToXMLStr(PosY)) %
                              XMLAttrText("OffsetHorz", FloatToXMLStr(OffsetHorz)) %
                              XMLAttrText("OffsetVert", FloatToXMLStr(OffsetVert)) %
                              XMLAttrText("Zoom", FloatToXMLStr(Zoom)) % XMLAttrText("HasSnap", BoolToXMLStr(HasSnap)) %
                              XMLAttrText("IsGoogleDrawCAD", BoolToXMLStr(IsGoogleDrawCAD)) % QLatin1Char('>')));
    // The guard writes the end tag when the method is left, which puts it after both children and
    // also covers an exception thrown by one of them. IsBufferChangeCAD is not part of the written
    // element.
    auto close = qScopeGuard([&] { WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>'))); });
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    WriteChild(Stream, FSnapshot.get(), QStringLiteral("Snapshot"));
    return 0;
}

void TCaBookmark::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // Every required attribute is read before anything changes.
    (void)StrToInt(Attrs.GetValueFromName("ID"));
    const QString name = Attrs.GetValueFromName("NM");
    const bool visible = XMLStrToBool(Attrs.GetValueFromName("Visible"));
    const qint32 color = StrToInt(Attrs.GetValueFromName("Color"));
    const qint32 sortOrder = StrToInt(Attrs.GetValueFromName("SortOrder"));
    const QString imageFile = Attrs.GetValueFromName("ImageFile");
    const qint32 bluePrintID = StrToInt(Attrs.GetValueFromName("BluePrintID"));
    const qint32 pageNumber = StrToInt(Attrs.GetValueFromName("PageNumber"));
    // Limits a coordinate to plus or minus MaxStoredCoordinate; the attribute name and raw text go
    // along to identify the value being checked.
    const auto coordinate = [&](const char* AName) {
        const QString text = Attrs.GetValueFromName(AName);
        return CheckedXMLNumber(XMLStrToFloatStrict(text), -MaxStoredCoordinate, MaxStoredCoordinate, AName, text);
    };
    const double posX = coordinate("PosX");
    const double posY = coordinate("PosY");
    const double offsetHorz = coordinate("OffsetHorz");
    const double offsetVert = coordinate("OffsetVert");
    const QString zoomText = Attrs.GetValueFromName("Zoom");
    // Unlike the coordinates, zoom has a lower bound of 0, so a negative value is out of range.
    const double zoom = CheckedXMLNumber(XMLStrToFloatStrict(zoomText), 0, MaxStoredZoom, "Zoom", zoomText);
    const bool hasSnap = XMLStrToBool(Attrs.GetValueFromName("HasSnap"));
    QString googleDraw;
    // The fallback is the setting at load time. The next save writes it out, after which the file
    // no longer follows the setting.
    const bool googleDrawCAD = Attrs.TryGetValueFromName("IsGoogleDrawCAD", googleDraw)
                                   ? XMLStrToBool(googleDraw)
                                   : TCaDrawSetting::GetInstance().GetIsGoogleDrawCAD();
    // First change to the object. The ID was parsed at the top for this reason: a malformed one
    // fails there, before any field is touched.
    ReadStoredID(Attrs);
    IsGoogleDrawCAD = googleDrawCAD;
    SetName(name);
    Visible = visible;
    Color = color;
    // Emptied so that an object loaded a second time does not keep its earlier text.
    Title.clear();
    SortOrder = sortOrder;
    ImageFile = imageFile;
    BluePrintID = bluePrintID;
    Tag.clear();
    PageNumber = pageNumber;
    PosX = posX;
    PosY = posY;
    OffsetHorz = offsetHorz;
    OffsetVert = offsetVert;
    Zoom = zoom;
    HasSnap = hasSnap;
}

// Names are compared without regard to case, and an unknown element is ignored with Child left as
// it was. The children are the existing owned objects, so pointers to them stay valid across a
// load.
void TCaBookmark::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (SameText(Name, GetElementName())) {
        ReadAttributes(Attrs);
    } else if (SameText(Name, QStringLiteral("SData"))) {
        StartOwnedChild(FStorageData.get(), Attrs, Child);
    } else if (SameText(Name, QStringLiteral("Snapshot"))) {
        StartOwnedChild(FSnapshot.get(), Attrs, Child);
    }
}
