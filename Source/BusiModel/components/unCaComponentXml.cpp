// The component's element "COMP", its file and the upgrades of components of old projects.
#include "BusiModel/components/unCaAdjustExpr.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/regexpr/unFloorText.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPreparedSave.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringBuilder>
#include <QScopeGuard>

namespace {

const QString CompElement = QStringLiteral("COMP");
const QString SubCompElement = QStringLiteral("SUBCOMP");
// Files of this version wrote the floor in the old floor text.
const QString OldFloorTextVersion = QStringLiteral("1.00.000");
// Files before this version named the loop by its full code ("LP").
const QString LoopIDPathVersion = QStringLiteral("1.00.0003");

QString ListAttr(const QStringList& AList) { return ToCommaText(AList); }

// A pass over the pending painting costs more than writing a component: a long save paints
// every few hundredths of a second instead of after each one.
void PaintNowAndThen()
{
    // The timer belongs to the thread and is invalid at first, so the first call paints at once.
    // It restarts after the painting, so the time spent on painting does not count towards the 30
    // milliseconds. A thousand components written in one second then paint about 33 times.
    thread_local QElapsedTimer since;
    if (since.isValid() && since.elapsed() < 30)
        return;
    ProcessPaintMessages();
    since.start();
}

} // namespace

int TCaComponent::WriteToStream(QIODevice* Stream)
{
    // A parent writes its children under another element name, so the same method serves COMP and
    // SUBCOMP. The closing tag uses this name too.
    const QString name = ElementNameOr(CompElement);
    {
        // The block frees the text before the children are written; otherwise each level of nested
        // sub-components would keep its buffer during the recursion. The reserved size saves
        // repeated growth while the attributes are appended.
        QString tag;
        tag.reserve(1024);
        tag.append(QLatin1Char('<'));
        tag.append(name);
        AppendXMLAttr(tag, "ID", GetID());
        AppendXMLAttr(tag, "NM", FName);
        AppendXMLBoolAttr(tag, "CA", FCalced);
        AppendXMLAttr(tag, "CCD", FCompCode);
        AppendXMLAttr(tag, "CS", GetCompSpec());
        AppendXMLBoolAttr(tag, "SEL", GetSelected());
        AppendXMLAttr(tag, "FL", FFloor);
        AppendXMLAttr(tag, "CC", GetCompCategory());
        AppendXMLAttr(tag, "CSC", GetCompSubClass());
        // These attributes are always written empty, and ReadOwnAttributes does not ask for them.
        tag.append(QLatin1String(" SPL=\"\" ASG=\"\""));
        AppendXMLAttr(tag, "TIT", FTieInType);
        tag.append(QLatin1String(" AD=\"\""));
        AppendXMLAttr(tag, "NT", FNotes);
        AppendXMLAttr(tag, "CD", GetCode());
        AppendXMLBoolAttr(tag, "AAQ", FIsPrjBondVal);
        tag.append(QLatin1String(" CG=\"\""));
        AppendXMLAttr(tag, "BPLST", ListAttr(FBluePrintIDPathList));
        AppendXMLBoolAttr(tag, "VS", FVisible);
        AppendXMLBoolAttr(tag, "IM", FIsMainEquipment);
        AppendXMLAttr(tag, "CSID", FComponentSetIDPath);
        AppendXMLAttr(tag, "CSUMID", FCompSummaryIDPath);
        AppendXMLAttr(tag, "TGUID", GetTemplateGUID());
        AppendXMLAttr(tag, "TCID", FTempCompIdPath);
        AppendXMLIntAttr(tag, "CDir", GetCompDirect());
        AppendXMLBoolAttr(tag, "FSC", GetFromSysComp());
        AppendXMLBoolAttr(tag, "PRST", FIsParasitic);
        AppendXMLAttr(tag, "HCC", ListAttr(FHostCategoryList));
        AppendXMLAttr(tag, "LPIDPath", FLoopIDPath);
        AppendXMLAttr(tag, "LC", FLocation);
        AppendXMLBoolAttr(tag, "LM", FLocationModified);
        AppendXMLBoolAttr(tag, "SM", FIsShadowMasterComp);
        AppendXMLBoolAttr(tag, "ISVSC", FIsVerSubComp);
        AppendXMLAttr(tag, "PCIDPath", FPipeCompIDPath);
        AppendXMLAttr(tag, "VSCLst", ListAttr(FVerticalSubCompList));
        AppendXMLAttr(tag, "RTCLst", ListAttr(FRelationTerminalsLst));
        AppendXMLAttr(tag, "SCIDPathLST", ListAttr(FSpanCompIDPathList));
        AppendXMLAttr(tag, "RSIDPathLST", ListAttr(FRegionShapeIDPathList));
        AppendXMLAttr(tag, "SMRUK", FSummaryUniqueKey);
        tag.append(QLatin1Char('>'));
        WriteText(Stream, tag);
    }
    {
        // The closing tag is written whatever fails before it.
        auto close = qScopeGuard([&] { WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>'))); });
        WriteChild(Stream, FStorageData.get(), QString());
        WriteChild(Stream, FParamList.get(), QString());
        WriteChild(Stream, FSectionShapeList.get(), QString());
        WriteChild(Stream, FShadowSectionShapeList.get(), QString());
        // Sub-components are written as SUBCOMP because StartElement takes COMP for the
        // component's own attributes and creates a child only for SUBCOMP.
        for (const auto& sub : FItems.Items)
            WriteChild(Stream, sub.get(), SubCompElement);
    }
    // Bytes prepared on another thread leave painting and picture files to the main thread.
    if (ThreadPreparesSave()) {
        // The image is only inspected here: one modified file among the picture, thumbnail and
        // icon is enough to ask for the main thread. The return comes before any painting or
        // saving of files.
        if (TCaComponentImage* image = GetComponentImage();
            image && (image->PictureFileX()->GetIsModified() || image->ThumbnailFileX()->GetIsModified()
                      || image->IconFileX()->GetIsModified()))
            NoteSaveNeedsMainThread();
        return 0;
    }
    // Long saves keep the window painted; the user's input waits, so that no command changes
    // the model in the middle of the save.
    PaintNowAndThen();
    // The image files are saved after the element and its children have been written to the
    // stream.
    if (TCaComponentImage* image = GetComponentImage())
        (void)image->Save();
    return 0;
}

int TCaComponent::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // Three spellings mean the component's own attributes. The marker is used by a parent that has
    // already met the child's start tag and passes its attributes on, as the branches below do.
    if (Name.isEmpty() || Name == SelfAttrMarker || SameText(Name, CompElement)) {
        ReadOwnAttributes(Attrs);
        return 0;
    }
    TObject* none = nullptr;
    if (SameText(Name, QStringLiteral("SData"))) {
        (void)FStorageData->StartElement(SelfAttrMarker, Attrs, none);
        Child = FStorageData.get();
    } else if (SameText(Name, QStringLiteral("SSLIST"))) {
        // The list is emptied before it is read, so loading into a component that already has
        // content replaces its shapes. The shadow shapes and the parameters are treated alike.
        // Setting Child makes that object the target of the elements that follow.
        FSectionShapeList->Clear();
        (void)FSectionShapeList->StartElement(SelfAttrMarker, Attrs, none);
        Child = FSectionShapeList.get();
    } else if (SameText(Name, QStringLiteral("ShadowSList"))) {
        FShadowSectionShapeList->Clear();
        (void)FShadowSectionShapeList->StartElement(SelfAttrMarker, Attrs, none);
        Child = FShadowSectionShapeList.get();
    } else if (SameText(Name, QStringLiteral("CPLIST"))) {
        FParamList->Clear();
        (void)FParamList->StartElement(SelfAttrMarker, Attrs, none);
        Child = FParamList.get();
    } else if (SameText(Name, SubCompElement)) {
        // The limit is tested before anything is created. A component at depth MaxSubCompDepth - 1
        // may still take a sub-component; one at MaxSubCompDepth may not. This bounds the
        // recursion of the methods that walk the tree.
        if (SubCompDepth() >= MaxSubCompDepth)
            throw EXMLError(XMLTooDeepMessage());
        auto sub = std::make_unique<TCaComponent>();
        // The owner must be set before the attributes are read, since reading them asks for the
        // project's version from the component, and the depth test of later levels follows the
        // owners.
        sub->SetOwner(this);
        (void)sub->StartElement(SelfAttrMarker, Attrs, none);
        // The plain pointer is taken before the move, which leaves sub empty. The parent's list
        // owns the sub-component from then on.
        Child = sub.get();
        (void)IOwningList::Add(std::move(sub));
    }
    return 0;
}

void TCaComponent::ReadOwnAttributes(const TCaSAXAttributes& Attrs)
{
    // Every required attribute first, so that a damaged element changes nothing.
    RequiredStoredID(Attrs);
    // Attributes read with GetValueFromName go into locals until all of them are there. Those read
    // further down have a default or are tested for presence, so an element without them can still
    // be loaded.
    const QString name = Attrs.GetValueFromName("NM");
    const bool calced = XMLStrToBool(Attrs.GetValueFromName("CA"));
    const QString code = Attrs.GetValueFromName("CD");
    const QString compCode = Attrs.GetValueFromName("CCD");
    const bool selected = XMLStrToBool(Attrs.GetValueFromName("SEL"));
    QString floor = Attrs.GetValueFromName("FL");
    const QString tieInType = Attrs.GetValueFromName("TIT");
    const QString notes = Attrs.GetValueFromName("NT");
    const bool prjBondVal = XMLStrToBool(Attrs.GetValueFromName("AAQ"));
    ReadStoredID(Attrs);
    FName = name;
    FCalced = calced;
    FCode = code;
    FCompCode = compCode;
    SetSelected(selected);
    const QString version = GetProjectVersionText(this);
    // The version decides how the floor is understood: a file of exactly the old version is
    // converted and any other text is taken as it stands.
    FFloor = version == OldFloorTextVersion ? ConvertFloorText(floor) : floor;
    FTieInType = tieInType;
    FNotes = notes;
    FIsPrjBondVal = prjBondVal;

    QString value;
    FComponentSetIDPath = Attrs.ValueFromNameDef("CSID", QString());
    SetCompSummaryIDPath(Attrs.ValueFromNameDef("CSUMID", QString()));
    FBluePrintIDPathList = FromCommaText(Attrs.ValueFromNameDef("BPLST", QString()));
    // A missing attribute means visible. The other flags read with an empty default go through
    // XMLStrToBool instead.
    FVisible = Attrs.TryGetValueFromName("VS", value) ? XMLStrToBool(value) : true;
    FIsMainEquipment = XMLStrToBool(Attrs.ValueFromNameDef("IM", QString()));
    // Without the attribute the template GUID the component already has is kept.
    if (Attrs.TryGetValueFromName("TGUID", value))
        SetTemplateGUID(value);
    qint32 direction = 0;
    // The number is checked against the range of the enumeration before the cast. Text that is no
    // number, or a value outside cdHorizontal to cdNone, leaves the direction unchanged.
    if (Attrs.TryGetValueFromName("CDir", value) && TryStrToInt(value, direction) && direction >= cdHorizontal &&
        direction <= cdNone)
        SetCompDirect(TCaCompDirection(direction));
    SetFromSysComp(XMLStrToBool(Attrs.ValueFromNameDef("FSC", QString())));
    FTempCompIdPath = Attrs.ValueFromNameDef("TCID", QString());
    FIsParasitic = XMLStrToBool(Attrs.ValueFromNameDef("PRST", QString()));
    if (Attrs.TryGetValueFromName("HCC", value))
        FHostCategoryList = FromCommaText(value);
    else
        ReadHostCategoryList(Attrs);
    FLoopIDPath = Attrs.ValueFromNameDef("LPIDPath", QString());
    // The cached loop belongs to the previous path and is dropped, so that it cannot be used with
    // the path just read.
    FLoopObj = nullptr;
    FLocation = Attrs.ValueFromNameDef("LC", QString());
    FLocationModified = XMLStrToBool(Attrs.ValueFromNameDef("LM", QString()));
    FIsShadowMasterComp = XMLStrToBool(Attrs.ValueFromNameDef("SM", QString()));
    // One group: a file that lacks one of them does not mark a vertical sub-component, and
    // keeps what it read before the missing one.
    FIsVerSubComp = false;
    if (Attrs.TryGetValueFromName("ISVSC", value)) {
        const bool isVerSubComp = XMLStrToBool(value);
        if (Attrs.TryGetValueFromName("PCIDPath", value)) {
            FPipeCompIDPath = value;
            if (Attrs.TryGetValueFromName("VSCLst", value)) {
                FVerticalSubCompList.clear();
                for (const QString& path : FromCommaText(value))
                    AddVerticalSubComp(path);
                FIsVerSubComp = isVerSubComp;
            }
        }
    }
    // A file without this attribute leaves the list as it is; an empty one clears it first.
    if (Attrs.TryGetValueFromName("RTCLst", value)) {
        FRelationTerminalsLst.clear();
        for (const QString& path : FromCommaText(value))
            AddRelationTerminal(path);
    }
    FSpanCompIDPathList = FromCommaText(Attrs.ValueFromNameDef("SCIDPathLST", QString()));
    FRegionShapeIDPathList = FromCommaText(Attrs.ValueFromNameDef("RSIDPathLST", QString()));
    FSummaryUniqueKey = Attrs.ValueFromNameDef("SMRUK", QString());
    // Version texts compare as texts.
    if (QString::compare(version, LoopIDPathVersion, Qt::CaseSensitive) < 0)
        FOldLoop = Attrs.ValueFromNameDef("LP", QString());
}

int TCaComponent::SubCompDepth() const
{
    // Counts the owners that are components, up to the first that is not. A root component has
    // depth 0, its sub-component 1 and a part of that 2.
    int depth = 0;
    for (auto* owner = dynamic_cast<const TCaComponent*>(GetOwner()); owner;
         owner = dynamic_cast<const TCaComponent*>(owner->GetOwner()))
        ++depth;
    return depth;
}

int TCaComponent::EndElement(const QString& Name, int& PopAction)
{
    // The component may have been written under either name, so both end it. For the end of any
    // other element PopAction is left as the caller set it.
    if (SameText(Name, CompElement) || SameText(Name, SubCompElement))
        PopAction = 1;
    return 0;
}

// --- Storage ---------------------------------------------------------------------------------

QString TCaComponent::GetGUID() const { return FStorageData->GetGUID(); }

QString TCaComponent::GetParentID() const { return FStorageData->GetParentID(); }

void TCaComponent::SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }

bool TCaComponent::IsModified() const { return FStorageData->GetIsModified(); }

void TCaComponent::SetModified(bool Value) { FStorageData->SetIsModified(Value); }

// The file is named by the GUID and not by the component's name, so renaming the component does
// not change where it is saved.
QString TCaComponent::GetStorageFileName() const { return GetGUID() + QStringLiteral(".xml"); }

int TCaComponent::SaveToFilePath(const QString& AFilePath)
{
    // BackUpFile builds its path in the same way, so for the same folder the backup concerns
    // exactly the file written here.
    return FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

int TCaComponent::LoadFromFile(const QString& AFileName)
{
    // The folder is set before the load starts, so it is available while the content is read. The
    // slash is added because absolutePath returns the folder without one: "D:/prj/a.xml" gives
    // "D:/prj/".
    FLoadSavePath = QFileInfo(AFileName).absolutePath() + QLatin1Char('/');
    return FStorageOper->LoadFromFile(AFileName);
}

void TCaComponent::BackUpFile(const QString& AFilePath)
{
    FStorageOper->BackupFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

// --- Old projects ------------------------------------------------------------------------------

void TCaComponent::ProcessOldPrjLoop()
{
    // The old code is filled only while reading files older than LoopIDPathVersion, so for newer
    // ones this does nothing.
    if (FOldLoop.isEmpty())
        return;
    ICaProject* prj = GetProjectIntf();
    // The loops are those of the component's own speciality, whereas LoopChanged uses the
    // project's current one.
    auto* loops = prj ? Supports<ICaLoopList>(prj->GetLoopList(GetCompSpec())) : nullptr;
    TObject* found = loops ? loops->GetLoopByFullLoopCode(FOldLoop) : nullptr;
    auto* loop = Supports<ICaLoop>(found);
    // If the loop is not found, the path and the old code both stay as they are, so the method can
    // be called again once the loops are there.
    if (!loop)
        return;
    // Path and cached object are set together so that they name the same loop. The loop's own list
    // is not touched; AddToLoop does that.
    FLoopIDPath = loop->GetIDPath();
    FLoopObj = found;
}

void TCaComponent::ProcessOldPrjNoteComp()
{
    // Looks for the first section whose shape is a note and changes only that one; sections
    // without a shape or with another graphic are passed over.
    for (int i = 0; i < FSectionShapeList->Count(); ++i) {
        TCaSectionShape* section = FSectionShapeList->GetSection(i);
        auto* shape = section ? dynamic_cast<TCaDigitizerShape*>(section->GetDigitizerShape()) : nullptr;
        auto* note = shape ? dynamic_cast<TCaShapeNote*>(shape->ShapeGraphic()) : nullptr;
        if (!note)
            continue;
        // The box keeps its top left corner and becomes 100 by 100 whatever its size was: Left 40
        // and Top 10 give Right 140 and Bottom 110. The local is a copy, so SetLocation is needed
        // to put it into effect.
        TFloatRect box = note->GetLocation();
        box.Right = box.Left + 100;
        box.Bottom = box.Top + 100;
        note->SetLocation(box);
        return;
    }
}
