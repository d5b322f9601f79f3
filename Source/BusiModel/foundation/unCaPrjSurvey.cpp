/*
 * Holds the descriptive data of a project, such as its address, remark and date, and stores it as
 * one PRJSURVEY element in a file of its own. Saving and loading go through the storage helper,
 * while WriteToStream and StartElement define the XML, so an attribute changed in one must be
 * changed in the other. The project name, libraries and floor counts are not kept here but asked
 * from the owning project, and come back empty or 0 without one.
 */
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unSysUtils.h"

// Midnight of the current day, so the day count carries no time of day.
static double Today() { return DateTimeToDays(QDateTime(QDate::currentDate(), QTime(0, 0))); }

TCaPrjSurvey::TCaPrjSurvey()
    : FStorageOper(std::make_unique<TCaStorageOper>()), FStorageData(std::make_unique<TCaStorageData>()),
      FBzDate(Today()), FPrjType(PrjTypeFrom270)
{
    // Later calls pass the helper only a file name, so this is where it learns which object it
    // serves.
    FStorageOper->SetOwenr(this);
}

TCaPrjSurvey::~TCaPrjSurvey() = default;

void TCaPrjSurvey::SetOwner(TObject* AOwner)
{
    // The cached interface belongs to the former owner; clearing it makes GetPrjIntf look it up
    // again.
    FPrjIntf = nullptr;
    TCaPersistentBaseItem::SetOwner(AOwner);
}

ICaProject* TCaPrjSurvey::GetPrjIntf() const
{
    // Only a found project is cached: with no owner, or one that is not a project, each call
    // repeats the lookup.
    if (!FPrjIntf)
        FPrjIntf = Supports<ICaProject>(FOwner);
    return FPrjIntf;
}

QString TCaPrjSurvey::GetPrjName() const
{
    ICaProject* prj = GetPrjIntf();
    return prj ? prj->GetPrjName() : QString();
}

void TCaPrjSurvey::SetPrjName(const QString& Value)
{
    if (ICaProject* prj = GetPrjIntf())
        prj->SetPrjName(Value);
}

QString TCaPrjSurvey::GetListLib() const
{
    ICaProject* prj = GetPrjIntf();
    return prj ? prj->GetListLib() : QString();
}

QString TCaPrjSurvey::GetResvLenLib() const
{
    ICaProject* prj = GetPrjIntf();
    return prj ? prj->GetResvLenLib() : QString();
}

static ICaFloorCounts* FloorCounts(ICaProject* prj) { return prj ? Supports<ICaFloorCounts>(prj->GetCompTypeList()) : nullptr; }

qint32 TCaPrjSurvey::GetFloors() const
{
    ICaFloorCounts* counts = FloorCounts(GetPrjIntf());
    return counts ? counts->FetchFloors() : 0;
}

qint32 TCaPrjSurvey::GetBasementFloors() const
{
    ICaFloorCounts* counts = FloorCounts(GetPrjIntf());
    return counts ? counts->FetchBaseMentFloors() : 0;
}

void TCaPrjSurvey::Assign(const TObject* Src)
{
    // The base part is copied even when Src is not a survey; the fields below then keep their
    // values. The project type and the storage data are not among the fields copied here, and
    // Equals does not compare them.
    TCaPersistentBaseItem::Assign(Src);
    auto* s = Supports<const TCaPrjSurvey>(Src);
    if (!s)
        return;
    FPrjAddress = s->FPrjAddress;
    FBzCorp = s->FBzCorp;
    FBzMan = s->FBzMan;
    FBzNo = s->FBzNo;
    FJsCorp = s->FJsCorp;
    FBzDate = s->FBzDate;
    FSjCorp = s->FSjCorp;
    FSgCorp = s->FSgCorp;
    FRemark = s->FRemark;
}

bool TCaPrjSurvey::Equals(const TObject* Item) const
{
    auto* s = Supports<const TCaPrjSurvey>(Item);
    return s && TCaPersistentBaseItem::Equals(Item) && FPrjAddress == s->FPrjAddress && FBzCorp == s->FBzCorp &&
           FBzMan == s->FBzMan && FBzNo == s->FBzNo && FBzDate == s->FBzDate && FJsCorp == s->FJsCorp &&
           FSjCorp == s->FSjCorp && FSgCorp == s->FSgCorp && FRemark == s->FRemark;
}

int TCaPrjSurvey::SaveToFilePath(const QString& AFilePath)
{
    // AFilePath is the folder. Saving, backup and restore build the file name the same way, so
    // they meet on one file when given the same folder, whereas LoadFromFile takes the complete
    // name.
    return FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

int TCaPrjSurvey::LoadFromFile(const QString& AFileName) { return FStorageOper->LoadFromFile(AFileName); }

void TCaPrjSurvey::BackUpFile(const QString& AFilePath)
{
    FStorageOper->BackupFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

void TCaPrjSurvey::RestoreFile(const QString& AFilePath)
{
    FStorageOper->RestoreFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

int TCaPrjSurvey::WriteToStream(QIODevice* Stream)
{
    // Only the value is escaped, so Name must already be a valid attribute name.
    const auto attr = [](const char* Name, const QString& Value) {
        return QLatin1Char(' ') + QLatin1String(Name) + QLatin1String("=\"") + XMLEncodeStr(Value) + QLatin1Char('"');
    };
    WriteText(Stream, QLatin1String("<PRJSURVEY ") + attr("PADR", FPrjAddress) + attr("BZC", FBzCorp) +
                          attr("BZM", FBzMan) + attr("BZN", FBzNo) + attr("SJC", FSjCorp) + attr("SGC", FSgCorp) +
                          attr("JSC", FJsCorp) + attr("BZD", FloatToStr(FBzDate)) + attr("RMK", FRemark) +
                          attr("PT", FPrjType) + QLatin1Char('>'));
    WriteChild(Stream, FStorageData.get(), QString());
    WriteText(Stream, u"</PRJSURVEY>");
    // Success is answered even after a failed write: WriteText and WriteChild note failures on the
    // stream, and SaveToXMLStream turns them into -1.
    return 0;
}

void TCaPrjSurvey::ReadOwnAttributes(const TCaSAXAttributes& Attrs)
{
    // The six required texts are all taken before anything changes, so that a file lacking
    // one leaves the survey as it was.
    QString bzCorp = Attrs.GetValueFromName("BZC");
    QString bzMan = Attrs.GetValueFromName("BZM");
    QString bzNo = Attrs.GetValueFromName("BZN");
    QString sjCorp = Attrs.GetValueFromName("SJC");
    QString sgCorp = Attrs.GetValueFromName("SGC");
    QString jsCorp = Attrs.GetValueFromName("JSC");
    FBzCorp = std::move(bzCorp);
    FBzMan = std::move(bzMan);
    FBzNo = std::move(bzNo);
    FSjCorp = std::move(sjCorp);
    FSgCorp = std::move(sgCorp);
    FJsCorp = std::move(jsCorp);

    QString text;
    double date = 0;
    // The text must be fetched before it is parsed, which the order of the && ensures. A missing
    // or unreadable date becomes today.
    FBzDate = Attrs.TryGetValueFromName("BZD", text) && TryStrToFloat(text, date) ? date : Today();
    FPrjAddress = Attrs.ValueFromNameDef("PADR", QString());
    FRemark = Attrs.ValueFromNameDef("RMK", QString());
    // A file without the attribute counts as PrjTypeBefore270, although a newly made survey starts
    // as PrjTypeFrom270.
    FPrjType = Attrs.ValueFromNameDef("PT", PrjTypeBefore270);
    // The names of older files.
    if (FPrjType == QStringLiteral("预算版"))
        FPrjType = PrjTypeFrom270;
    else if (FPrjType == QStringLiteral("施工版"))
        FPrjType = PrjTypeBefore270;
}

int TCaPrjSurvey::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, QStringLiteral("PRJSURVEY"))) {
        // Child stays unset, so the survey remains the reader's current object and receives the
        // nested SData element itself.
        ReadOwnAttributes(Attrs);
    } else if (SameText(Name, QStringLiteral("SData"))) {
        TObject* none = nullptr;
        // The reader has already consumed this start tag, so its attributes are handed on under
        // SelfAttrMarker. Setting Child then sends the following events to the storage data, which
        // the survey still owns.
        FStorageData->StartElement(SelfAttrMarker, Attrs, none);
        Child = FStorageData.get();
    }
    // Unknown elements are passed over silently, since answering 1 would make the reader tell the
    // user.
    return 0;
}
