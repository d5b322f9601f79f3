/*
 * Gives grid cells their font and background from colour rules kept in an XML file. Loading turns
 * each child element of the root into an item, checks every definition its rule can yield, and
 * reports all problems in one message. For drawing, SetColor turns the cell into an item code,
 * looks up the item, asks its rule for a definition text such as "BGC=255;FGC=0;FtSize=9" and
 * writes the settings into the caller's font and background. A code without an item falls back to
 * the default item, so the codes chosen here must agree with those in the file.
 */
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/expressions/unCaRule.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QFileInfo>

std::unique_ptr<TCaColorList> ColorRuleList;

namespace {

// Serves both as the code of ordinary cells and as the fallback when a chosen code has no item.
const QString DefaultCode = QStringLiteral("Default");
const QString ReadErrorPrefix = QStringLiteral("读取颜色定义文件出错：");

// The Name=Value pairs of a definition text.
QStringList DefinitionPairs(const QString& Definition)
{
    // "BGC=1; FGC=2;" yields "BGC=1" and "FGC=2": blanks are trimmed and the empty part after the
    // last semicolon is dropped. A value cannot itself contain a semicolon.
    QStringList pairs;
    for (const QString& part : Definition.split(QLatin1Char(';')))
        if (!Trim(part).isEmpty())
            pairs.append(Trim(part));
    return pairs;
}

// False when the text is not an integer. IsValidDefinition then rejects the item, while
// ApplyDefinition leaves that setting as it was.
bool IntOf(const QStringList& Pairs, const char* Name, qint32& Value)
{
    return TryStrToInt(Trim(ValueOfName(Pairs, QLatin1String(Name))), Value);
}

// Every conclusion a rule can give: its own when it has no branches, else its leaves'.
void CollectLeafValues(const IRuleBranch* Branch, QStringList& Values)
{
    // Only leaves contribute; a branch with children is descended into and its own value ignored.
    // Each leaf must be a TRuleBranch, because the cast is not checked.
    for (int i = 0; i < Branch->BranchCount(); ++i) {
        const IRuleBranch* child = Branch->GetBranch(i);
        if (child->BranchCount() == 0)
            Values.append(static_cast<const TRuleBranch*>(child)->GetValue());
        else
            CollectLeafValues(child, Values);
    }
}

// The first matching test wins, so the order matters for a class that inherits from several of the
// tested names. An empty result makes SetColor use the default item. Classes are matched by name,
// so renaming one breaks its match without a compile error.
QString ClassCode(TObject* Obj, const QString& FieldName)
{
    static const QStringList subTotalFields{QStringLiteral("CalcExpr"), QStringLiteral("TotalQty"), QStringLiteral("Qty")};
    // A row that does not offer ICaCalcCorrect counts as correct.
    const auto calcWrong = [Obj] {
        const ICaCalcCorrect* row = Supports<ICaCalcCorrect>(Obj);
        return row && !row->GetCalcCorrect();
    };
    const TCaBaseItem* base = Supports<TCaBaseItem>(Obj);
    const QString code = base ? base->GetCode() : QString();

    if (Obj->InheritsFromName(QStringLiteral("TCaDigitizerParam"))) {
        // The colour row gets its special code only in the ParamExpr column and the general one
        // elsewhere, whereas the type row gets its code in every column.
        if (code == QLatin1String("DigiterColor") && FieldName == QLatin1String("ParamExpr"))
            return QStringLiteral("TDigitizerColor");
        if (code == QLatin1String("DigiterType"))
            return QStringLiteral("TDigitizerType");
        return QStringLiteral("TCaDigitizerParam");
    }
    if (Obj->InheritsFromName(QStringLiteral("TCaCompParam"))) {
        // Only the result cell shows the error; the other cells of a failing parameter keep the
        // normal code.
        if (FieldName == QLatin1String("ParamResult"))
            if (ICaCheckErr* check = Supports<ICaCheckErr>(Obj); check && check->ErrType() != ceCorrect)
                return QStringLiteral("ErrorParam");
        return QStringLiteral("TCaCompParam");
    }
    if (Obj->InheritsFromName(QStringLiteral("TCaSectionShapeDigitizerParam")))
        return QStringLiteral("TCaSectionShapeDigitizerParam");
    if (Obj->InheritsFromName(QStringLiteral("TCaSectionShapeParam")))
        return QStringLiteral("TCaSectionShapeParam");
    // Cells outside the listed fields, and rows that calculate correctly, get the empty code and
    // so the default colours.
    if (Obj->InheritsFromName(QStringLiteral("TCaSubTotalViewItem")))
        return subTotalFields.contains(FieldName) && calcWrong() ? QStringLiteral("ErrorCalcExpr") : QString();
    if (Obj->InheritsFromName(QStringLiteral("TCaSummaryViewItem")) ||
        Obj->InheritsFromName(QStringLiteral("TCaSummaryReportViewItem")))
        return FieldName == QLatin1String("CalcExpr") && calcWrong() ? QStringLiteral("ErrorCalcExpr") : QString();
    if (base) {
        // Group rows are recognised by their exact displayed name, so a renamed group falls back
        // to the default colours until its entry here follows. The second strings are the codes
        // looked up in the list.
        static const QList<std::pair<QString, QString>> groups{
            {QStringLiteral("图形参数"), QStringLiteral("ShapeParamGroup")},
            {QStringLiteral("调整值"), QStringLiteral("AdjustGroup")},
            {QStringLiteral("数字化系数"), QStringLiteral("ModulusGroup")},
            {QStringLiteral("描述"), QStringLiteral("Decription")},
            {QStringLiteral("计算结果"), QStringLiteral("CalcRes")},
            {QStringLiteral("计算参数"), QStringLiteral("CalcParam")},
            {QStringLiteral("图形信息"), QStringLiteral("ShapeInfo")},
            {QStringLiteral("其它"), QStringLiteral("OtherGroup")},
        };
        const QString name = base->GetName();
        for (const auto& [group, groupCode] : groups)
            if (name == group)
                return groupCode;
        return QString();
    }
    // Reached by row objects that are not TCaBaseItem and matched no name above; their own class
    // name serves as the code.
    return Obj->ClassName();
}

} // namespace

// --- TCaColorItem ------------------------------------------------------------------------

TCaColorItem::TCaColorItem() : FPreRule(std::make_unique<TCaRule>(QString(), QString())) { }

TCaColorItem::~TCaColorItem() = default;

// The code is held by both the item and its rule, so it is passed on to keep the two equal;
// SetName does the same for the name.
void TCaColorItem::SetCode(const QString& Value)
{
    FCode = Value;
    if (FPreRule)
        FPreRule->SetCode(Value);
}

void TCaColorItem::SetName(const QString& Value)
{
    FName = Value;
    if (FPreRule)
        FPreRule->SetName(Value);
}

bool TCaColorItem::GetConclusion(const TCondSet* ACondSet, QString& Val) const
{
    // Emptied first, so the caller's old text does not survive when there is no rule to ask.
    Val.clear();
    return FPreRule && FPreRule->GetConclusion(ACondSet, Val);
}

// A rule without branches is judged by its own value, otherwise by every leaf, and one bad leaf
// rejects the whole item. "BGC=255;FGC=0" fails for lack of FtSize. FtName and FtStyle are not
// checked, since drawing can do without them.
bool TCaColorItem::IsValidDefinition(QString& Reason) const
{
    QStringList definitions;
    if (FPreRule) {
        if (FPreRule->BranchCount() == 0)
            definitions.append(FPreRule->GetValue());
        else
            CollectLeafValues(FPreRule.get(), definitions);
    }
    for (const QString& definition : definitions) {
        const QStringList pairs = DefinitionPairs(definition);
        qint32 v = 0;
        // Checked in this order, so Reason names the first setting that fails.
        for (const char* name : {"BGC", "FGC", "FtSize"}) {
            if (!IntOf(pairs, name, v)) {
                Reason = QStringLiteral("颜色定义“%1”缺少整数的%2，已略过。").arg(FCode, QLatin1String(name));
                return false;
            }
        }
    }
    return true;
}

int TCaColorItem::ReadFromXMLSysNode(const QDomElement& Node)
{
    GetXMLAttrStr(Node, QStringLiteral("CODE"), FCode);
    GetXMLAttrStr(Node, QStringLiteral("NAME"), FName);
    // The item and its rule share one element: the rule reads from the same node as the item's
    // CODE and NAME.
    if (FPreRule)
        FPreRule->ReadFromXMLSysNode(Node);
    return 0;
}

int TCaColorItem::SaveToXMLSysNode(QDomElement Node)
{
    SetXMLAttrStr(Node, QStringLiteral("CODE"), FCode);
    SetXMLAttrStr(Node, QStringLiteral("NAME"), FName);
    if (FPreRule)
        FPreRule->SaveToXMLSysNode(Node);
    return 0;
}

int TCaColorItem::EndElement(const QString& Name, int& PopAction)
{
    // Asks to be popped at an element named after the class, not at the RULE elements that
    // SaveToXMLSysNode of the list writes.
    if (SameText(Name, ClassName()))
        PopAction = 1;
    return 0;
}

// --- TCaColorList ------------------------------------------------------------------------

TCaColorList::TCaColorList() = default;

TCaColorList::~TCaColorList() = default;

QString TCaColorList::GetDefaultSysFile() { return SysDataPath() + CaConsts::ColorDefineFile; }

TCaColorItem* TCaColorList::GetItem(int Index) const
{
    // The range is tested before the cast, which would turn a negative index into a huge one.
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)].get() : nullptr;
}

// Searches from the front ignoring case, so among items with equal codes the one added first is
// used and the later ones stay hidden.
TCaColorItem* TCaColorList::GetItem(const QString& Code) const
{
    for (const auto& item : FItems)
        if (SameText(item->GetCode(), Code))
            return item.get();
    return nullptr;
}

// The list takes ownership and the item must not be null, because lookups by code dereference
// every entry. The returned pointer stays valid while the list grows, since the vector moves only
// the owning pointers.
TCaColorItem* TCaColorList::Add(std::unique_ptr<TCaColorItem> Item)
{
    FItems.push_back(std::move(Item));
    return FItems.back().get();
}

// Appends to the items already present and does not check the definitions, unlike
// LoadPreRuleFromFile.
int TCaColorList::ReadFromXMLSysNode(const QDomElement& Node)
{
    for (QDomElement e = Node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        auto item = std::make_unique<TCaColorItem>();
        item->ReadFromXMLSysNode(e);
        Add(std::move(item));
    }
    return 0;
}

int TCaColorList::SaveToXMLSysNode(QDomElement Node)
{
    QDomDocument doc = Node.ownerDocument();
    for (const auto& item : FItems) {
        QDomElement rule = doc.createElement(QStringLiteral("RULE"));
        // A QDomElement is a handle to a shared node, so what the item writes into its by-value
        // parameter lands in the attached element.
        Node.appendChild(rule);
        item->SaveToXMLSysNode(rule);
    }
    return 0;
}

// Adds to the items already in the list. The usable items are kept even when the result is false,
// so false means that something was reported, not that nothing was loaded.
bool TCaColorList::LoadPreRuleFromFile(const QString& FileName)
{
    QStringList problems;
    QDomDocument doc;
    QString error;
    if (!QFileInfo(NormalizePathSeparators(FileName)).isFile())
        problems << QStringLiteral("找不到文件“%1”。").arg(QDir::toNativeSeparators(FileName));
    else if (!LoadXMLDocument(FileName, doc, &error))
        problems << error;   // the file, the line and column, and the cause
    else
        for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            auto item = std::make_unique<TCaColorItem>();
            item->ReadFromXMLSysNode(e);
            // Checked here so that drawing a cell never meets a definition it cannot use.
            QString reason;
            // A rejected item is freed at the end of its turn and leaves only its reason behind;
            // the loop goes on with the next element.
            if (item->IsValidDefinition(reason))
                Add(std::move(item));
            else
                problems << reason;
        }
    if (problems.isEmpty())
        return true;
    // Two bad items give one message box with two lines, not two boxes.
    ShowMessageBox(ReadErrorPrefix + problems.join(QLatin1Char('\n')), QString(), mbiError);
    return false;
}

bool TCaColorList::SavePreRuleToFile(const QString& FileName)
{
    QDomElement root;
    QDomDocument doc = NewRuleDocument(QStringLiteral("TLSTRULE"), root);
    SaveToXMLSysNode(root);
    // SaveRuleDocument reports success as 0; any other result is shown to the user and answered
    // with false.
    if (SaveRuleDocument(doc, FileName) == 0)
        return true;
    ShowMessageBox(QStringLiteral("保存颜色定义文件出错：") +
                       QStringLiteral("无法写入文件“%1”。").arg(QDir::toNativeSeparators(FileName)),
                   QString(), mbiError);
    return false;
}

// The tests run from the strongest claim to the weakest: heading, index column, caption and value
// columns, current cell, selected row, and last the kind of row object. Moving one changes which
// colour wins when several apply.
QString TCaColorList::ChooseItemCode(IZephraGrid* Sender, int ACol, int ARow, const QString& FieldName)
{
    // A negative provider row means the grid row has no data row behind it, so it is coloured as a
    // heading.
    const int provRow = Sender->RawToProviderRow(ARow);
    if (provRow < 0)
        return QStringLiteral("caption");
    if (FieldName == QLatin1String("Index"))
        return QStringLiteral("Index");
    // Comes before the current-cell test, so these columns show whether they can be edited even
    // under the cursor.
    if (FieldName == QLatin1String("Caption") || FieldName == QLatin1String("PropValue"))
        return Sender->GetCellCanEdit(ACol, ARow) ? DefaultCode : QStringLiteral("NoEdit");
    if (ACol == Sender->Col() && ARow == Sender->Row())
        return QStringLiteral("CurCell");
    IZephraDataProvider* provider = Sender->GetProvider();
    TObject* obj = provider ? provider->GetRowDataObj(provRow) : nullptr;
    if (!obj)
        return DefaultCode;
    // Without IBaseItem there is no selection state to ask for, so the class name decides
    // directly.
    const IBaseItem* item = Supports<IBaseItem>(obj);
    if (!item)
        return obj->ClassName();
    // Selection hides the error codes of ClassCode: a selected row with a wrong calculation is
    // coloured as selected.
    if (item->GetSelected())
        return QStringLiteral("selected");
    return ClassCode(obj, FieldName);
}

// Colours and size are replaced only when their text is an integer; otherwise the caller's values
// stay. "BGC=255;FGC=0;FtSize=9" sets the background to 255, the font colour to 0 and the size to
// 9.
void TCaColorList::ApplyDefinition(const QString& Definition, TCaCellFont& AFont, qint32& Background)
{
    const QStringList pairs = DefinitionPairs(Definition);
    qint32 v = 0;
    if (IntOf(pairs, "BGC", v))
        Background = v;
    if (IntOf(pairs, "FGC", v))
        AFont.Color = v;
    const TFontStyles style = FontStyleFromText(ValueOfName(pairs, QStringLiteral("FtStyle")));
    // Bold and italic are overwritten each time, on or off, unlike the other settings, which can
    // keep the caller's values.
    AFont.Bold = style.testFlag(fsBold);
    AFont.Italic = style.testFlag(fsItalic);
    const QString name = Trim(ValueOfName(pairs, QStringLiteral("FtName")));
    // An empty name keeps the font the grid passed in.
    if (!name.isEmpty())
        AFont.Name = name;
    if (IntOf(pairs, "FtSize", v))
        AFont.Size = v;
}

void TCaColorList::SetColor(IZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, TCaCellFont& AFont,
                            qint32& Background) const
{
    if (!Sender)
        return;
    try {
        // No conditions are added to this set; it carries only its code and name into the rule.
        const TCondSet conds(QStringLiteral("Color"), QStringLiteral("颜色"));
        const QString code = ChooseItemCode(Sender, ACol, ARow, FieldName);
        // Both an empty code and one without an item end at the default item. If that is missing
        // too, the font and background stay untouched.
        const TCaColorItem* item = code.isEmpty() ? nullptr : GetItem(code);
        if (!item)
            item = GetItem(DefaultCode);
        QString definition;
        if (item && item->GetConclusion(&conds, definition))
            ApplyDefinition(definition, AFont, Background);
    } catch (const ECaException&) {
        // A row object that fails to answer keeps the grid's own colours for its cell.
    }
}
