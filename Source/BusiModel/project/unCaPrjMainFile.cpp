// The project's element TCAPROJECT of the main file: its attributes, the references to the
#include "BusiModel/foundation/unNumberRange.h"
// lists' sub-files, the lists written in place, and the upgrades of older files after reading.
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/crypto/unEnCryption.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBackupSet.h"
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaPipeSizeList.h"
#include "BusiModel/project/unCaProjectReadThread.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringBuilder>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <limits>
#include <vector>

namespace {

// Versions are compared as text with <, which orders them correctly because every part keeps its
// width: "1.00.0007" sorts before "1.00.0022". The constructor of TCaProject starts FFileVersion
// from the same text, so the two must be raised together.
const QString CurrentFileVersion = QStringLiteral("1.00.0022");
const QString CurrentExeVersion = QStringLiteral("V4.9.1(Zeduv210816)");
const QString RuleFileName = QStringLiteral("工程预留长度规则.rul");
const QString RuleBackupName = QStringLiteral("工程预留长度规则备份.rul");
const QString RuleFolder = QStringLiteral("预留长度规则/");

// A list is known in the main file by its storage file name without the extension: "abc.xml" gives
// "abc", and a name without that ending comes back unchanged. A null list gives an empty GUID, so
// callers can pass on the result of a dynamic_cast that failed.
QString GuidOf(const ICaStorage* AStorage)
{
    if (!AStorage)
        return QString();
    const QString file = AStorage->GetStorageFileName();
    return file.endsWith(QStringLiteral(".xml")) ? file.chopped(4) : file;
}

QString Attr(const char* AName, const QString& AValue) { return XMLAttrText(AName, AValue); }
QString BoolAttr(const char* AName, bool AValue) { return XMLAttrText(AName, BoolToXMLStr(AValue)); }

// The default stands in only for a missing attribute. One that is present goes through
// XMLStrToBool, whatever its text.
bool ReadBool(const TCaSAXAttributes& Attrs, const char* AName, bool ADefault)
{
    QString text;
    return Attrs.TryGetValueFromName(AName, text) ? XMLStrToBool(text) : ADefault;
}

// A required attribute; its absence refuses the file.
QString Required(const TCaSAXAttributes& Attrs, const char* AName)
{
    QString text;
    if (!Attrs.TryGetValueFromName(AName, text))
        throw EXMLError(QStringLiteral("工程文件缺少属性 ") + QLatin1String(AName));
    return text;
}

// For switches that have no default: where ReadBool would fall back, this throws EXMLError and the
// read ends.
bool RequiredBool(const TCaSAXAttributes& Attrs, const char* AName) { return XMLStrToBool(Required(Attrs, AName)); }

// The sub-file's name in its folder, when the GUID names a file of that folder only.
QString SubFileOf(const QString& AFolder, const TCaSAXAttributes& Attrs)
{
    // The GUID comes from the file being read and becomes part of a path, so it is checked before
    // it is joined to the folder. An empty result tells the caller that the GUID cannot be used.
    const QString guid = Attrs.ValueFromNameDef("GUID", QString());
    if (!IsPlainStorageName(guid))
        return QString();
    return AFolder + guid + QStringLiteral(".xml");
}

} // namespace

void TCaProject::Step(const QString& ACaption, qint32 AStep)
{
    if (OnStepSysBar)
        OnStepSysBar(this, ACaption, AStep);
}

// The key is built from the component list's GUID and the project name, so the text changes when
// either does. WriteToStream therefore makes it anew on each save instead of writing back what was
// read.
QString TCaProject::MakeVersionInfo() const
{
    TEnCryption cipher;
    cipher.initdeskey((GuidOf(FCaComponentList.get()) + GetName()).toUtf8());
    return cipher.desEncrypt(InstallSettings().PrjMarkerWord.toUtf8());
}

// --- Writing -------------------------------------------------------------------------------------

int TCaProject::WriteToStream(QIODevice* Stream)
{
    // The seconds since FStartTime are added to the stored total, in 64 bits so that the sum
    // cannot overflow before it is clamped. A total of 3600 saved 120 seconds later becomes 3720;
    // with the clock set back by 4000 seconds the sum is -400 and 0 is stored.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const qint64 worked = std::clamp<qint64>(qint64(FCostTime) + FStartTime.secsTo(now), 0, std::numeric_limits<qint32>::max());
    FCostTime = qint32(worked);
    // Counting restarts here, because the seconds up to now are already in FCostTime. Without this
    // the next save, and GetCostTime, would count them twice.
    FStartTime = now;
    Step(QStringLiteral("正在保存工程参数"), 5);
    // An empty root means that the project has no folder yet. The main element is then still
    // written in full, but no sub-file is saved.
    const QString root = FLoadSavePath.isEmpty() ? QString() : IncludeTrailingPathDelimiter(FLoadSavePath);
    WriteText(Stream, QStringLiteral("<TCAPROJECT"));
    // The closing tag is written when the method is left by any way, an exception included, so the
    // element does not stay open in the stream. It also means that everything below lands inside
    // TCAPROJECT.
    auto endTag = qScopeGuard([&] { WriteText(Stream, QStringLiteral("</TCAPROJECT>")); });
    // These three lists save their sub-files before the root element's attributes are composed.
    // Their elements further down therefore write just the GUID and do not go through the
    // reference lambda.
    if (!root.isEmpty()) {
        if (auto* pages = dynamic_cast<ICaStorage*>(FCaBluePrintList.get()))
            (void)pages->SaveToFilePath(root + QStringLiteral("图纸/"));
        (void)FCaComponentList->SaveToFilePath(root + QStringLiteral("构件库/"));
        (void)FCompSummaryList->SaveToFilePath(root + QStringLiteral("汇总构件列表库/"));
    }
    const TSwitches& sw = Switches;
    // The start tag goes out in one piece, closed by the final '>'. ReadProjectAttributes refuses
    // a file without ID, NM, MX, BS, BF, BT or BST, so these have to stay. FILEVER gets the
    // current version and not FFileVersion: the data has been upgraded after reading, and the
    // saved file must not go through those steps again.
    WriteText(Stream,
              QString(Attr("FILEVER", CurrentFileVersion) % Attr("EXEVER", CurrentExeVersion) % Attr("ID", GetID())
                      % Attr("COSTT", IntToXMLStr(FCostTime)) % Attr("NM", GetName()) % BoolAttr("CA", FCalced)
                      % BoolAttr("BS", sw.bBatchSpec) % BoolAttr("BF", sw.bBatchFloor) % BoolAttr("BT", sw.bBatchType)
                      % BoolAttr("BST", sw.bBatchSubType) % BoolAttr("CNA", sw.bCharactorName)
                      % BoolAttr("CNO", sw.bCharactorNo) % Attr("PW", PrjPassword) % Attr("PS", PrintScheme)
                      % Attr("VER", QString()) % Attr("MX", FIDs->IDGenerator.SaveToString())
                      % BoolAttr("NE", sw.NotifyExprClearScript) % Attr("DEFSTNOTE", ToCommaText(FDefStatNotes))
                      % Attr("ST", StoneType) % BoolAttr("ASJP", sw.AutoSysJZAndPrjListing)
                      % BoolAttr("EAE", FExpandAllExpr) % BoolAttr("AUN", sw.AutoUpdateNotes)
                      % BoolAttr("NSQ", sw.CBNotesShowQty) % BoolAttr("AAQ", sw.AutoAdjustQuota)
                      % BoolAttr("SZQS", sw.ShowZeroQtyStat) % BoolAttr("AGLQ", sw.AutoGenLQ) % Attr("JJ", FCostPattern)
                      % Attr("UT", FPrjUnits) % Attr("FDE", FloatToXMLStr(FDesignElevation))
                      % Attr("FNE", FloatToXMLStr(FNaturalElevation)) % Attr("CSPEC", FCurPrjSpec)
                      % BoolAttr("ISST", sw.IsSorting) % Attr("QDLIB", FListlib) % Attr("DELIB", FResvLenLib)
                      % Attr("DERULENAME", FResvLenRuleName) % Attr("DEFDERULENAME", FDefResvLenRuleName)
                      % Attr("AUTOQDDEFN", FAutoQDDEFileName) % QLatin1Char('>')));
    VersionInfo = MakeVersionInfo();

    // A reference element; the list saves its sub-file while it is written. A failed sub-file
    // puts the project into psError, so the save reports it.
    const auto reference = [&](const char* AName, ICaStorage* AList, const QString& AFolder, const QString& AExtra = QString()) {
        // The element is written first and for a null list too, then with an empty GUID. The
        // sub-file is saved only when there is a folder and a list, so a stream written without a
        // folder still holds all the elements.
        WriteText(Stream, QString(QLatin1Char('<') % QLatin1String(AName) % Attr("GUID", GuidOf(AList)) % AExtra % QStringLiteral("/>")));
        if (root.isEmpty() || !AList)
            return;
        // A nonzero result and an ECaException end the same way: the status becomes psError and
        // the writing goes on with the next element. Other exceptions leave WriteToStream.
        // SetPrjStatus also switches FCanBackup off for psError.
        try {
            if (AList->SaveToFilePath(root + AFolder) != 0)
                SetPrjStatus(psError);
        } catch (const ECaException&) {
            SetPrjStatus(psError);
        }
    };
    Step(QStringLiteral("正在保存工程概况"), 5);
    // The folder given here has to match the one StartElement loads from and the entry in
    // SubFileFolders. If they differ, the list is not found on the next read or is left out of the
    // backup.
    reference("PRJSURVEY", FCaPrjSurvey.get(), QStringLiteral("工程概括/"));
    Step(QStringLiteral("正在保存精度文件"), 5);
    WriteChild(Stream, FPrecList.get(), QStringLiteral("TCaPrecisionList"));
    Step(QStringLiteral("正在保存图纸列表"), 20);
    // FCaBluePrintList is held as a plain base item made by the factory, so its storage interface
    // has to be asked for. The pages themselves were saved at the top of the method.
    WriteText(Stream, QString(QStringLiteral("<BluePrintList") % Attr("GUID", GuidOf(dynamic_cast<ICaStorage*>(FCaBluePrintList.get()))) % QStringLiteral("/>")));
    Step(QStringLiteral("正在保存书签列表"), 20);
    WriteText(Stream, QString(QStringLiteral("<BookmarkList") % Attr("GUID", GuidOf(FBookmarkList.get())) % QStringLiteral("/>")));
    // A bookmark list that fails with an ECaException ends the whole save with EWriteError, unlike
    // the lists written through reference, which only set psError.
    if (!root.isEmpty())
        try {
            (void)FBookmarkList->SaveToFilePath(root + QStringLiteral("书签/"));
        } catch (const ECaException&) {
            throw EWriteError(ClassName() + QStringLiteral(": Write BookmarkList Error!"));
        }
    Step(QStringLiteral("正在保存类型列表"), 20);
    WriteChild(Stream, FCompBusiType.get(), QStringLiteral("TYPELIST"));
    Step(QStringLiteral("正在保存预留长度计算规则"), 20);
    // Only the rule file's name is stored. StartElement does not read it back: the element itself
    // makes it load the project's rules.
    WriteText(Stream, QString(QStringLiteral("<ResvLenRule") % Attr("FN", RuleFileName) % QStringLiteral("/>")));
    Step(QStringLiteral("正在保存构件列表"), 25);
    WriteText(Stream, QString(QStringLiteral("<COMPLIST") % Attr("GUID", GuidOf(FCaComponentList.get())) % QStringLiteral("/>")));
    Step(QStringLiteral("正在保存构件分类列表"), 25);
    reference("COMPSETLIST", dynamic_cast<ICaStorage*>(FCaComponentSetList.get()), QStringLiteral("构件分类库/"));
    Step(QStringLiteral("正在保存汇总构件列表"), 25);
    WriteText(Stream, QString(QStringLiteral("<COMPSUMLIST") % Attr("GUID", GuidOf(FCompSummaryList.get())) % QStringLiteral("/>")));
    // VersionInfo was renewed above, so the marker belongs to the name and component list GUID of
    // this very save.
    WriteText(Stream, QString(QStringLiteral("<INR") % Attr("NR", VersionInfo) % QStringLiteral("/>")));
    Step(QStringLiteral("正在保存清单定额列表"), 20);
    WriteChild(Stream, FCaQDDEItemList.get(), QStringLiteral("QDDELIST"));
    Step(QStringLiteral("正在保存管径规格列表"), 20);
    // The grade travels as an extra attribute of the reference element, because it belongs to the
    // project and not to the list's sub-file.
    reference("SpecGradeList", FSpecList.get(), QStringLiteral("管径规格/"), Attr("SG", IntToXMLStr(SpecGrade)));
    return 0;
}

// --- Reading -------------------------------------------------------------------------------------

void TCaProject::ReadProjectAttributes(const TCaSAXAttributes& Attrs, int& Result)
{
    // A file without a version counts as "1.00.0000". That sorts below every limit tested while
    // reading and in UpgradeReadProject, so all the upgrade steps run for it.
    FFileVersion = Attrs.ValueFromNameDef("FILEVER", QStringLiteral("1.00.0000"));
    QString exe;
    if (Attrs.TryGetValueFromName("EXEVER", exe)) {
        FExeVersion = exe;
        if (exe < CurrentExeVersion)
            FIsOldFile = true;
    } else {
        FExeVersion = QStringLiteral("未知");
    }
    // The number is parsed only to refuse a file whose ID is not an integer; ReadStoredID then
    // takes the ID from the attributes itself.
    qint32 id = 0;
    if (!TryStrToInt(Required(Attrs, "ID"), id))
        throw EXMLError(QStringLiteral("工程文件的属性 ID 不是整数"));
    ReadStoredID(Attrs);
    FCostTime = StrToIntDef(Attrs.ValueFromNameDef("COSTT", QString()), 0);
    SetName(Required(Attrs, "NM"));
    FCalced = ReadBool(Attrs, "CA", false);
    // The generator's state is tested in the same way before LoadFromString gets it. The parsed
    // value itself is not used.
    qint32 mx = 0;
    if (!TryStrToInt(Required(Attrs, "MX"), mx))
        throw EXMLError(QStringLiteral("TRdIDGenerator LoadFromString Type Error: Not A Integer."));
    FIDs->IDGenerator.LoadFromString(Attrs.ValueFromNameDef("MX", QString()));
    QString notes;
    if (Attrs.TryGetValueFromName("DEFSTNOTE", notes))
        FDefStatNotes = FromCommaText(notes);
    else
        FDefStatNotes.clear();
    const QString design = Attrs.ValueFromNameDef("FDE", QString());
    // An elevation outside -MaxStoredLevel to MaxStoredLevel is not accepted as it stands. The
    // attribute's name and its original text go along to identify the value that was rejected.
    FDesignElevation = CheckedXMLNumber(XMLStrToFloat(design), -MaxStoredLevel, MaxStoredLevel, "FDE", design);
    const QString natural = Attrs.ValueFromNameDef("FNE", QString());
    FNaturalElevation = CheckedXMLNumber(XMLStrToFloat(natural), -MaxStoredLevel, MaxStoredLevel, "FNE", natural);
    TSwitches& sw = Switches;
    sw.bBatchSpec = RequiredBool(Attrs, "BS");
    sw.bBatchFloor = RequiredBool(Attrs, "BF");
    sw.bBatchType = RequiredBool(Attrs, "BT");
    sw.bBatchSubType = RequiredBool(Attrs, "BST");
    FListlib = Attrs.ValueFromNameDef("QDLIB", QStringLiteral("2008版建设工程工程量清单"));
    // The default is the member's present value, so a file without DELIB leaves the library that
    // was set before the read. DERULENAME, AUN and NSQ work the same way.
    FResvLenLib = Attrs.ValueFromNameDef("DELIB", FResvLenLib);
    FResvLenRuleName = Attrs.ValueFromNameDef("DERULENAME", FResvLenRuleName);
    FDefResvLenRuleName = Attrs.ValueFromNameDef("DEFDERULENAME", QString());
    // An empty name counts as missing here, and FResvLenRuleName has to be read first. A file with
    // DERULENAME "X" and no DEFDERULENAME ends with "X" in both members.
    if (FDefResvLenRuleName.isEmpty())
        FDefResvLenRuleName = FResvLenRuleName;
    FAutoQDDEFileName = Attrs.ValueFromNameDef("AUTOQDDEFN", QStringLiteral("Default2008"));
    sw.bCharactorName = ReadBool(Attrs, "CNA", true);
    sw.bCharactorNo = ReadBool(Attrs, "CNO", true);
    sw.NotifyExprClearScript = ReadBool(Attrs, "NE", true);
    QString scheme;
    if (Attrs.TryGetValueFromName("PS", scheme)) {
        PrintScheme = scheme;
        QString password;
        if (Attrs.TryGetValueFromName("PW", password)) {
            PrjPassword = password;
            if (OnCheckPrjPassWord) {
                // The answer starts as true, so a handler that does not touch it lets the file
                // through.
                bool valid = true;
                OnCheckPrjPassWord(password, valid);
                if (!valid) {
                    // StartElement returns this -1 to its caller. The attributes read further
                    // down, from ST to ISST, keep the values they had before.
                    Result = -1;
                    return;
                }
            }
        }
    }
    StoneType = Attrs.ValueFromNameDef("ST", QString());
    sw.AutoSysJZAndPrjListing = ReadBool(Attrs, "ASJP", true);
    FExpandAllExpr = ReadBool(Attrs, "EAE", true);
    sw.AutoUpdateNotes = ReadBool(Attrs, "AUN", sw.AutoUpdateNotes);
    sw.CBNotesShowQty = ReadBool(Attrs, "NSQ", sw.CBNotesShowQty);
    sw.AutoAdjustQuota = ReadBool(Attrs, "AAQ", true);
    sw.ShowZeroQtyStat = ReadBool(Attrs, "SZQS", true);
    sw.AutoGenLQ = ReadBool(Attrs, "AGLQ", true);
    FCostPattern = Attrs.ValueFromNameDef("JJ", QStringLiteral("清单"));
    FPrjUnits = Attrs.ValueFromNameDef("UT", QStringLiteral("毫米"));
    FCurPrjSpec = Attrs.ValueFromNameDef("CSPEC", QStringLiteral("电气"));
    sw.IsSorting = ReadBool(Attrs, "ISST", true);
}

int TCaProject::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    const QString root = FLoadSavePath.isEmpty() ? QString() : IncludeTrailingPathDelimiter(FLoadSavePath);
    // A sub-file that cannot be read is told to the user and guards the next save.
    const auto load = [&](ICaStorage* AList, const QString& AFolder) {
        if (!AList || root.isEmpty())
            return;
        // For COMPLIST with the GUID "abc" this gives 构件库/abc.xml below the project's folder. An
        // unusable GUID is noted with the folder, the element and the GUID, since there is no path
        // to show. A missing file and a failed load are both noted by path, and LoadFromFile is
        // not called for a file that is not there.
        const QString file = SubFileOf(root + AFolder, Attrs);
        if (file.isEmpty())
            NoteUnreadFile(AFolder + QStringLiteral("（") + Name + QStringLiteral(" 的 GUID “")
                           + Attrs.ValueFromNameDef("GUID", QString()) + QStringLiteral("” 无效）"));
        else if (!QFileInfo(file).isFile() || AList->LoadFromFile(file) != 0)
            NoteUnreadFile(file);
    };
    if (SameText(Name, QStringLiteral("TCAPROJECT"))) {
        Step(QStringLiteral("正在读取工程参数"), 1);
        // Both collections belong to a single read. Notes left from an earlier read into the same
        // project would report files that are no longer concerned, or find IDs in use that are
        // not.
        FUnreadFiles.clear();
        FRootItemIDs.clear();
        int result = 0;
        ReadProjectAttributes(Attrs, result);
        return result;
    }
    if (SameText(Name, QStringLiteral("PRJSURVEY"))) {
        Step(QStringLiteral("正在读取概况"), 1);
        load(FCaPrjSurvey.get(), QStringLiteral("工程概括/"));
    } else if (SameText(Name, FPrecList->ClassName())) {
        Step(QStringLiteral("正在读取精度文件"), 1);
        // The list is written in place, so it has no GUID to load from: through Child it takes
        // over the elements nested in this one.
        StartOwnedChild(FPrecList.get(), Attrs, Child);
    } else if (SameText(Name, QStringLiteral("BluePrintList"))) {
        Step(QStringLiteral("正在读取图纸列表"), 5);
        // The list is emptied before the load, so that reading into a used project does not mix
        // old and new pages. When the load fails the list stays empty and the file is noted.
        if (auto* list = dynamic_cast<IList*>(FCaBluePrintList.get()))
            list->Clear();
        load(dynamic_cast<ICaStorage*>(FCaBluePrintList.get()), QStringLiteral("图纸/"));
    } else if (SameText(Name, QStringLiteral("BookmarkList"))) {
        Step(QStringLiteral("正在读取书签列表"), 5);
        FBookmarkList->Clear();
        load(FBookmarkList.get(), QStringLiteral("书签/"));
    } else if (SameText(Name, QStringLiteral("TYPELIST"))) {
        Step(QStringLiteral("正在读取类型列表"), 5);
        FCompBusiType->Clear();
        StartOwnedChild(FCompBusiType.get(), Attrs, Child);
    } else if (SameText(Name, QStringLiteral("QDDELIST"))) {
        Step(QStringLiteral("正在读取清单定额列表"), 5);
        FCaQDDEItemList->Clear();
        StartOwnedChild(FCaQDDEItemList.get(), Attrs, Child);
    } else if (SameText(Name, QStringLiteral("COMPLIST"))) {
        Step(QStringLiteral("正在读取构件列表"), 25);
        FCaComponentList->Clear();
        load(FCaComponentList.get(), QStringLiteral("构件库/"));
    } else if (SameText(Name, QStringLiteral("COMPSETLIST"))) {
        Step(QStringLiteral("正在读取构件分类列表"), 25);
        if (auto* list = dynamic_cast<IList*>(FCaComponentSetList.get()))
            list->Clear();
        load(dynamic_cast<ICaStorage*>(FCaComponentSetList.get()), QStringLiteral("构件分类库/"));
    } else if (SameText(Name, QStringLiteral("COMPSUMLIST"))) {
        Step(QStringLiteral("正在读取汇总构件列表"), 25);
        FCompSummaryList->Clear();
        load(FCompSummaryList.get(), QStringLiteral("汇总构件列表库/"));
        // FFileVersion is known by now, because it comes from the attributes of the enclosing
        // TCAPROJECT element.
        if (FFileVersion < QStringLiteral("1.00.0007"))
            FCompSummaryList->FixedCompSumCond();
    } else if (SameText(Name, QStringLiteral("ResvLenRule"))) {
        Step(QStringLiteral("正在读取预留长度计算规则列表"), 30);
        // The files have to be replaced before the new list below reads them; otherwise the
        // project would work with the old rules until it is opened again.
        if (FFileVersion < QStringLiteral("1.00.0016"))
            ReplaceOldRuleFiles();
        // A fresh list drops the rules of an earlier read. Without a project folder it stays as it
        // was constructed.
        FSpecResvLenRuleList = std::make_unique<TCaSpecResvLenRuleList>();
        if (!root.isEmpty())
            (void)FSpecResvLenRuleList->LoadProjectRules();
    } else if (SameText(Name, QStringLiteral("SpecGradeList"))) {
        Step(QStringLiteral("管径规格列表列表"), 5);
        FSpecList->Clear();
        // A missing or unreadable grade becomes -1.
        SpecGrade = StrToIntDef(Attrs.ValueFromNameDef("SG", QString()), -1);
        load(FSpecList.get(), QStringLiteral("管径规格/"));
    } else if (SameText(Name, QStringLiteral("NIS"))) {
        // The marker is accepted under two names, NIS with IS and INR with NR. WriteToStream
        // writes the second.
        VersionInfo = Attrs.ValueFromNameDef("IS", QString());
    } else if (SameText(Name, QStringLiteral("INR"))) {
        VersionInfo = Attrs.ValueFromNameDef("NR", QString());
    }
    // Unknown elements are passed over without an error.
    return 0;
}

int TCaProject::EndElement(const QString& Name, int& PopAction)
{
    // The upgrades wait for the end of the enclosing document element, not of TCAPROJECT, so every
    // list has been read by then.
    if (!SameText(Name, QStringLiteral("CALCEXPRDOC")))
        return 0;
    PopAction = 1;
    FRootItemIDs.clear();
    UpgradeReadProject();
    // The summary list cannot be linked while COMPSUMLIST is read, because WriteToStream puts
    // QDDELIST after it and the quantity items do not exist yet. The upgrades come first, so the
    // links are made on converted data.
    FCompSummaryList->LinkQtyStats(FCaQDDEItemList.get());
    return 0;
}

// --- Upgrades of older files -----------------------------------------------------------------------

void TCaProject::ReplaceOldRuleFiles() const
{
    if (FLoadSavePath.isEmpty())
        return;
    const QString folder = IncludeTrailingPathDelimiter(FLoadSavePath) + RuleFolder;
    const QString rules = folder + RuleFileName;
    const QString backup = folder + RuleBackupName;
    const QString system = SysDataPath() + RuleFolder + QStringLiteral("默认计算规则.rul");
    // All three files must exist before anything is touched. Without the system's default rules,
    // the project's own files would be renamed away with nothing to take their place.
    if (!QFileInfo::exists(rules) || !QFileInfo::exists(backup) || !QFileInfo::exists(system))
        return;
    for (const QString& file : {rules, backup}) {
        // Dropping the four characters of ".rul" gives the name under which the old rules are
        // kept: 工程预留长度规则.rul becomes 工程预留长度规则. A file already there is removed first, because
        // QFile::rename does not overwrite.
        const QString old = file.chopped(4);
        QFile::remove(old);
        if (!QFile::rename(file, old) || !CopyFileReplacing(system, file))
            throw EWriteError(QStringLiteral("无法替换旧的预留长度规则文件: ") + file);
    }
}

void TCaProject::UpgradeReadProject()
{
    Step(QStringLiteral("正在处理构件相关数据"), 5);
    // The limits rise from step to step and each test stands alone, so a file runs every step
    // above its own version. A file of 1.00.0005 skips the steps for 0003 and 0004 and runs those
    // for 0007, 0009, 0014, 0015 and 0016.
    const QString version = FFileVersion;
    auto* sets = dynamic_cast<TCaComponentSetList*>(FCaComponentSetList.get());
    if (version < QStringLiteral("1.00.0003"))
        FCaComponentList->ProcessOldPrjLoop();
    // The flag is lowered only after ProcessOldPrjLoop, which can still see it raised by
    // ReadProjectAttributes.
    FIsOldFile = false;
    // This step does not depend on the version: it runs after every read.
    if (auto* pages = dynamic_cast<TCaBluePrintList*>(FCaBluePrintList.get()))
        pages->CreateShadowShape();
    if (version < QStringLiteral("1.00.0004") && sets)
        sets->FixedCompDirect();
    if (version < QStringLiteral("1.00.0007")) {
        if (FCurPrjSpec == QStringLiteral("电气工程"))
            FCurPrjSpec = QStringLiteral("电气");
        if (sets)
            sets->FixedCompSpec();
    }
    if (version < QStringLiteral("1.00.0009"))
        FCaComponentList->ProcessOldPrjNoteComp();
    if (version < QStringLiteral("1.00.0014") && sets)
        sets->UpgradeFor3_0_0();
    if (version < QStringLiteral("1.00.0015") && !FLoadSavePath.isEmpty()) {
        // Each handbook file is copied only where the project has none, so a copy already in the
        // project is not overwritten. A failed copy does not stop the read.
        const QString folder = IncludeTrailingPathDelimiter(FLoadSavePath) + QStringLiteral("五金手册/");
        QDir().mkpath(folder);
        for (const QString& name : {QStringLiteral("五金手册.FDB"), QStringLiteral("五金手册.ini")})
            if (!QFileInfo::exists(folder + name) && QFileInfo::exists(SysDataPath() + name))
                (void)CopyFileReplacing(SysDataPath() + name, folder + name);
    }
    // Only the exact old name is changed; any other rule name stays as read.
    if (version < QStringLiteral("1.00.0016") && FResvLenRuleName == QStringLiteral("福建省定额规则"))
        FResvLenRuleName = QStringLiteral("福建省定额规则(2002)");
}

// --- Backups of the sub-files ----------------------------------------------------------------------

const QStringList& TCaProject::SubFileFolders()
{
    // These are the folders that WriteToStream saves sub-files to and StartElement loads from. A
    // new kind of sub-file needs its folder here too, or backups will not contain it.
    static const QStringList folders{QStringLiteral("图纸/"),     QStringLiteral("构件库/"), QStringLiteral("汇总构件列表库/"),
                                     QStringLiteral("工程概括/"), QStringLiteral("书签/"),   QStringLiteral("构件分类库/"),
                                     QStringLiteral("管径规格/")};
    return folders;
}

// The names are relative to the project's folder, such as 构件库/abc.xml, in the order of
// SubFileFolders and sorted within each folder. The ending is tested again after the search, with
// exact case, and directories are left out.
QStringList TCaProject::SubFilesOnDisk() const
{
    const QString root = IncludeTrailingPathDelimiter(FLoadSavePath);
    QStringList names;
    for (const QString& folder : SubFileFolders()) {
        QStringList files;
        SearchFiles(files, root + folder, QStringLiteral("*.xml"), true, true);
        files.sort();
        for (const QString& file : files)
            if (file.endsWith(QStringLiteral(".xml")) && QFileInfo(file).isFile())
                names << QDir(root).relativeFilePath(file);
    }
    return names;
}

QStringList TCaProject::BackUpAllFile()
{
    // Every sub-file on disk, not only those the lists know: a file the save will not rewrite
    // is part of the state to go back to as well.
    const QStringList names = SubFilesOnDisk();
    // The copies are made before the names are returned, so an exception from Copy means that the
    // caller gets no list.
    TCaBackupSet(FLoadSavePath).Copy(names);
    return names;
}

bool TCaProject::RestoreAllFile(const QString& AMainFileName, QString& AReason)
{
    return TCaBackupSet(FLoadSavePath).Restore(AMainFileName, AReason);
}

TObject* TCaProject::NoteRootItemID(quint32 AID, TObject* AItem)
{
    // Only the project's own lists: a read takes pieces of a list into lists of its own under
    // the project, which carry the list's ID too.
    const TObject* const own[] = {FCaBluePrintList.get(), FCaComponentList.get(), FCompSummaryList.get(),
                                  FBookmarkList.get(),    FCaComponentSetList.get(), FSpecList.get(),
                                  FCompBusiType.get(),    FCaQDDEItemList.get(),     FPrecList.get(),
                                  FCaPrjSurvey.get()};
    // Any item other than the project's own lists is ignored, null included, and reported as free
    // of conflict.
    if (!AItem || std::find(std::begin(own), std::end(own), AItem) == std::end(own))
        return nullptr;
    // A new ID gets an empty entry here, and the first list to come keeps it. If the component
    // list notes 12, a second call by it returns null, while the pipe size list with 12 gets the
    // component list back as the holder.
    TObject*& holder = FRootItemIDs[AID];
    if (!holder)
        holder = AItem;
    return holder == AItem ? nullptr : holder;
}

void TCaProject::NoteUnreadFile(const QString& AFile)
{
    // FUnreadFiles is shared, so a reading thread leaves it alone and only flags that its work
    // needs the main thread.
    if (TCaProjectReadThread* reading = TCaProjectReadThread::Of(this)) {
        reading->NeedsMainThread = true;
        return;
    }
    // A file that is noted twice is listed once.
    if (!FUnreadFiles.contains(AFile))
        FUnreadFiles.append(AFile);
}

namespace {
// The number of index entries that justify one more thread. It is atomic because it can be changed
// while another thread reads it.
std::atomic<qsizetype> ReadIDsPerThread {1 << 16};
}

// The previous value is returned, so a caller can put it back. The count is raised to at least 1
// because MarkReadIDsUsed divides by it.
qsizetype SetReadIDsPerThread(qsizetype ACount) { return ReadIDsPerThread.exchange(std::max<qsizetype>(ACount, 1)); }

void TCaProject::MarkReadIDsUsed()
{
    // A large index's items lie all over memory: their IDs are fetched on the cores, the items
    // only read there, and marked here (the bits set are the same in any order).
    const QList<TObject*> values = FHashTable->Values();
    // One slot per indexed item, where 0 means no usable ID. Each part writes only the slots of
    // its own range, so the threads need no lock.
    std::vector<qint64> ids(size_t(values.size()), 0);
    const qsizetype perThread = ReadIDsPerThread.load(std::memory_order_relaxed);
    // The entries are divided by the thread's share, rounded up, and capped at the number of
    // cores. With a share of 65536, 65536 entries make one part, 65537 make two and 200000 make
    // four on a machine with four cores. An empty index makes none.
    const int parts = values.isEmpty() ? 0
                                       : int(std::min<qsizetype>((values.size() - 1) / perThread + 1,
                                                                 std::max(1, QThread::idealThreadCount())));
    RunReadParts(parts, [&values, &ids, parts](int APart) {
        // Neighbouring parts share their boundary, so the ranges have neither gaps nor overlaps:
        // 10 entries in 3 parts give 0 to 3, 3 to 6 and 6 to 10, each without its end.
        const qsizetype from = values.size() * APart / parts, to = values.size() * (APart + 1) / parts;
        // Values that are not base items, and IDs that are not positive numbers, leave their slot
        // at 0 and are skipped below.
        for (qsizetype i = from; i < to; ++i)
            if (auto* item = Supports<TCaBaseItem>(values[i]))
                if (qint64 id = 0; TryStrToInt64(item->GetID(), id) && id > 0)
                    ids[size_t(i)] = id;
    });
    for (const qint64 id : ids)
        if (id > 0)
            try {
                // Marking keeps the generator from giving an ID that was read to a new item. It
                // happens on the calling thread alone, after all parts have finished.
                FIDs->SetIDBit(id);
            } catch (const ECaException&) {
                // An ID beyond the bit set's range cannot be handed out either.
            }
}

QString CurrentExeVersionText() { return CurrentExeVersion; }
