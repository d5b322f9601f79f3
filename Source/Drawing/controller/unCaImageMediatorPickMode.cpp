// The prompts of the CAD pick modes for the status line, and the conduit size lookup.
#include "BusiModel/foundation/db/unHardwareManual.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/controller/unCaImageMediator.h"

namespace {

// True only with a current page that holds a CAD drawing. The pick mode alone is not enough for
// most prompts below, since the mode can stay set while the page changes or is missing.
bool OnCadPage(const TCaImageMediator& AMediator)
{
    TCaBluePrint* page = AMediator.GetCurBluePrint();
    return page && page->IsCAD();
}

} // namespace

bool TCaImageMediator::HasPickPointHint() const { return FPickupMetafileState == pmPoint && OnCadPage(*this); }
QString TCaImageMediator::GetPickPointHint() const { return QStringLiteral("请点击要识别的块图形"); }

bool TCaImageMediator::HasCheckPointHint() const
{
    return FPickupMetafileState == pmCheckUnDrawPoint && OnCadPage(*this);
}
QString TCaImageMediator::GetCheckPointHint() const { return QStringLiteral("请点击要检查的块图形"); }

bool TCaImageMediator::HasPickSysNoHint() const { return FPickupMetafileState == pmSysNo && OnCadPage(*this); }
QString TCaImageMediator::GetPickSysNoHint() const { return QStringLiteral("请框选要识别的文字"); }

bool TCaImageMediator::HasPickInsertHint() const { return FPickupMetafileState == pmPickInsert && OnCadPage(*this); }
QString TCaImageMediator::GetPickInsertHint() const { return QStringLiteral("请点击要识别的块图形,右键确认"); }

// Three modes share this prompt slot, and GetPickLayerHint then picks the wording by mode. A mode
// added to one of the two has to be added to the other, or the slot shows an empty text.
bool TCaImageMediator::HasPickLayerHint() const
{
    return (FPickupMetafileState == pmOnlyShowLayer || FPickupMetafileState == pmHideLayer ||
            FPickupMetafileState == pmHideEntity) &&
           OnCadPage(*this);
}

QString TCaImageMediator::GetPickLayerHint() const
{
    // In a mode outside these three the text is empty, so the caller may ask without testing
    // HasPickLayerHint first.
    switch (FPickupMetafileState) {
    case pmOnlyShowLayer:
        return QStringLiteral("请选择要显示的图层的图元，右键确认，ESC退出");
    case pmHideLayer:
        return QStringLiteral("请选择要隐藏的图层的图元，右键确认，ESC退出");
    case pmHideEntity:
        return QStringLiteral("请选择要隐藏的图元，右键确认，ESC退出");
    default:
        return QString();
    }
}

bool TCaImageMediator::HasPickLineHint() const { return FPickupMetafileState == pmLine && OnCadPage(*this); }
QString TCaImageMediator::GetPickLineHint() const { return QStringLiteral("请框选要识别的线构件名称"); }

// Covers drawing an area for recognition and drawing one for a text search. GetPolygonPointHint
// tells the two apart by pmBeforeLookupText alone.
bool TCaImageMediator::HasPolygonPointHint() const
{
    return (FPickupMetafileState == pmDoing || FPickupMetafileState == pmBeforeLookupText) && OnCadPage(*this);
}

QString TCaImageMediator::GetPolygonPointHint(int ACount) const
{
    const bool lookup = FPickupMetafileState == pmBeforeLookupText;
    // ACount is the number of area points so far: 0 asks for the first click, while 1 or more adds
    // a second line saying that the right button starts the work. A negative count matches neither
    // test and yields an empty text.
    if (ACount == 0)
        return lookup ? QStringLiteral("单击开始画要查找的区域") : QStringLiteral("单击开始画要识别的区域");
    if (ACount > 0)
        return lookup ? QStringLiteral("单击继续画要查找的区域\r\n右键开始查找")
                      : QStringLiteral("单击继续画要识别的区域\r\n右键开始识别");
    return QString();
}

// Unlike the other prompts, this one asks for a page of any kind, CAD or not.
bool TCaImageMediator::HasExtensionHint() const
{
    return (FPickupMetafileState == pmExtension || FPickupMetafileState == pmProvisionalExtension) &&
           GetCurBluePrint() != nullptr;
}

QString TCaImageMediator::GetExtensionHint() const
{
    // The prompt follows the number of ducts picked: none asks for the first, one asks for the
    // second, and from two on the text is empty.
    if (FDuctCompList.empty())
        return QStringLiteral("请选择需要延长的第一条风管！右键或ESC退出");
    if (FDuctCompList.size() == 1)
        return QStringLiteral("请选择需要延长的第二条风管！右键或ESC退出");
    return QString();
}

QString TCaImageMediator::ReadPipeSpecFromDB(const QString& ALeadType, const QString& ALeadSpec,
                                             const QString& ALeadAmount, const QString& APipeMaterial) const
{
    return ReadPipeSpecFromHardwareManual(GetDocSavePath(), ALeadType, ALeadSpec, ALeadAmount, APipeMaterial);
}
