#pragma once
// "手动定额规则.xml": the named reserved-length items offered by the reserved-length settings of
// wires and conduits. Elements are matched by their attribute Code only, level by level: rule
// set, "导线"/"导管", the wire or conduit type code, then one element per item whose text is
// its length in metres. Element names are kept only to be written again.
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

inline const QString ManualRuleFile = QStringLiteral("手动定额规则.xml");

struct TCaManualRuleNode {
    QString ElementName;
    QString Code;
    bool HasCode = false;
    QString Text;
    std::vector<std::unique_ptr<TCaManualRuleNode>> Children;

    // The first child whose Code is ACode exactly; children without Code are skipped.
    const TCaManualRuleNode* Child(const QString& ACode) const;
    // The child of that code, added (with the element name) when there is none.
    TCaManualRuleNode* Ensure(const QString& AElementName, const QString& ACode);
};

using TCaManualRuleItems = QList<QPair<QString, QString>>;

class TCaManualRuleFile {
public:
    // Deeper documents are refused as damaged.
    static constexpr int MaxDepth = 16;

    TCaManualRuleFile();

    // False with a message for bytes that are no well-formed document within the depth limit;
    // the content is then empty.
    bool ReadFromBytes(const QByteArray& ABytes, QString& AError);
    bool LoadFromFile(const QString& AFile, QString& AError);
    // UTF-8, one element per line, indented by level.
    QByteArray WriteToBytes() const;
    // Through a temporary file and a rename; false when it could not be written.
    bool SaveToFile(const QString& AFile) const;

    TCaManualRuleNode& Root() { return *FRoot; }
    const TCaManualRuleNode& Root() const { return *FRoot; }
    // Adds (or replaces the length of) one item.
    void SetItem(const QString& ARuleSet, const QString& AKind, const QString& ACode, const QString& AItem,
                 const QString& AValue);
    // The items of the rule set (else of ADefaultRuleSet), the kind and the code, in file
    // order; false when a level is missing.
    bool FindItems(const QString& ARuleSet, const QString& ADefaultRuleSet, const QString& AKind, const QString& ACode,
                   TCaManualRuleItems& AItems) const;

private:
    std::unique_ptr<TCaManualRuleNode> FRoot;
};
