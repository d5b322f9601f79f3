#pragma once
// Persistent decision rules: the rule and branch classes every rule library derives from,
// and the XML form of a rule tree. A RULE holds one DECIDE; a level DECIDE names the
// condition of its CONDVAL branches, a conclusion DECIDE (empty CONDNAME) holds the default
// in DEFARATE and the conclusion as its text; each CONDVAL holds exactly one DECIDE.
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/expressions/unRule.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDomDocument>
#include <functional>
#include <memory>
#include <vector>

class TCaStorageOper;

// What the event reader needs while it reads one rule: the condition names of the open
// DECIDE elements below the first level, and the condition name of the rule's first level.
// Each rule keeps its own (its branches use their rule's), so any number of rule files can
// be read at once, in turns or in threads.
struct TRuleReadState {
    TCaStringStack CondNames;
    QString RuleCondName;
};

// The order in which rule files list the attributes of their elements.
const QStringList& RuleFileAttrOrder();
// A rule file: a DOM document with its document element (Root).
QDomDocument NewRuleDocument(const QString& RootName, QDomElement& Root);
// Saves a rule file in GB2312 (a character that GB2312 lacks as a character reference),
// creating its folder: 0, or -1 when it could not be written (the old file is then left as
// it was).
int SaveRuleDocument(const QDomDocument& Doc, const QString& FileName);
// While a project is open and its copy of a rule file is missing: copies the system file
// there, and to the backup unless that is "".
void CheckProjectRuleFile(const QString& SysFile, const QString& ProjectFile,
                          const QString& BakFile = QString());

// A branch that reads and writes itself as a CONDVAL element.
class TCaRuleBranch : public TRuleBranch, public ICaPersistent {
    Q_GADGET
    CA_CLASS(TCaRuleBranch, TRuleBranch)

public:
    TCaRuleBranch(const QString& name, const QString& value);

    std::unique_ptr<TRuleBranch> CreateRuleBranch(const QString& name, const QString& value) override;

    // Writes in the current XMLWriteMode. A failed write does not raise: it is remembered on
    // the stream, so that the save that owns the stream reports it.
    virtual void WriteText(QIODevice* Stream, QStringView Text);
    // Nothing for no child; a rule branch child is written with its WriteToStream under the
    // name (kept in its NodeName), another persistent child through its interface.
    virtual void WriteChild(QIODevice* Stream, TObject* Child, const QString& ElementName);
    // The child whose value is the code; false (Branch untouched) here.
    virtual bool GetBranchRuleByCode(const QString& Code, TCaRuleBranch*& Branch) const;
    // Same class, name, value, stored conclusion and default, and equal children in order.
    virtual bool Equals(const TObject* Obj) const;
    // From another rule branch: name, value, stored conclusion and default, and copies of
    // its children. Anything else changes nothing.
    virtual void Assign(const TObject* Source);

    // The CONDVAL element with the branch's value, the level DECIDE with the children or
    // the conclusion DECIDE. Answers 0.
    int WriteToStream(QIODevice* Stream) override;
    // Reads the children (or the conclusion) from the DECIDE inside the branch's CONDVAL.
    int ReadFromXMLSysNode(const QDomElement& Node) override;
    // Writes the branch into its own CONDVAL element.
    int SaveToXMLSysNode(QDomElement Node) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    int Characters(const QString& Name, const QString& Text) override;

    // A branch has no file of its own: both answer -1.
    int LoadFromFile(const QString&) { return -1; }
    int SaveToFile(const QString&) { return -1; }

    // The child at the index as a rule branch; none outside.
    TCaRuleBranch* CaBranch(int index) const;
    QString GetNodeName() const { return FNodeName; }
    // The stored conclusion and default, whatever the children.
    QString StoredValue() const { return FValue; }
    QString StoredDefValue() const { return FDefValue; }

protected:
    // Reads what a library adds to the CONDVAL element of a branch read from the DOM (the
    // value is read by the parent); nothing here.
    virtual void ReadCondValNode(const QDomElement& CondVal);
    using TAppendBranch = std::function<TRuleBranch*(const QString&, const QString&)>;
    // Reads the CONDVAL children of a level DECIDE element: each becomes a branch made by
    // Append under the level's condition name, reads its CONDVAL and then its own DECIDE.
    static void ReadLevelNode(const TAppendBranch& Append, const QDomElement& Decide);
    // Writes the level DECIDE holding the branches, named by the first one's condition.
    static void SaveLevelNode(const std::vector<TCaRuleBranch*>& Branches, QDomElement Parent);
    // The conclusion DECIDE.
    static void SaveConclusionNode(QDomElement Parent, const QString& DefValue, const QString& Value);

    // The read state of the branch's rule; a branch made on its own shares that of the top
    // branch above it.
    TRuleReadState& ReadState();
    // Pushed on the condition-name stack for a conclusion DECIDE: a CONDVAL inside one is
    // refused, since no writer could write both.
    static const QString& ConclusionCondName();

    QString FNodeName;

    friend class TCaRule;

private:
    std::unique_ptr<TRuleReadState> FOwnReadState;
};

// A rule that reads and writes itself inside its RULE element.
class TCaRule : public TRule, public ICaPersistent {
    Q_GADGET
    CA_CLASS(TCaRule, TRule)
    Q_PROPERTY(bool LXConclu READ GetLXConclu WRITE SetLXConclu)

public:
    TCaRule(const QString& code, const QString& name);

    std::unique_ptr<TRuleBranch> CreateRuleBranch(const QString& name, const QString& value) override;

    // The first-level branch whose value is the code; false (Branch untouched) here.
    virtual bool GetBranchRuleByCode(const QString& Code, TCaRuleBranch*& Branch) const;
    // Same class, code, name, LX flag and equal branches in order; the rule's own
    // conclusion and default are not compared.
    virtual bool Equals(const TObject* Obj) const;
    // From another rule: code, name, conclusion, default, LX flag and copies of its branches.
    virtual void Assign(const TObject* Source);

    // Raise ENotImplemented: rules are written through their library.
    int WriteToStream(QIODevice* Stream) override;
    int ReadFromXMLNode(const QDomElement& Node) override;
    int SaveToXMLNode(QDomElement Node) override;
    // Reads (writes) the rule from (into) its RULE element.
    int ReadFromXMLSysNode(const QDomElement& Node) override;
    int SaveToXMLSysNode(QDomElement Node) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    int Characters(const QString& Name, const QString& Text) override;

    int LoadFromFile(const QString&) { return -1; }
    int SaveToFile(const QString&) { return -1; }

    TCaRuleBranch* CaBranch(int index) const;
    // The LX flag: read, written, copied and compared with the rule; the walk ignores it.
    bool GetLXConclu() const { return FLXConclu; }
    void SetLXConclu(bool Value);

protected:
    // An else branch is the fallback only when the set holds the level's condition with
    // another value: a level whose condition is missing from the set has no fallback.
    bool ElseBranchApplies(const QString& branchName, const QString& branchValue,
                           const TCondSet* condSet) const override;

    bool FLXConclu = false;

private:
    friend class TCaRuleBranch;
    TRuleReadState FReadState;
    // While the event reader is inside a conclusion DECIDE that carries DEFARATE.
    bool FReadingConclusion = false;
};

// The element names of rule files, compared ignoring the case of ASCII letters.
bool IsRuleElement(const QString& Name, QLatin1String Element);

// The first child of a rule or branch whose value is the code (ASCII case ignored); false
// (Branch none) when there is none.
template <class TOwner>
bool FindBranchByCode(const TOwner& Owner, const QString& Code, TCaRuleBranch*& Branch)
{
    for (int i = 0; i < Owner.BranchCount(); ++i) {
        TCaRuleBranch* b = Owner.CaBranch(i);
        if (b && SameText(b->BranchValue(), Code)) {
            Branch = b;
            return true;
        }
    }
    Branch = nullptr;
    return false;
}

// A rule library kept in a rule file: its document element (named by the library) holds one
// RULE element per rule.
class TCaRuleFileList : public TRuleList, public ICaPersistent {
    Q_GADGET
    CA_CLASS(TCaRuleFileList, TRuleList)

public:
    explicit TCaRuleFileList(QLatin1String RootElement);
    ~TCaRuleFileList() override;

    // Sets the current file and reads the file through the event reader: 0, or -1 for a
    // missing file (the list as it was). The rules read are added behind those held. A
    // damaged file raises the reader's failure after what came before the fault was read.
    int LoadFromFile(const QString& FileName) override;
    // Writes the whole list as a new file: 0, or -1 when anything fails (nothing raised).
    int SaveToFile(const QString& FileName) override;

    QString GetCurrentFile() const { return FCurrentFile; }
    void SetCurrentFile(const QString& Value) { FCurrentFile = Value; }

    // Raises ENotImplemented: the list is written only as a file of its own.
    int WriteToStream(QIODevice* Stream) override;
    // Every child element (a RULE) of the element: the rule of its code, read from it.
    int ReadFromXMLNode(const QDomElement& Node) override;
    int SaveToXMLNode(QDomElement Node) override;
    // One RULE child per rule.
    int SaveToXMLSysNode(QDomElement Node) override;
    // Every RULE element starts a new rule that reads it.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    // The end of the document element ends the read of the list.
    int EndElement(const QString& Name, int& PopAction) override;

protected:
    // The version and copies of all the rules of the other list, in place of those held.
    void AssignRules(const TCaRuleFileList& Source);
    // The first rule whose code is the code (ASCII case ignored); none when none.
    TRule* FindRuleByCode(const QString& Code) const { return GetItem(IndexOf(Code)); }
    // The cached lookup of a label or name builder: without an object, the rule of First;
    // with a rule (TRuleT), its first-level branch of Middle; with a branch (TBranchT), its
    // child of Last. None for any other object or when nothing is found (a miss is not
    // cached).
    template <class TRuleT, class TBranchT>
    TObject* CachedRuleLookup(TCaHashTableObject& Cache, TObject* Obj, const QString& First,
                              const QString& Middle, const QString& Last) const;

private:
    QLatin1String FRootElement;
    QString FCurrentFile;
    std::unique_ptr<TCaStorageOper> FStorageOper;
};

template <class TRuleT, class TBranchT>
TObject* TCaRuleFileList::CachedRuleLookup(TCaHashTableObject& Cache, TObject* Obj, const QString& First,
                                           const QString& Middle, const QString& Last) const
{
    auto* rule = dynamic_cast<TRuleT*>(Obj);
    auto* branch = dynamic_cast<TBranchT*>(Obj);
    if (Obj && !rule && !branch)
        return nullptr;
    // The key holds the object asked and each key text apart, so lookups of different steps
    // or of texts that join alike never share an entry.
    const quint8 kind = !Obj ? 0 : rule ? 1 : 2;
    const QStringList parts = Obj ? QStringList{QString::number(quintptr(Obj), 16), First, Middle, Last}
                                  : QStringList{First};
    const QString key = RuleLookupKey(kind, parts);
    if (TObject* cached = Cache.Find(key))
        return cached;

    TCaRuleBranch* child = nullptr;
    TObject* found = nullptr;
    if (!Obj)
        found = dynamic_cast<TRuleT*>(FindRuleByCode(First));
    else if (rule)
        found = rule->GetBranchRuleByCode(Middle, child) ? child : nullptr;
    else
        found = branch->GetBranchRuleByCode(Last, child) ? child : nullptr;
    if (found)
        Cache.Add(key, found);
    return found;
}
