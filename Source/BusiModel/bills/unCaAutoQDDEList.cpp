/*
 * Holds a four-level tree of codes in memory and moves it between an enciphered XML file and the
 * nodes of a tree view. Loading deciphers the file into a temporary work copy, parses that copy
 * and rebuilds the tree from its elements; saving builds the document, writes it to a work copy
 * and enciphers that over the target. Each level reads and writes itself and passes its child
 * elements on to the next, so the depth of nesting, not the element name, decides what an element
 * becomes. Lookups go down the same levels by code, one per level.
 */
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/crypto/unSMxCryption.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unValidFileName.h"
#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QTemporaryFile>

std::unique_ptr<TCaAutoQDDEList> AutoQDDEList;

namespace {

// The attributes of every element in the order they are written; an element carries only
// its own, so one list serves them all.
const QStringList AttrOrder = {
    QStringLiteral("ListLib"),     QStringLiteral("CODE"),          QStringLiteral("CharactType"),
    QStringLiteral("EqualOper"),   QStringLiteral("RangeOperDown"), QStringLiteral("RangeOperUp"),
    QStringLiteral("EqualValue"),  QStringLiteral("RangeDown"),     QStringLiteral("RangeUp"),
    QStringLiteral("QDCode"),      QStringLiteral("DECode"),        QStringLiteral("Coef"),
    QStringLiteral("Name"),        QStringLiteral("Units"),         QStringLiteral("SumCode"),
    QStringLiteral("QDinfo"),      QStringLiteral("Adjust"),        QStringLiteral("MainEquip"),
};

const QString CodeAttr = QStringLiteral("CODE");

// A level of the tree: frees its children, takes its code when present, and reads every
// child element as a child of the next level.
template <class TNode, class TChild> void ReadLevel(TNode& ANode, const QDomElement& AElement)
{
    // Emptied first because Add appends: reading into a filled node would otherwise mix old and
    // new children. The code is not reset, so an element without CODE leaves the node's former one
    // in place.
    ANode.Clear();
    if (AElement.hasAttribute(CodeAttr))
        ANode.SetCode(AElement.attribute(CodeAttr));
    // Element names are not compared, so an element of any name becomes a TChild. Text and
    // comments between the elements are skipped.
    for (QDomElement e = AElement.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        auto child = std::make_unique<TChild>();
        (void)child->ReadFromXMLNode(e);
        ANode.Add(std::move(child));
    }
}

template <class TNode> void SaveLevel(const TNode& ANode, QDomElement& AElement, const QString& AChildName)
{
    for (const auto& child : ANode.Items()) {
        QDomElement e = AElement.ownerDocument().createElement(AChildName);
        // A QDomElement is a handle to a shared node, so the child can fill it after it has been
        // appended, even though SaveToXMLNode takes it by value.
        AElement.appendChild(e);
        (void)child->SaveToXMLNode(e);
    }
}

// The answer of the last child whose code equals ACode; none when no child has it.
template <class TNode, class F> TCaQDDEConfigList* FindLast(const TNode& ANode, const QString& ACode, F AAsk)
{
    // A later match overwrites the answer even with none. With children coded A, B, A, where the
    // first A has a list and the last has none, the result is null, not the first list. The search
    // does not go back to an earlier twin when a deeper level finds nothing.
    TCaQDDEConfigList* found = nullptr;
    for (const auto& child : ANode.Items())
        if (child->GetCode() == ACode)
            found = AAsk(*child);
    return found;
}

QByteArray TemplateKey()
{
    // The cipher wrapper turns the key text into its 16 key bytes (ANSI, zero-filled).
    TSMxCryption crypt(InstallSettings().QDDETemplateKeyText, cmECB, pmNorvexPadding);
    // The bytes are copied out because the key belongs to the local cipher object, which is gone
    // after the return.
    return QByteArray(reinterpret_cast<const char*>(crypt.Key()), 16);
}

QString WorkCopyTemplate(const QString& AFileName)
{
    // QTemporaryFile replaces the XXXXXX with a unique part, so two copies of the same template do
    // not collide: "a.xml" gives "a.xml.XXXXXX~" in the temporary folder.
    return TempPath() + QFileInfo(AFileName).fileName() + QStringLiteral(".XXXXXX~");
}

} // namespace

// --- cipher --------------------------------------------------------------------------------

QByteArray DecipherQDDETemplate(const QByteArray& ACipher)
{
    // The block loop below steps by 16 and the padding check reads the last byte, so both need a
    // non-empty whole number of blocks. The empty answer becomes an empty work copy, which has no
    // document element, and LoadFromFile then returns -1.
    if (ACipher.isEmpty() || ACipher.size() % 16 != 0)
        return QByteArray();
    TSM4 sm4(pmNorvexPadding);
    const QByteArray key = TemplateKey();
    sm4.SetDecKey(reinterpret_cast<const quint8*>(key.constData()));
    QByteArray plain(ACipher.size(), Qt::Uninitialized);
    const auto* in = reinterpret_cast<const quint8*>(ACipher.constData());
    auto* out = reinterpret_cast<quint8*>(plain.data());
    for (qsizetype i = 0; i < ACipher.size(); i += 16)
        sm4.CryptBlock(in + i, out + i);
    // Only the last byte tells the padding; a value outside 1..16 leaves the block whole.
    const int n = out[plain.size() - 1];
    // For 32 deciphered bytes ending in 5, the last 5 are cut and 27 remain; ending in 0 or 17,
    // all 32 are kept. The other padding bytes are not compared.
    if (n >= 1 && n <= 16)
        plain.chop(n);
    return plain;
}

QByteArray EncipherQDDETemplate(const QByteArray& APlain)
{
    // Must use the same key text, mode and padding as the deciphering side, or a saved template
    // cannot be loaded again.
    TSMxCryption crypt(InstallSettings().QDDETemplateKeyText, cmECB, pmNorvexPadding);
    // QBuffer needs a non-const array and works on it directly, so this local copy has to outlive
    // the buffer.
    QByteArray src = APlain;
    QBuffer in(&src);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    crypt.EncryptStream(&in, &out);
    return out.data();
}

// --- subclass, category, speciality --------------------------------------------------------

void TCaQDDESubClass::ClearConfigList()
{
    // A subclass without any list gives none here and is left alone. Only the contents of the
    // first list go; the list itself and those after it stay.
    if (TCaQDDEConfigList* list = Item(0))
        list->Clear();
}

int TCaQDDESubClass::ReadFromXMLNode(const QDomElement& ANode)
{
    ReadLevel<TCaQDDESubClass, TCaQDDEConfigList>(*this, ANode);
    return 0;
}

int TCaQDDESubClass::SaveToXMLNode(QDomElement ANode)
{
    ANode.setAttribute(CodeAttr, FCode);
    SaveLevel(*this, ANode, QStringLiteral("ConfigList"));
    return 0;
}

TCaQDDEConfigList* TCaQDDECategory::FindConditionList(const QString& ASubClass) const
{
    return FindLast(*this, ASubClass, [](const TCaQDDESubClass& s) { return s.FindConditionList(); });
}

void TCaQDDECategory::ClearConfigList()
{
    for (const auto& s : Items())
        s->ClearConfigList();
}

void TCaQDDECategory::InitTreeData(ICaQDDETreeNodes* ATree, QTreeWidgetItem* AParent) const
{
    // Adds the subclasses only; the node of the category itself was made by the speciality and
    // comes in as the parent.
    for (const auto& s : Items())
        ATree->AddNode(AParent, s->GetCode());
}

int TCaQDDECategory::ReadFromXMLNode(const QDomElement& ANode)
{
    ReadLevel<TCaQDDECategory, TCaQDDESubClass>(*this, ANode);
    return 0;
}

int TCaQDDECategory::SaveToXMLNode(QDomElement ANode)
{
    ANode.setAttribute(CodeAttr, FCode);
    SaveLevel(*this, ANode, QStringLiteral("SubClass"));
    return 0;
}

TCaQDDEConfigList* TCaQDDESpec::FindConditionList(const QString& ACategory, const QString& ASubClass) const
{
    return FindLast(*this, ACategory, [&](const TCaQDDECategory& c) { return c.FindConditionList(ASubClass); });
}

void TCaQDDESpec::ClearConfigList()
{
    for (const auto& c : Items())
        c->ClearConfigList();
}

void TCaQDDESpec::InitTreeData(ICaQDDETreeNodes* ATree, QTreeWidgetItem* AParent) const
{
    // The category's node is created while the arguments are evaluated, so it exists before the
    // subclasses are hung under it.
    for (const auto& c : Items())
        c->InitTreeData(ATree, ATree->AddNode(AParent, c->GetCode()));
}

int TCaQDDESpec::ReadFromXMLNode(const QDomElement& ANode)
{
    ReadLevel<TCaQDDESpec, TCaQDDECategory>(*this, ANode);
    return 0;
}

int TCaQDDESpec::SaveToXMLNode(QDomElement ANode)
{
    ANode.setAttribute(CodeAttr, FCode);
    SaveLevel(*this, ANode, QStringLiteral("Category"));
    return 0;
}

// --- the template --------------------------------------------------------------------------

QString TCaAutoQDDEList::TemplatePath() { return TCaQDDELibrary::AutoQDDEPath(); }

QString TCaAutoQDDEList::GetUsingFile() const
{
    // The name comes from the project file: it must not lead out of the template folder.
    if (!IsValidFileName(FFileName))
        return QString();
    return TemplatePath() + FFileName + QStringLiteral(".xml");
}

QString TCaAutoQDDEList::GetDefaultFile(const QString& AListLib)
{
    // The comparison is exact: any other library text, an empty one included, gets Default2008.
    // Storing the name makes a later GetUsingFile build its path from it.
    FFileName = AListLib == QStringLiteral("2013版建设工程工程量清单") ? QStringLiteral("Default1317")
                                                                       : QStringLiteral("Default2008");
    return TemplatePath() + FFileName + QStringLiteral(".xml");
}

void TCaAutoQDDEList::BeforeLoadFile(const QString& AFileName, QFile& ACopy)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("无法打开文件: ") + QDir::toNativeSeparators(AFileName));
    const QByteArray cipher = file.readAll();
    // readAll reports a failure only through the error state; without this test a partly read file
    // would go on to be deciphered.
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("无法读取文件: ") + QDir::toNativeSeparators(AFileName));
    const QByteArray plain = DecipherQDDETemplate(cipher);
    // The flush matters because the parser opens the copy by its name and would not see bytes
    // still held in this object's buffer.
    if (!ACopy.resize(0) || ACopy.write(plain) != plain.size() || !ACopy.flush())
        throw EInOutError(QStringLiteral("无法写入临时文件: ") + QDir::toNativeSeparators(ACopy.fileName()));
}

bool TCaAutoQDDEList::AfterSaveFile(const QString& AFileName, QFile& ACopy)
{
    // SaveToFile has just written the copy, so its position is at the end; without going back,
    // readAll would return nothing.
    if (!ACopy.seek(0))
        return false;
    const QByteArray plain = ACopy.readAll();
    if (ACopy.error() != QFileDevice::NoError)
        return false;
    return AtomicWriteFile(AFileName, EncipherQDDETemplate(plain));
}

int TCaAutoQDDEList::LoadFromFile(const QString& AFileName, const QString& AListLib)
{
    // A unique work copy, removed on every path when it goes out of scope.
    QTemporaryFile copy(WorkCopyTemplate(AFileName));
    if (!copy.open())
        throw EInOutError(QStringLiteral("无法创建临时文件: ") + QDir::toNativeSeparators(TempPath()));
    // Outside the try block, so its EInOutError reaches the caller instead of turning into -1.
    BeforeLoadFile(AFileName, copy);
    try {
        QDomDocument doc;
        if (!LoadXMLDocument(doc, copy.fileName()))
            return -1;
        QDomElement root = doc.documentElement();
        if (root.isNull())
            return -1;
        // A template that names no library counts as belonging to the requested one and passes the
        // next check.
        if (!root.hasAttribute(QStringLiteral("ListLib")))
            root.setAttribute(QStringLiteral("ListLib"), AListLib);
        if (root.attribute(QStringLiteral("ListLib")) != AListLib) {
            MessageDlg(QStringLiteral("模版的清单和当前的清单库不一致，不允许调用！"), mtWarning, MsgDlgButtons({mbOK}));
            return 1;
        }
        // Reached only after the document has been parsed and its library accepted, so a refused
        // template does not cost the tree already in memory.
        Clear();
        (void)ReadFromXMLNode(root);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

QByteArray TCaAutoQDDEList::PlainDocument(const QString& AListLib)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"GB2312\"")));
    QDomElement root = doc.createElement(QStringLiteral("AutoQDDEList"));
    // This is the attribute LoadFromFile compares, so a saved template loads only for the same
    // library text.
    root.setAttribute(QStringLiteral("ListLib"), AListLib);
    doc.appendChild(root);
    (void)SaveToXMLNode(root);
    return XMLDocumentBytes(doc, 1, AttrOrder);
}

int TCaAutoQDDEList::SaveToFile(const QString& AFileName, const QString& AListLib)
{
    try {
        // The document is complete in memory before any file is created, and the target is touched
        // only in AfterSaveFile, after the work copy has been written in full. A failure before
        // that leaves the target alone.
        const QByteArray plain = PlainDocument(AListLib);
        QTemporaryFile copy(WorkCopyTemplate(AFileName));
        if (!copy.open() || copy.write(plain) != plain.size() || !copy.flush())
            return -1;
        return AfterSaveFile(AFileName, copy) ? 0 : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

TCaQDDEConfigList* TCaAutoQDDEList::FindConditionList(const QString& ASpec, const QString& ACategory,
                                                      const QString& ASubClass) const
{
    return FindLast(*this, ASpec, [&](const TCaQDDESpec& s) { return s.FindConditionList(ACategory, ASubClass); });
}

void TCaAutoQDDEList::ClearConfigList()
{
    for (const auto& s : Items())
        s->ClearConfigList();
}

void TCaAutoQDDEList::InitTreeData(ICaQDDETreeNodes* ATree) const
{
    // The top nodes get no parent, which puts them at the root of the view. Calling this twice on
    // the same view adds the nodes twice.
    for (const auto& s : Items())
        s->InitTreeData(ATree, ATree->AddNode(nullptr, s->GetCode()));
}

int TCaAutoQDDEList::ReadFromXMLNode(const QDomElement& ANode)
{
    // The root has no code of its own, so this repeats the steps of ReadLevel without reading one.
    Clear();
    for (QDomElement e = ANode.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        auto spec = std::make_unique<TCaQDDESpec>();
        (void)spec->ReadFromXMLNode(e);
        Add(std::move(spec));
    }
    return 0;
}

int TCaAutoQDDEList::SaveToXMLNode(QDomElement ANode)
{
    // Writes only the children; the root's ListLib has to be set by the caller, as PlainDocument
    // does.
    SaveLevel(*this, ANode, QStringLiteral("Spec"));
    return 0;
}
