/*
 * Keeps five reserved-length rule lists behind one object that is loaded and saved as a single
 * file. Loading goes through the storage object, and StartElement uses the CODE attribute to route
 * the content to the matching list; saving builds a DOM tree instead. SpecCodes() and Lists() are
 * parallel, so one index must mean the same speciality in both. Loading adds to what the lists
 * already hold, so a caller that wants only the file's rules calls Clear first, as
 * LoadProjectRules does.
 */
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"

namespace {

const QLatin1String sSpecElement("Spec");
const QLatin1String sListElement("ResvLenRuleList");

// A function-local static is built on first use, and GetInstance and FreeAndNilInstance share it
// through this reference.
std::unique_ptr<TCaSpecResvLenRuleList>& Instance()
{
    static std::unique_ptr<TCaSpecResvLenRuleList> instance;
    return instance;
}

// Being noreturn lets the int methods below call it without a return statement.
[[noreturn]] void NotImplemented() { throw ENotImplemented(QStringLiteral("方法未实现！")); }

} // namespace

TCaSpecResvLenRuleList::TCaSpecResvLenRuleList()
    : FElectricRuleList(std::make_unique<TCaResvLenRuleList>()),
      FWeakElectricRuleList(std::make_unique<TCaResvLenRuleList>()),
      FFireControlRuleList(std::make_unique<TCaResvLenRuleList>()),
      FWaterRuleList(std::make_unique<TCaResvLenRuleList>()),
      FAirConditionRuleList(std::make_unique<TCaResvLenRuleList>()),
      FStorageOper(std::make_unique<TCaStorageOper>())
{
    FStorageOper->SetOwenr(this);
}

TCaSpecResvLenRuleList::~TCaSpecResvLenRuleList() = default;

const QStringList& TCaSpecResvLenRuleList::SpecCodes()
{
    // A code's position selects the list and sets the order in the file: "消防" is at 2, as
    // FFireControlRuleList is in Lists(). Change both together.
    static const QStringList codes = {QStringLiteral("电气"), QStringLiteral("弱电"), QStringLiteral("消防"),
                                      QStringLiteral("给排水"), QStringLiteral("通风空调")};
    return codes;
}

std::array<TCaResvLenRuleList*, 5> TCaSpecResvLenRuleList::Lists() const
{
    return {FElectricRuleList.get(), FWeakElectricRuleList.get(), FFireControlRuleList.get(), FWaterRuleList.get(),
            FAirConditionRuleList.get()};
}

TCaResvLenRuleList* TCaSpecResvLenRuleList::GetResvRuleListByCode(const QString& ACode) const
{
    const qsizetype i = SpecCodes().indexOf(ACode);
    return i < 0 ? nullptr : Lists()[size_t(i)];
}

int TCaSpecResvLenRuleList::LoadFromFile(const QString& FileName)
{
    // Only the bare file name is compared, so the backup is recognised in any folder. The path is
    // set before reading and therefore changes even when the load fails.
    if (ExtractFileName(FileName) != CaConsts::PrjResvLenRuleBackupFile)
        FCurrentFile = FileName;
    return FStorageOper->LoadFromFile(FileName);
}

int TCaSpecResvLenRuleList::SaveToFile(const QString& FileName)
{
    try {
        QDomElement root;
        QDomDocument doc = NewRuleDocument(QString(sSpecElement), root);
        SaveToXMLSysNode(root);
        return SaveRuleDocument(doc, FileName);
    } catch (const std::exception&) {
        return -1;
    }
}

QString TCaSpecResvLenRuleList::GetDefaultSysFile() const { return ResvLenRuleSysFile(); }

QString TCaSpecResvLenRuleList::GetDefaultFile() const { return ResvLenRuleProjectFile(); }

QString TCaSpecResvLenRuleList::GetBakFile() const { return ResvLenRuleBakFile(); }

void TCaSpecResvLenRuleList::CheckDefaultFile()
{
    CheckProjectRuleFile(GetDefaultSysFile(), GetDefaultFile(), GetBakFile());
}

int TCaSpecResvLenRuleList::LoadProjectRules()
{
    if (!DocumentOpen())
        return -1;
    // Must precede the loop, since it may create the project file that is tried first.
    CheckDefaultFile();
    const QString projectFile = GetDefaultFile();
    const QString candidates[] = {projectFile, GetBakFile(), GetDefaultSysFile()};
    const QString shownNames[] = {QString(), QStringLiteral("备份文件"), QStringLiteral("系统默认规则")};
    QString damaged;
    int used = -1;
    for (int i = 0; i < 3 && used < 0; ++i) {
        // A damaged file leaves the rules read before the fault, which would otherwise mix with
        // those of the next candidate.
        Clear();
        try {
            if (LoadFromFile(candidates[i]) == 0)
                used = i;
        } catch (const ECaException& e) {
            // Only the first failure's text is kept. A missing file answers -1 without raising, so
            // it moves on to the next candidate without counting as damage.
            if (damaged.isEmpty())
                damaged = e.Message();
        }
    }
    // Drops what a damaged last candidate may have left behind.
    if (used < 0)
        Clear();
    // Loading the system file made it the current file, so the project path is put back.
    FCurrentFile = projectFile;
    if (!damaged.isEmpty()) {
        // With the project file damaged and the backup missing, used is 2 and the message names
        // "系统默认规则". Here used is never 0, because a good project file ends the loop with damaged
        // still empty.
        const QString what = used > 0 ? QStringLiteral("已改用%1。").arg(shownNames[used])
                                      : QStringLiteral("工程中暂无预留长度规则。");
        ShowMessageBox(QStringLiteral("工程的预留长度规则文件已损坏，") + what + QLatin1Char('\r') + damaged, QString(),
                       mbiWarning);
    }
    return used < 0 ? -1 : 0;
}

void TCaSpecResvLenRuleList::Clear()
{
    for (TCaResvLenRuleList* list : Lists())
        list->Clear();
}

void TCaSpecResvLenRuleList::ClearResvlenRuleHashTableStr()
{
    for (TCaResvLenRuleList* list : Lists())
        list->ClearResvlenRuleHashTableStr();
}

void TCaSpecResvLenRuleList::Assign(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaSpecResvLenRuleList*>(Src);
    // Null, another class or the object itself changes nothing. FCurrentFile is not copied either
    // way.
    if (!src || src == this)
        return;
    const auto mine = Lists();
    const auto theirs = src->Lists();
    for (size_t i = 0; i < mine.size(); ++i)
        mine[i]->Assign(theirs[i]);
}

TCaSpecResvLenRuleList* TCaSpecResvLenRuleList::GetInstance()
{
    std::unique_ptr<TCaSpecResvLenRuleList>& instance = Instance();
    if (!instance) {
        instance = std::make_unique<TCaSpecResvLenRuleList>();
        try {
            // The instance is already stored, so a failed load is not retried by later calls; a
            // missing file just leaves the lists empty.
            instance->LoadFromFile(instance->GetDefaultSysFile());
        } catch (const ECaException&) {
            // a damaged system file: the rules read before the fault stay
        }
    }
    return instance.get();
}

// Pointers obtained from GetInstance dangle after this; the next GetInstance builds and loads a
// new object.
void TCaSpecResvLenRuleList::FreeAndNilInstance() { Instance().reset(); }

int TCaSpecResvLenRuleList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (!IsRuleElement(Name, sListElement))
        return 0;
    TCaResvLenRuleList* list = GetResvRuleListByCode(Attrs.GetValueFromName("CODE"));
    if (!list)
        return 0;   // an unknown speciality: its rules pass by unread
    TObject* none = nullptr;
    // The list's own opening element arrives here, so it is passed on by hand before the list
    // takes over as Child. A child set by this call is dropped.
    list->StartElement(Name, Attrs, none);
    Child = list;
    return 0;
}

int TCaSpecResvLenRuleList::EndElement(const QString& Name, int& PopAction)
{
    // The end of a skipped speciality's element also arrives here and must not end the read, so
    // only the root sets PopAction.
    if (IsRuleElement(Name, sSpecElement))
        PopAction = 1;
    return 0;
}

int TCaSpecResvLenRuleList::WriteToStream(QIODevice*) { NotImplemented(); }

int TCaSpecResvLenRuleList::ReadFromStream(QIODevice*) { NotImplemented(); }

int TCaSpecResvLenRuleList::ReadFromXMLNode(const QDomElement&) { NotImplemented(); }

int TCaSpecResvLenRuleList::SaveToXMLNode(QDomElement) { NotImplemented(); }

int TCaSpecResvLenRuleList::ReadFromXMLSysNode(const QDomElement&) { NotImplemented(); }

int TCaSpecResvLenRuleList::SaveToXMLSysNode(QDomElement Node)
{
    QDomDocument doc = Node.ownerDocument();
    const auto lists = Lists();
    for (size_t i = 0; i < lists.size(); ++i) {
        QDomElement e = doc.createElement(QString(sListElement));
        SetXMLAttrStr(e, QStringLiteral("CODE"), SpecCodes()[qsizetype(i)]);
        // QDomElement is a handle to a shared node, so filling e after appending it still reaches
        // the tree. A list without rules still gets its element and CODE.
        Node.appendChild(e);
        lists[i]->SaveToXMLSysNode(e);
    }
    return 0;
}
