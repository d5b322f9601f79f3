/*
 * Reads trees of rules and branches from XML and saves them. A DECIDE either names a condition and
 * holds one CONDVAL per branch, or has an empty CONDNAME and is a conclusion with a default and a
 * text. Parser events arrive through StartElement, Characters and EndElement, where a rule and its
 * branches share one TRuleReadState for the current condition names; the DOM path goes down
 * through ReadFromXMLSysNode and ReadLevelNode instead. SaveToFile builds a DOM tree from the list
 * and hands it to SaveRuleDocument, which leaves a file with equal bytes alone.
 */
#include "BusiModel/expressions/unCaRule.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

// QDom promises no attribute order, so the writer is given this one. Equal rules then yield equal
// bytes, which the comparison in SaveRuleDocument depends on.
const QStringList& RuleFileAttrOrder()
{
    static const QStringList order = {
        QStringLiteral("CODE"),     QStringLiteral("NAME"),     QStringLiteral("VAL"),
        QStringLiteral("DISP"),     QStringLiteral("MAX"),      QStringLiteral("MIN"),
        QStringLiteral("SUM"),      QStringLiteral("LX"),       QStringLiteral("Especial"),
        QStringLiteral("SUBSTRACT"), QStringLiteral("CONDNAME"), QStringLiteral("DEFARATE"),
    };
    return order;
}

QDomDocument NewRuleDocument(const QString& RootName, QDomElement& Root)
{
    // The declaration (GB2312) is written with the file.
    QDomDocument doc;
    // QDom nodes are shared handles: what the caller adds to Root also appears in the returned
    // document.
    Root = doc.createElement(RootName);
    doc.appendChild(Root);
    return doc;
}

// Returns 0 when the file holds the document, written now or already equal, and -1 when the
// folder, the encoding or the writing fails.
int SaveRuleDocument(const QDomDocument& Doc, const QString& FileName)
{
    const QString path = NormalizePathSeparators(FileName);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return -1;
    QByteArray bytes;
    try {
        // The whole text is encoded before the file is touched, so an ECaException here leaves the
        // old file as it was.
        bytes = XMLTextToGB2312(XMLDocumentText(Doc, 1, RuleFileAttrOrder()));
    } catch (const ECaException&) {
        return -1;
    }
    // Rules nobody changed leave their file as it is: a project saved without a change keeps
    // its bytes.
    QFile existing(path);
    // Comparing the sizes first avoids reading a file that must differ anyway. For a missing file
    // QFile gives size 0 and the open fails, so the code goes on to write.
    if (existing.size() == bytes.size() && existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return 0;
    // The file has to be closed before it is replaced; on Windows an open handle can block that.
    existing.close();
    QString error;
    return AtomicWriteFile(path, bytes, &error) ? 0 : -1;
}

void CheckProjectRuleFile(const QString& SysFile, const QString& ProjectFile, const QString& BakFile)
{
    // A project file that exists is not overwritten, and its backup is left alone with it.
    if (!DocumentOpen() || QFileInfo::exists(ProjectFile))
        return;
    QDir().mkpath(QFileInfo(ProjectFile).absolutePath());
    // A copy that fails leaves the file missing; the rules are then read from the backup or
    // the system file.
    (void)CopyFileReplacing(SysFile, ProjectFile);
    // The backup is taken from the system file as well, not from the new project file, so it does
    // not depend on the first copy having worked.
    if (!BakFile.isEmpty())
        (void)CopyFileReplacing(SysFile, BakFile);
}

bool IsRuleElement(const QString& Name, QLatin1String Element) { return SameText(Name, Element); }

namespace {

const QLatin1String sDecide("DECIDE");
const QLatin1String sCondVal("CONDVAL");
const QLatin1String sRule("RULE");

QString NotImplementedMessage() { return QStringLiteral("方法未实现！"); }

// On the condition-name stack in place of a conclusion DECIDE (empty CONDNAME with its
// default): U+FFFF cannot appear in XML, so no condition name equals it.
const QString ConclusionMarker(QChar(0xFFFF));

[[noreturn]] void RaiseBranchesInConclusion()
{
    throw EXMLError(QStringLiteral("结论（CONDNAME为空且带默认值的DECIDE）之下不能再有CONDVAL分支"));
}

// Equal children, in order, of two rules or two branches.
template <class TOwner> bool SameBranches(const TOwner& Mine, const TOwner& Other)
{
    // Both lists must have the same length, which the two Equals methods check before calling.
    // Position counts: the same branches in another order are not equal.
    for (int i = 0; i < Mine.BranchCount(); ++i) {
        const TCaRuleBranch* mine = Mine.CaBranch(i);
        if (!mine || !mine->Equals(Other.Branch(i)))
            return false;
    }
    return true;
}

// Appends (through Append) a copy of each child of the source rule or branch.
template <class TOwner>
void CopyBranches(const std::function<TRuleBranch*(const QString&, const QString&)>& Append,
                  const TOwner& Source)
{
    // Append creates a branch of the target's own kind, and the virtual Assign then copies the
    // fields and goes down into the children, so one call copies a whole subtree. A child that
    // Append refuses is left out and the rest still follow.
    for (int i = 0; i < Source.BranchCount(); ++i) {
        const TRuleBranch* from = Source.Branch(i);
        if (auto* copy = dynamic_cast<TCaRuleBranch*>(Append(from->BranchName(), from->BranchValue())))
            copy->Assign(from);
    }
}

} // namespace

// --- TCaRuleBranch -----------------------------------------------------------------

TCaRuleBranch::TCaRuleBranch(const QString& name, const QString& value) : TRuleBranch(name, value) { }

std::unique_ptr<TRuleBranch> TCaRuleBranch::CreateRuleBranch(const QString& name, const QString& value)
{
    return std::make_unique<TCaRuleBranch>(name, value);
}

TCaRuleBranch* TCaRuleBranch::CaBranch(int index) const { return dynamic_cast<TCaRuleBranch*>(Branch(index)); }

const QString& TCaRuleBranch::ConclusionCondName() { return ConclusionMarker; }

// Finds the one state that the whole tree shares, since a name pushed by one branch must be seen
// and popped at the right depth by others.
TRuleReadState& TCaRuleBranch::ReadState()
{
    if (auto* rule = dynamic_cast<TCaRule*>(OwnerRule()))
        return rule->FReadState;
    TCaRuleBranch* top = this;
    // Without an owning TCaRule the topmost TCaRuleBranch holds the state. The loop runs to the
    // root and passes over parents of other classes, so each branch of the tree ends at the same
    // holder.
    for (TRuleBranch* p = ParentBranch(); p; p = p->ParentBranch())
        if (auto* b = dynamic_cast<TCaRuleBranch*>(p))
            top = b;
    // Created on first use, so branches that belong to a rule or are never parsed carry no state
    // of their own.
    if (!top->FOwnReadState)
        top->FOwnReadState = std::make_unique<TRuleReadState>();
    return *top->FOwnReadState;
}

// An ECaException does not leave this method; it marks the stream as failed. WriteToStream still
// returns 0, so a caller learns of the failure from the stream, not from the return value.
void TCaRuleBranch::WriteText(QIODevice* Stream, QStringView Text)
{
    try {
        WriteXMLText(Stream, Text, XMLWriteMode);
    } catch (const ECaException&) {
        if (Stream)
            MarkStreamWriteFailed(Stream);
    }
}

// Writes a branch or an object that supports ICaPersistent; null and other objects write nothing.
// As in WriteText, a failure marks the stream, and the caller goes on with the next child.
void TCaRuleBranch::WriteChild(QIODevice* Stream, TObject* Child, const QString& ElementName)
{
    if (!Child)
        return;
    try {
        if (auto* branch = dynamic_cast<TCaRuleBranch*>(Child)) {
            branch->FNodeName = ElementName;
            branch->WriteToStream(Stream);
        } else if (auto* persistent = Supports<ICaPersistent>(Child)) {
            persistent->WriteToStream(Stream);
        }
    } catch (const ECaException&) {
        if (Stream)
            MarkStreamWriteFailed(Stream);
    }
}

bool TCaRuleBranch::GetBranchRuleByCode(const QString&, TCaRuleBranch*&) const { return false; }

// Writes the branch as text without a DOM. A leaf with value "A", default "0" and conclusion "5"
// becomes a CONDVAL with VAL "A" around a DECIDE with empty CONDNAME, DEFARATE "0" and the text
// "5".
int TCaRuleBranch::WriteToStream(QIODevice* Stream)
{
    WriteText(Stream, QStringLiteral("<CONDVAL VAL=\"") + XMLEncodeStr(FBranchValue) + QStringLiteral("\">"));
    if (BranchCount() == 0) {
        WriteText(Stream, QStringLiteral("<DECIDE CONDNAME=\"\" DEFARATE=\"") + XMLEncodeStr(FDefValue)
                              + QStringLiteral("\">") + XMLEncodeStr(FValue));
    } else {
        // One DECIDE covers the whole level, so the children must share a condition name; the
        // first child's is written for them.
        WriteText(Stream, QStringLiteral("<DECIDE CONDNAME=\"") + XMLEncodeStr(Branch(0)->BranchName())
                              + QStringLiteral("\">"));
        for (int i = 0; i < BranchCount(); ++i)
            WriteChild(Stream, Branch(i), QString(sCondVal));
    }
    WriteText(Stream, u"</DECIDE></CONDVAL>");
    return 0;
}

int TCaRuleBranch::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // Each start tag empties the text, so what Characters gathers afterwards belongs to the
    // conclusion just opened.
    FValue.clear();
    if (Name == SelfAttrMarker) {
        // Reached through the marker call that the parent makes right after appending this branch,
        // with the attributes of its CONDVAL.
        SetBranchValue(Attrs.GetValueFromName("VAL"));
        return 0;
    }
    if (IsRuleElement(Name, sDecide)) {
        const QString cond = Attrs.GetValueFromName("CONDNAME");
        // An empty CONDNAME makes the DECIDE a conclusion, which needs its default.
        if (cond.isEmpty()) {
            FDefValue = Attrs.GetValueFromName("DEFARATE");
            // A conclusion pushes an entry too, because EndElement pops one for each DECIDE. The
            // marker also lets the CONDVAL case below tell a conclusion from a level.
            ReadState().CondNames.Push(ConclusionMarker);
            NotifyChanged();
        } else {
            // Example: DECIDE "b" pushes b, and the first CONDVAL in it peeks b and becomes a
            // child named b. That child's conclusion pushes the marker and pops it at its end, so
            // the next CONDVAL peeks b again.
            ReadState().CondNames.Push(cond);
        }
        return 0;
    }
    if (IsRuleElement(Name, sCondVal)) {
        // An empty stack (a CONDVAL right inside a CONDVAL) stops the read silently.
        const QString cond = ReadState().CondNames.Peek();
        if (cond == ConclusionMarker)
            RaiseBranchesInConclusion();
        // The value is still unknown to AppendBranch and is left empty; the marker call below
        // fills it in. That call is virtual, so a subclass reads its additional attributes there.
        auto* child = dynamic_cast<TCaRuleBranch*>(AppendBranch(cond, QString()));
        if (!child)
            return -1;
        TObject* none = nullptr;
        const int result = child->StartElement(SelfAttrMarker, Attrs, none);
        // Hands the new branch to the reader as the object for what lies inside this CONDVAL;
        // EndElement gives it up again with PopAction 1.
        Child = child;
        return result;
    }
    // An unknown element is an error inside a branch, whereas TCaRule::StartElement lets it pass
    // with 0.
    return -1;
}

int TCaRuleBranch::EndElement(const QString& Name, int& PopAction)
{
    if (IsRuleElement(Name, sCondVal))
        PopAction = 1;
    else if (IsRuleElement(Name, sDecide))
        ReadState().CondNames.Pop();
    return 0;
}

int TCaRuleBranch::Characters(const QString& Name, const QString& Text)
{
    // Only the text of a conclusion is the branch's: blanks between the tags of an indented
    // file reach the branch inside its CONDVAL or its level DECIDE.
    if (BranchCount() == 0 && !Text.isEmpty() && IsRuleElement(Name, sDecide)) {
        // Appended rather than set, since a parser may deliver one text in several pieces.
        FValue += Text;
        NotifyChanged();
    }
    return 0;
}

void TCaRuleBranch::ReadCondValNode(const QDomElement&) { }

// Serves rules and branches alike: Append decides where the new branches go. Elements other than
// CONDVAL are skipped, and a branch that Append refuses is dropped with all that lies below it.
void TCaRuleBranch::ReadLevelNode(const TAppendBranch& Append, const QDomElement& Decide)
{
    QString cond;
    GetXMLAttrStr(Decide, QStringLiteral("CONDNAME"), cond);
    for (QDomElement cv = Decide.firstChildElement(); !cv.isNull(); cv = cv.nextSiblingElement()) {
        if (!IsRuleElement(cv.tagName(), sCondVal))
            continue;
        QString value;
        GetXMLAttrStr(cv, QStringLiteral("VAL"), value);
        auto* branch = dynamic_cast<TCaRuleBranch*>(Append(cond, value));
        if (!branch)
            continue;
        branch->SetDefValue(QString());
        // Lets a subclass read its own attributes from the CONDVAL; the base version does nothing.
        branch->ReadCondValNode(cv);
        // Just the first element inside the CONDVAL is read, as its DECIDE. Without one, the
        // branch keeps an empty default.
        const QDomElement inner = cv.firstChildElement();
        if (!inner.isNull())
            branch->ReadFromXMLSysNode(inner);
    }
}

// The branches must be non-null and share one condition name, because the first one's name is
// written for the whole level. Each branch then fills its own CONDVAL, which leads back here for
// deeper levels.
void TCaRuleBranch::SaveLevelNode(const std::vector<TCaRuleBranch*>& Branches, QDomElement Parent)
{
    QDomDocument doc = Parent.ownerDocument();
    QDomElement decide = doc.createElement(QString(sDecide));
    SetXMLAttrStr(decide, QStringLiteral("CONDNAME"), Branches.empty() ? QString() : Branches.front()->BranchName());
    Parent.appendChild(decide);
    for (TCaRuleBranch* b : Branches) {
        QDomElement condVal = doc.createElement(QString(sCondVal));
        decide.appendChild(condVal);
        b->SaveToXMLSysNode(condVal);
    }
}

void TCaRuleBranch::SaveConclusionNode(QDomElement Parent, const QString& DefValue, const QString& Value)
{
    QDomDocument doc = Parent.ownerDocument();
    QDomElement decide = doc.createElement(QString(sDecide));
    SetXMLAttrStr(decide, QStringLiteral("CONDNAME"), QString());
    // Written even when the default is empty: ReadFromXMLSysNode recognises a conclusion by the
    // presence of this attribute, not by its text.
    SetXMLAttrStr(decide, QStringLiteral("DEFARATE"), DefValue);
    if (!Value.isEmpty())
        decide.appendChild(doc.createTextNode(Value));
    Parent.appendChild(decide);
}

// Node is the DECIDE inside the branch's CONDVAL, while SaveToXMLSysNode below takes the CONDVAL
// itself. VAL and the other CONDVAL attributes have been read by ReadLevelNode before this call.
int TCaRuleBranch::ReadFromXMLSysNode(const QDomElement& Node)
{
    if (Node.hasAttribute(QStringLiteral("DEFARATE"))) {
        SetDefValue(Node.attribute(QStringLiteral("DEFARATE")));
        SetValue(Node.text());
        return 0;
    }
    ReadLevelNode([this](const QString& n, const QString& v) { return AppendBranch(n, v); }, Node);
    return 0;
}

int TCaRuleBranch::SaveToXMLSysNode(QDomElement Node)
{
    SetXMLAttrStr(Node, QStringLiteral("VAL"), FBranchValue);
    // Below the first level an empty condition name would be written as a conclusion that
    // holds branches, which no reader accepts: the save is refused instead.
    if (BranchCount() > 0 && Branch(0)->BranchName().isEmpty())
        throw EWriteError(QStringLiteral("规则分支\"%1\"之下的条件名为空，规则文件无法保存").arg(FBranchValue));
    if (BranchCount() > 0) {
        // A branch saves either its children or its conclusion; with children, its own default and
        // text are not written.
        std::vector<TCaRuleBranch*> children;
        for (int i = 0; i < BranchCount(); ++i)
            children.push_back(CaBranch(i));
        SaveLevelNode(children, Node);
    } else {
        SaveConclusionNode(Node, FDefValue, FValue);
    }
    return 0;
}

bool TCaRuleBranch::Equals(const TObject* Obj) const
{
    const auto* other = dynamic_cast<const TCaRuleBranch*>(Obj);
    // The class names must match, so a branch of a subclass does not equal a plain one. Texts are
    // compared exactly, case included, and fields that a subclass adds are not looked at here.
    if (!other || other->ClassName() != ClassName())
        return false;
    if (other->BranchCount() != BranchCount() || other->FBranchName != FBranchName
        || other->FBranchValue != FBranchValue || other->FValue != FValue || other->FDefValue != FDefValue)
        return false;
    return SameBranches(*this, *other);
}

void TCaRuleBranch::Assign(const TObject* Source)
{
    const auto* src = dynamic_cast<const TCaRuleBranch*>(Source);
    if (!src || src == this)
        return;
    FBranchName = src->FBranchName;
    FBranchValue = src->FBranchValue;
    // The old children go before the new ones are added. The source must therefore not lie below
    // this branch, or it would be removed before it is copied.
    ClearBranch();
    CopyBranches([this](const QString& n, const QString& v) { return AppendBranch(n, v); }, *src);
    // After the children: adding the first child empties the stored texts.
    FValue = src->FValue;
    FDefValue = src->FDefValue;
    NotifyChanged();
}

// --- TCaRule -----------------------------------------------------------------------

TCaRule::TCaRule(const QString& code, const QString& name) : TRule(code, name) { }

std::unique_ptr<TRuleBranch> TCaRule::CreateRuleBranch(const QString& name, const QString& value)
{
    return std::make_unique<TCaRuleBranch>(name, value);
}

TCaRuleBranch* TCaRule::CaBranch(int index) const { return dynamic_cast<TCaRuleBranch*>(Branch(index)); }

void TCaRule::SetLXConclu(bool Value)
{
    FLXConclu = Value;
    NotifyChanged();
}

bool TCaRule::GetBranchRuleByCode(const QString&, TCaRuleBranch*&) const { return false; }

// True when the set holds the branch's condition with another value. For a branch A = 1, the set A
// = 2 gives true, while A = 1 or a set with just B = 2 gives false. If the set names A twice, one
// differing value is enough. condSet must not be null.
bool TCaRule::ElseBranchApplies(const QString& branchName, const QString& branchValue, const TCondSet* condSet) const
{
    const int n = condSet->Count();
    for (int k = 0; k < n; ++k)
        if (SameText(condSet->GetCondNameByIndex(k), branchName)
            && !SameText(condSet->GetCondValByIndex(k), branchValue))
            return true;
    return false;
}

int TCaRule::WriteToStream(QIODevice*) { throw ENotImplemented(NotImplementedMessage()); }

int TCaRule::ReadFromXMLNode(const QDomElement&) { throw ENotImplemented(QStringLiteral("not implement!")); }

int TCaRule::SaveToXMLNode(QDomElement) { throw ENotImplemented(QStringLiteral("not implement!")); }

int TCaRule::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (Name == SelfAttrMarker) {
        const QString code = Attrs.GetValueFromName("CODE");
        const QString name = Attrs.GetValueFromName("NAME");
        SetCode(code);
        SetName(name);
        SetLXConclu(XMLStrToBool(Attrs.ValueFromNameDef("LX", QString())));
        return 0;
    }
    if (IsRuleElement(Name, sDecide)) {
        // The first-level name is kept apart from the stack, since the rule itself opens this
        // DECIDE; the CONDVAL case below gives it to each first-level branch.
        FReadState.RuleCondName = Attrs.GetValueFromName("CONDNAME");
        // The conclusion of a rule without branches: the DOM writer gives the default in
        // DEFARATE and the conclusion as the text; the older form is "default|conclusion".
        FReadingConclusion = FReadState.RuleCondName.isEmpty() && Attrs.HasAttribute("DEFARATE");
        if (FReadingConclusion) {
            SetDefValue(Attrs.GetValueFromName("DEFARATE"));
            // Characters adds to the value piece by piece, so it has to start out empty.
            SetValue(QString());
        }
        return 0;
    }
    if (IsRuleElement(Name, sCondVal)) {
        if (FReadingConclusion)
            RaiseBranchesInConclusion();
        auto* branch = dynamic_cast<TCaRuleBranch*>(AppendBranch(FReadState.RuleCondName, QString()));
        if (!branch)
            return -1;   // a second condition name on the first level
        // Each first-level branch starts with an empty stack, so a name left over from the branch
        // before cannot be taken for a level of this one.
        FReadState.CondNames.Clear();
        TObject* none = nullptr;
        const int result = branch->StartElement(SelfAttrMarker, Attrs, none);
        Child = branch;
        return result;
    }
    return 0;
}

// Ends just the rule's own DECIDE and RULE; a DECIDE inside a branch is handled by the branch.
// Clearing the flag lets a later DECIDE of the same rule hold branches again.
int TCaRule::EndElement(const QString& Name, int& PopAction)
{
    if (IsRuleElement(Name, sRule))
        PopAction = 1;
    else if (IsRuleElement(Name, sDecide))
        FReadingConclusion = false;
    return 0;
}

int TCaRule::Characters(const QString& Name, const QString& Text)
{
    if (!IsRuleElement(Name, sDecide))
        return 0;
    if (FReadingConclusion) {
        SetValue(GetValue() + Text);
        return 0;
    }
    // Older form: "0|a+b" gives the default "0" and the conclusion "a+b". Just the first bar
    // splits, so "0|a|b" gives the conclusion "a|b". Text without a bar, such as blanks between
    // tags, is ignored.
    const qsizetype bar = Text.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        SetDefValue(Text.left(bar));
        SetValue(Text.mid(bar + 1));
    }
    return 0;
}

int TCaRule::SaveToXMLSysNode(QDomElement Node)
{
    SetXMLAttrStr(Node, QStringLiteral("CODE"), GetCode());
    SetXMLAttrStr(Node, QStringLiteral("NAME"), GetName());
    SetXMLAttrBool(Node, QStringLiteral("LX"), FLXConclu);
    // A rule is saved with either its conclusion or its branches. Once it has branches, its
    // default and its conclusion text do not reach the file.
    if (BranchCount() == 0) {
        TCaRuleBranch::SaveConclusionNode(Node, GetDefValue(), GetValue());
    } else {
        std::vector<TCaRuleBranch*> branches;
        for (int i = 0; i < BranchCount(); ++i)
            branches.push_back(CaBranch(i));
        TCaRuleBranch::SaveLevelNode(branches, Node);
    }
    return 0;
}

// Fills the rule from its RULE element. Branches it already has are not cleared first, so a clean
// result needs a rule without any.
int TCaRule::ReadFromXMLSysNode(const QDomElement& Node)
{
    QString text;
    GetXMLAttrStr(Node, QStringLiteral("CODE"), text);
    SetCode(text);
    GetXMLAttrStr(Node, QStringLiteral("NAME"), text);
    SetName(text);
    // Starts from the present value and is stored just when the attribute could be read, so a file
    // without LX leaves the setting alone.
    bool lx = FLXConclu;
    if (GetXMLAttrBool(Node, QStringLiteral("LX"), lx) == 0)
        SetLXConclu(lx);
    for (QDomElement decide = Node.firstChildElement(); !decide.isNull(); decide = decide.nextSiblingElement()) {
        QString cond;
        GetXMLAttrStr(decide, QStringLiteral("CONDNAME"), cond);
        // Here the empty condition name marks the conclusion, while a branch goes by the presence
        // of DEFARATE.
        if (cond.isEmpty()) {
            QString def;
            GetXMLAttrStr(decide, QStringLiteral("DEFARATE"), def);
            SetDefValue(def);
            SetValue(decide.text());
        } else {
            TCaRuleBranch::ReadLevelNode([this](const QString& n, const QString& v) { return AppendBranch(n, v); },
                                         decide);
        }
    }
    return 0;
}

bool TCaRule::Equals(const TObject* Obj) const
{
    const auto* other = dynamic_cast<const TCaRule*>(Obj);
    // As for branches, rules of different classes are unequal even when their contents agree.
    if (!other || other->ClassName() != ClassName())
        return false;
    if (other->BranchCount() != BranchCount() || other->FCode != FCode || other->FName != FName
        || other->FLXConclu != FLXConclu)
        return false;
    return SameBranches(*this, *other);
}

void TCaRule::Assign(const TObject* Source)
{
    const auto* src = dynamic_cast<const TCaRule*>(Source);
    if (!src || src == this)
        return;
    FCode = src->FCode;
    FName = src->FName;
    FValue = src->FValue;
    FDefValue = src->FDefValue;
    FLXConclu = src->FLXConclu;
    ClearBranch();
    CopyBranches([this](const QString& n, const QString& v) { return AppendBranch(n, v); }, *src);
    NotifyChanged();
}

// --- TCaRuleFileList -----------------------------------------------------------------

TCaRuleFileList::TCaRuleFileList(QLatin1String RootElement)
    : FRootElement(RootElement), FStorageOper(std::make_unique<TCaStorageOper>())
{
    // The storage object gets a plain pointer back to this list. The list owns it, so it does not
    // outlive the list.
    FStorageOper->SetOwenr(this);
}

// Defaulted here rather than inline because destroying the unique_ptr needs the full
// TCaStorageOper class.
TCaRuleFileList::~TCaRuleFileList() = default;

int TCaRuleFileList::LoadFromFile(const QString& FileName)
{
    // Set before loading, so it names the requested file even when the load fails.
    FCurrentFile = FileName;
    return FStorageOper->LoadFromFile(FileName);
}

int TCaRuleFileList::SaveToFile(const QString& FileName)
{
    try {
        QDomElement root;
        QDomDocument doc = NewRuleDocument(QString(FRootElement), root);
        // The whole tree is built in memory before SaveRuleDocument goes to the disk. If a rule
        // refuses to be saved, the exception ends in -1 and the file on disk stays as it was.
        SaveToXMLSysNode(root);
        return SaveRuleDocument(doc, FileName);
    } catch (const std::exception&) {
        return -1;
    }
}

void TCaRuleFileList::AssignRules(const TCaRuleFileList& Source)
{
    // Without this test, assigning a list to itself would empty it in Clear before anything was
    // copied.
    if (&Source == this)
        return;
    SetVer(Source.GetVer());
    Clear();
    for (int i = 0; i < Source.Count(); ++i) {
        // CreateRule is virtual, so the copies are of this list's own rule class; it must return a
        // TCaRule or a subclass of it. Code and name start out empty because Assign sets them
        // together with the branches.
        auto* rule = dynamic_cast<TCaRule*>(AppendRule(CreateRule(QString(), QString())));
        rule->Assign(Source.GetItem(i));
    }
}

int TCaRuleFileList::WriteToStream(QIODevice*) { throw ENotImplemented(NotImplementedMessage()); }

int TCaRuleFileList::ReadFromXMLNode(const QDomElement& Node)
{
    for (QDomElement e = Node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        QString code;
        QString name;
        // Code and name are read here for AddItem; ReadFromXMLSysNode then reads the whole
        // element, these two included.
        GetXMLAttrStr(e, QStringLiteral("CODE"), code);
        GetXMLAttrStr(e, QStringLiteral("NAME"), name);
        if (auto* rule = dynamic_cast<TCaRule*>(AddItem(code, name)))
            rule->ReadFromXMLSysNode(e);
    }
    return 0;
}

int TCaRuleFileList::SaveToXMLNode(QDomElement Node) { return SaveToXMLSysNode(Node); }

int TCaRuleFileList::SaveToXMLSysNode(QDomElement Node)
{
    QDomDocument doc = Node.ownerDocument();
    for (int i = 0; i < Count(); ++i) {
        QDomElement e = doc.createElement(QString(sRule));
        Node.appendChild(e);
        // Passes the rule its own RULE element, where a subclass adds its attributes to those of
        // the base.
        if (auto* rule = dynamic_cast<TCaRule*>(GetItem(i)))
            rule->SaveToXMLSysNode(e);
    }
    return 0;
}

int TCaRuleFileList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // Other elements, such as the root, pass without an error and without a new object.
    if (!IsRuleElement(Name, sRule))
        return 0;
    // Every RULE element is a rule of its own, also when an earlier one has no code yet.
    auto* rule = dynamic_cast<TCaRule*>(AppendRule(CreateRule(QString(), QString())));
    TObject* none = nullptr;
    // The rule is already in the list when its attributes are read, so a failure here leaves it
    // there along with the rules before it.
    const int result = rule->StartElement(SelfAttrMarker, Attrs, none);
    Child = rule;
    return result;
}

int TCaRuleFileList::EndElement(const QString& Name, int& PopAction)
{
    // Just the end of the root element finishes the list; the end of a RULE is handled by the rule
    // itself.
    if (IsRuleElement(Name, FRootElement))
        PopAction = 1;
    return 0;
}
