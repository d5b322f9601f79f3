#include "unCaBaseItem.h"
#include "unCaExceptions.h"
#include "unCaHashTable.h"
#include "unSysUtils.h"
#include <QUuid>

TCaBaseItem::TCaBaseItem() { TCaBaseItem::InitID(); }

TCaBaseItem::~TCaBaseItem()
{
    RemoveFromIDPathHash();
    FOwner = nullptr;
}

void TCaBaseItem::InitID() { FID = 0; }

void TCaBaseItem::MarkProjectModified()
{
    if (ICaProject* prj = GetProject())
        prj->SetDirty(true);
}

int TCaBaseItem::GetPrecesion(const QString& PropName)
{
    if (auto* ctrl = dynamic_cast<IPrecisionCtrl*>(GetRoot()))
        return ctrl->GetPrecision(this, PropName);
    return -2;
}

QString TCaBaseItem::GetIDPath() const
{
    if (auto* owner = dynamic_cast<const TCaBaseItem*>(FOwner))
        return owner->GetIDPath() + QLatin1Char('\\') + GetID();
    return GetID();
}

void TCaBaseItem::DoGenerateID(bool honourLoading)
{
    FID = 0;
    if (!GetOwner())
        return;
    TObject* root = GetRoot();
    auto* prj = dynamic_cast<ICaProject*>(root);
    if (!prj)
        return;
    if (honourLoading && prj->GetPrjStatus() == psLoading)
        return;
    if (auto* gen = dynamic_cast<IIDGenerator*>(root)) {
        FID = quint32(gen->GenUniqueID());
        if (FID == 0)
            throw ECaException(QStringLiteral("ID溢出！"));
    }
}

void TCaBaseItem::GenerateID() { DoGenerateID(true); }
void TCaBaseItem::ReGenerateID() { DoGenerateID(false); }

TObject* TCaBaseItem::FindItemByIDPath(const QString& vIDPath)
{
    const QString id = GetID();
    if (vIDPath == id)
        return this;
    if (!vIDPath.startsWith(id + QLatin1Char('\\')))
        return nullptr;
    const QString rest = vIDPath.mid(id.size() + 1);
    if (auto* list = dynamic_cast<IList*>(this))
        for (int i = 0; i < list->Count(); ++i)
            if (auto* child = dynamic_cast<TCaBaseItem*>(list->GetItem(i)))
                if (TObject* hit = child->FindItemByIDPath(rest))
                    return hit;
    return nullptr;
}

TObject* TCaBaseItem::FindItemByID(const QString& AID)
{
    if (auto* list = dynamic_cast<IList*>(this))
        for (int i = 0; i < list->Count(); ++i)
            if (auto* child = dynamic_cast<TCaBaseItem*>(list->GetItem(i)))
                if (child->GetID() == AID)
                    return child;
    return nullptr;
}

TObject* TCaBaseItem::FindItemByIDValue(quint32 AIDValue)
{
    if (auto* list = dynamic_cast<IList*>(this))
        for (int i = 0; i < list->Count(); ++i)
            if (auto* child = dynamic_cast<TCaBaseItem*>(list->GetItem(i)))
                if (child->FID == AIDValue)
                    return child;
    return nullptr;
}

TObject* TCaBaseItem::DeepFindItemByID(const QString& AID)
{
    if (GetID() == AID)
        return this;
    if (auto* list = dynamic_cast<IList*>(this))
        for (int i = 0; i < list->Count(); ++i)
            if (auto* child = dynamic_cast<TCaBaseItem*>(list->GetItem(i)))
                if (TObject* hit = child->DeepFindItemByID(AID))
                    return hit;
    return nullptr;
}

void TCaBaseItem::BeforeInsert(TObject* Sender, int) { CheckSenderIsOwner(Sender, FOwner, true); }

void TCaBaseItem::AfterInsert(TObject*, int) { }

void TCaBaseItem::BeforeDele(TObject* Sender) { CheckSenderIsOwner(Sender, FOwner, false); }

void TCaBaseItem::Assign(const TObject* Src)
{
    if (auto* s = dynamic_cast<const TCaBaseItem*>(Src)) {
        FCode = s->FCode;
        FName = s->FName;
        FSelected = s->FSelected;
    }
}

bool TCaBaseItem::Equals(const TObject* Item) const
{
    auto* other = dynamic_cast<const TCaBaseItem*>(Item);
    return other && other->GetCode() == GetCode() && other->GetName() == GetName();
}

TObject* TCaBaseItem::GetRoot()
{
    TObject* cur = this;
    for (;;) {
        auto* node = dynamic_cast<IBaseItem*>(cur);
        if (!node)
            break;
        TObject* owner = node->GetOwner();
        if (!owner)
            break;
        cur = owner;
    }
    FRoot = cur;
    return cur;
}

void TCaBaseItem::SetOwner(TObject* AOwner)
{
    FOwner = AOwner;
    FRoot = nullptr;
    GenerateID();
    AddToIDPathHash();
}

int TCaBaseItem::GetLayer() const
{
    int n = 0;
    auto* node = dynamic_cast<const IBaseItem*>(FOwner);
    while (node) {
        ++n;
        node = dynamic_cast<const IBaseItem*>(node->GetOwner());
    }
    return n;
}

void TCaBaseItem::Expand(bool Recurse)
{
    FExpanded = true;
    if (!Recurse)
        return;
    if (auto* list = dynamic_cast<IList*>(this))
        for (int i = 0; i < list->Count(); ++i)
            if (auto* child = dynamic_cast<IBaseItem*>(list->GetItem(i)))
                child->Expand(true);
}

void TCaBaseItem::Collapse(bool Recurse)
{
    FExpanded = false;
    if (!Recurse)
        return;
    if (auto* list = dynamic_cast<IList*>(this))
        for (int i = 0; i < list->Count(); ++i)
            if (auto* child = dynamic_cast<IBaseItem*>(list->GetItem(i)))
                child->Collapse(true);
}

bool TCaBaseItem::HasChild() const
{
    auto* list = dynamic_cast<const IList*>(this);
    return list && list->Count() > 0;
}

bool TCaBaseItem::FindItemByClassName(const QString& AClassName, QList<TObject*>& AItemList)
{
    if (SameText(ClassName(), AClassName)) {
        AItemList.append(this);
        return true;
    }
    bool found = false;
    if (auto* list = dynamic_cast<IList*>(this))
        for (int i = 0; i < list->Count(); ++i)
            if (auto* child = dynamic_cast<ICaBaseItem*>(list->GetItem(i)))
                found = child->FindItemByClassName(AClassName, AItemList) || found;
    return found;
}

TFieldInfo TCaBaseItem::GetPropInfo(const QString& propname) const
{
    TFieldInfo info;
    if (!GetPropInfoByName(this, propname, info))
        info.PropName.clear();
    return info;
}

bool TCaBaseItem::HasProperty(const QString& name) const { return HasPropByName(this, name); }
int TCaBaseItem::EnumProperties(TEPropertyList* proplst) const { return GetPublishedPropsText(this, proplst); }
int TCaBaseItem::GetProp(const QString& PropName, QVariant& value) const { return GetPropValue(this, PropName, value); }
int TCaBaseItem::GetEditProp(const QString& PropName, QVariant& value) const { return GetProp(PropName, value); }

int TCaBaseItem::SetProp(const QString& PropName, const QVariant& value)
{
    const int status = SetPropValue(this, PropName, value);
    if (status == 0)
        MarkProjectModified();
    return status;
}

TObject* TCaBaseItem::QueryRelativeObject(TObject*) { return nullptr; }

TObject* TCaBaseItem::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj)
{
    if (!dynamic_cast<TCaBaseItem*>(AddObj))
        return nullptr;
    if (auto* owner = dynamic_cast<ICaCopyPaste*>(FOwner))
        return owner->AddToProject(DstProject, ADstOwner, AddObj);
    return nullptr;
}

void TCaBaseItem::SetRelation(TObject*) { }

void TCaBaseItem::AddRelativeToProject(TObject* DstProject, TObject* ADstOwner, TObject* ASrcItem, TObject* ANewItem,
                                       TObject* ALastObj)
{
    if (auto* src = dynamic_cast<ICaCopyPaste*>(ASrcItem)) {
        TObject* r = src->QueryRelativeObject(ALastObj);
        while (r) {
            if (auto* rel = dynamic_cast<ICaCopyPaste*>(r)) {
                TObject* n = rel->AddToProject(DstProject, ADstOwner, nullptr);
                if (n)
                    if (auto* newItem = dynamic_cast<ICaCopyPaste*>(ANewItem))
                        newItem->SetRelation(n);
                AddRelativeToProject(DstProject, ADstOwner, r, n, ASrcItem);
            }
            r = src->QueryRelativeObject(r);
        }
    }
    auto* srcList = dynamic_cast<IList*>(ASrcItem);
    auto* newList = dynamic_cast<IList*>(ANewItem);
    if (srcList && newList && srcList->Count() == newList->Count()) {
        const QString srcClass = ASrcItem->ClassName();
        for (int i = 0; i < srcList->Count(); ++i) {
            TObject* s = srcList->GetItem(i);
            if (!s || s->ClassName() != srcClass)
                break;
            AddRelativeToProject(DstProject, ADstOwner, s, newList->GetItem(i), s);
        }
    }
}

TObject* TCaBaseItem::ExistsProject(TObject* DstProject)
{
    if (auto* marks = dynamic_cast<ICaAddObject*>(DstProject))
        return marks->Exists(this);
    return nullptr;
}

void TCaBaseItem::AddMarkProject(TObject* DstProject, TObject* ANewObj)
{
    if (auto* marks = dynamic_cast<ICaAddObject*>(DstProject))
        marks->AddMark(this, ANewObj);
}

TObject* TCaBaseItem::GetLastChild() const
{
    auto* list = dynamic_cast<const IList*>(this);
    if (!list || list->Count() == 0)
        return nullptr;
    return list->GetItem(list->Count() - 1);
}

TObject* TCaBaseItem::GetDataObject()
{
    TObject* root = GetRoot();
    return dynamic_cast<ICaProject*>(root) ? root : nullptr;
}

ICaProject* TCaBaseItem::GetProject() { return dynamic_cast<ICaProject*>(GetRoot()); }

void TCaBaseItem::AddToIDPathHash()
{
    ICaProject* prj = GetProject();
    if (!prj)
        return;
    if (auto* hash = dynamic_cast<TCaItemIDPathHash*>(prj->GetHashObject()))
        hash->Add(GetIDPath(), this);
    if (CompareVersionText(prj->GetFileVer(), QStringLiteral("1.00.0022")) < 0)
        prj->SetIDBit(FID);
}

void TCaBaseItem::RemoveFromIDPathHash()
{
    ICaProject* prj = GetProject();
    if (!prj)
        return;
    if (auto* hash = dynamic_cast<TCaItemIDPathHash*>(prj->GetHashObject()))
        hash->Modify(GetIDPath(), nullptr);
}

QString NewGUIDString()
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return QString();
    return id.toString(QUuid::WithBraces).toUpper();
}

int CompareItemName(const TObject* a, const TObject* b)
{
    auto* x = dynamic_cast<const TCaBaseItem*>(a);
    auto* y = dynamic_cast<const TCaBaseItem*>(b);
    const QString nx = x ? x->GetName() : QString();
    const QString ny = y ? y->GetName() : QString();
    const int c = QString::compare(nx, ny, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
