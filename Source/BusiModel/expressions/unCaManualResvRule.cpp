/*
 * Keeps manual rules as a tree of XML elements in which each level is searched by the Code
 * attribute. SetItem creates the path of rule set, kind, type and item as needed, and FindItems
 * walks the same levels to collect the items of one type. Reading builds a separate tree and
 * installs it only when the whole document parsed, while a failed read leaves an empty root. FRoot
 * therefore always points to a node, and the other methods use it without a check.
 */
#include "BusiModel/expressions/unCaManualResvRule.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString CodeAttr = QStringLiteral("Code");

// What a writer puts out verbatim and a reader then normalises: line ends in text become
// newlines, and tabs and line ends in attributes blanks, so a second read sees what the first did.
QString TextAsRead(QStringView AText)
{
    QString text = AText.toString();
    // The pair must go first; otherwise "\r\n" would turn into two newlines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString AttrAsRead(QStringView AText)
{
    QString text = AText.toString();
    // Characters are replaced one for one, so "\r\n" becomes two blanks.
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return text;
}

void WriteNode(QXmlStreamWriter& AWriter, const TCaManualRuleNode& ANode)
{
    AWriter.writeStartElement(ANode.ElementName);
    // A missing Code and an empty one are different: only a node with HasCode writes the
    // attribute, and only such a node can be found by Child.
    if (ANode.HasCode)
        AWriter.writeAttribute(CodeAttr, ANode.Code);
    if (ANode.Children.empty()) {
        if (!ANode.Text.isEmpty())
            AWriter.writeCharacters(ANode.Text);
    } else {
        for (const auto& child : ANode.Children)
            WriteNode(AWriter, *child);
    }
    AWriter.writeEndElement();
}

std::unique_ptr<TCaManualRuleNode> NewRoot()
{
    // The name applies to a fresh tree only; a tree that was read keeps the root name of its
    // document, which is not checked.
    auto root = std::make_unique<TCaManualRuleNode>();
    root->ElementName = QStringLiteral("ManualRule");
    return root;
}

} // namespace

const TCaManualRuleNode* TCaManualRuleNode::Child(const QString& ACode) const
{
    // Codes are compared exactly, and the first of several equal ones wins. The element name plays
    // no part.
    for (const auto& child : Children)
        if (child->HasCode && child->Code == ACode)
            return child.get();
    return nullptr;
}

TCaManualRuleNode* TCaManualRuleNode::Ensure(const QString& AElementName, const QString& ACode)
{
    // An existing child with the code is returned whatever its element name is; AElementName is
    // used only for a new node. The const_cast is sound because this method is itself non-const.
    if (const TCaManualRuleNode* found = Child(ACode))
        return const_cast<TCaManualRuleNode*>(found);
    auto node = std::make_unique<TCaManualRuleNode>();
    node->ElementName = AElementName;
    node->Code = ACode;
    node->HasCode = true;
    Children.push_back(std::move(node));
    // The node lives on the heap, so this pointer stays valid when Children grows later.
    return Children.back().get();
}

TCaManualRuleFile::TCaManualRuleFile() : FRoot(NewRoot()) { }

bool TCaManualRuleFile::ReadFromBytes(const QByteArray& ABytes, QString& AError)
{
    // Resetting first means a failed read does not leave the rules of an earlier file in force.
    FRoot = NewRoot();
    QXmlStreamReader reader(ABytes);
    std::vector<TCaManualRuleNode*> stack;
    std::unique_ptr<TCaManualRuleNode> root;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // Once MaxDepth elements are open, a further one raises an error. This also bounds the
            // recursion of WriteNode and of the nodes' destruction for a tree that was read.
            if (int(stack.size()) >= MaxDepth) {
                reader.raiseError(QStringLiteral("元素嵌套超过%1层").arg(MaxDepth));
                break;
            }
            auto node = std::make_unique<TCaManualRuleNode>();
            node->ElementName = reader.name().toString();
            const QXmlStreamAttributes attrs = reader.attributes();
            node->HasCode = attrs.hasAttribute(CodeAttr);
            node->Code = AttrAsRead(attrs.value(CodeAttr));
            // Taken before the move, since node is empty afterwards. The stack only borrows; each
            // node is owned by its parent or by root.
            TCaManualRuleNode* raw = node.get();
            if (stack.empty())
                root = std::move(node);
            else
                stack.back()->Children.push_back(std::move(node));
            stack.push_back(raw);
        } else if (token == QXmlStreamReader::EndElement) {
            // Text counts only in elements without children.
            if (!stack.back()->Children.empty())
                stack.back()->Text.clear();
            // The reader reports an end only for an element it has started, so the stack is not
            // empty here.
            stack.pop_back();
        } else if (token == QXmlStreamReader::Characters && !stack.empty() && !reader.isWhitespace()) {
            // Text can arrive in several pieces, for instance around a comment or CDATA section,
            // hence the appending. Pieces of pure white space were filtered out above, so
            // indentation does not become content.
            stack.back()->Text += TextAsRead(reader.text());
        }
    }
    // The loop also ends on a parse error, so a truncated document is caught here and its partial
    // tree is discarded with the local root.
    if (reader.hasError() || !root) {
        AError = QStringLiteral("手动定额规则文件已损坏（第%1行）：%2")
                     .arg(reader.lineNumber())
                     .arg(reader.hasError() ? reader.errorString() : QStringLiteral("没有根元素"));
        return false;
    }
    FRoot = std::move(root);
    return true;
}

bool TCaManualRuleFile::LoadFromFile(const QString& AFile, QString& AError)
{
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly)) {
        // Same outcome as a damaged file: an empty tree, an error text and false.
        FRoot = NewRoot();
        AError = QStringLiteral("无法读取文件：") + AFile;
        return false;
    }
    return ReadFromBytes(file.readAll(), AError);
}

QByteArray TCaManualRuleFile::WriteToBytes() const
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    // The added indentation does not accumulate over repeated saving and loading, because
    // ReadFromBytes ignores white space between elements.
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    WriteNode(writer, *FRoot);
    writer.writeEndDocument();
    return bytes;
}

bool TCaManualRuleFile::SaveToFile(const QString& AFile) const
{
    return AtomicWriteFile(AFile, WriteToBytes());
}

void TCaManualRuleFile::SetItem(const QString& ARuleSet, const QString& AKind, const QString& ACode, const QString& AItem,
                                const QString& AValue)
{
    // Each Ensure reuses a matching node, so setting the same item to "5" and then to "6" leaves
    // one item holding "6".
    TCaManualRuleNode* item = FRoot->Ensure(QStringLiteral("RuleSet"), ARuleSet)
                                  ->Ensure(QStringLiteral("Kind"), AKind)
                                  ->Ensure(QStringLiteral("Type"), ACode)
                                  ->Ensure(QStringLiteral("Item"), AItem);
    item->Text = AValue;
}

bool TCaManualRuleFile::FindItems(const QString& ARuleSet, const QString& ADefaultRuleSet, const QString& AKind,
                                  const QString& ACode, TCaManualRuleItems& AItems) const
{
    const TCaManualRuleNode* set = FRoot->Child(ARuleSet);
    // The default replaces only a rule set that is missing altogether. If the set exists but lacks
    // the kind or type, the answer is false with no second look in the default.
    if (!set)
        set = FRoot->Child(ADefaultRuleSet);
    const TCaManualRuleNode* kind = set ? set->Child(AKind) : nullptr;
    const TCaManualRuleNode* type = kind ? kind->Child(ACode) : nullptr;
    if (!type)
        return false;
    // Cleared only after the type was found, so on false AItems keeps what the caller had in it.
    // True with an empty list means the type exists but has no coded items.
    AItems.clear();
    for (const auto& item : type->Children)
        if (item->HasCode)
            AItems.append({item->Code, item->Text});
    return true;
}
