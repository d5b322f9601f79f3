#pragma once
// The automatic bill/quota binding template: a tree of specialities, categories and
// subclasses, each subclass with its configurations, kept in an enciphered file of its own
// in the template folder. The program holds one in memory, AutoQDDEList.
#include "BusiModel/bills/unCaQDDEConfig.h"
#include "BusiModel/bills/unCaQDDEOwnedList.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include <QDomElement>
#include <memory>

class QFile;
class QTreeWidgetItem;

// Where the template tree puts its nodes: a tree view appends a node with the text under the
// parent (none: at the top) and answers it. The widget side implements it.
struct ICaQDDETreeNodes {
    virtual ~ICaQDDETreeNodes() = default;
    virtual QTreeWidgetItem* AddNode(QTreeWidgetItem* AParent, const QString& AText) = 0;
};

// The four levels share the persistent operations they do not use.
class TCaQDDETreeNode : public TObject, public ICaPersistent {
    CA_CLASS(TCaQDDETreeNode, TObject)

public:
    int StartElement(const QString&, const TCaSAXAttributes&, TObject*&) override { return 0; }
    int EndElement(const QString&, int&) override { return 0; }

    QString GetCode() const { return FCode; }
    void SetCode(const QString& Value) { FCode = Value; }

protected:
    QString FCode;
};

// A subclass: its first configuration list is the one looked up and cleared.
class TCaQDDESubClass : public TCaQDDETreeNode, public TCaQDDEOwnedList<TCaQDDEConfigList> {
    CA_CLASS(TCaQDDESubClass, TCaQDDETreeNode)

public:
    TCaQDDEConfigList* FindConditionList() const { return Item(0); }
    void ClearConfigList();
    int ReadFromXMLNode(const QDomElement& ANode) override;
    int SaveToXMLNode(QDomElement ANode) override;
};

class TCaQDDECategory : public TCaQDDETreeNode, public TCaQDDEOwnedList<TCaQDDESubClass> {
    CA_CLASS(TCaQDDECategory, TCaQDDETreeNode)

public:
    // The last subclass with the code decides, also when it has no list.
    TCaQDDEConfigList* FindConditionList(const QString& ASubClass) const;
    void ClearConfigList();
    void InitTreeData(ICaQDDETreeNodes* ATree, QTreeWidgetItem* AParent) const;
    int ReadFromXMLNode(const QDomElement& ANode) override;
    int SaveToXMLNode(QDomElement ANode) override;
};

class TCaQDDESpec : public TCaQDDETreeNode, public TCaQDDEOwnedList<TCaQDDECategory> {
    CA_CLASS(TCaQDDESpec, TCaQDDETreeNode)

public:
    // The last category with the code decides.
    TCaQDDEConfigList* FindConditionList(const QString& ACategory, const QString& ASubClass) const;
    void ClearConfigList();
    void InitTreeData(ICaQDDETreeNodes* ATree, QTreeWidgetItem* AParent) const;
    int ReadFromXMLNode(const QDomElement& ANode) override;
    int SaveToXMLNode(QDomElement ANode) override;
};

class TCaAutoQDDEList : public TObject, public ICaPersistent, public TCaQDDEOwnedList<TCaQDDESpec> {
    CA_CLASS(TCaAutoQDDEList, TObject)

public:
    TCaAutoQDDEList() = default;
    TCaAutoQDDEList(const TCaAutoQDDEList&) = delete;
    TCaAutoQDDEList& operator=(const TCaAutoQDDEList&) = delete;

    int StartElement(const QString&, const TCaSAXAttributes&, TObject*&) override { return 0; }
    int EndElement(const QString&, int&) override { return 0; }

    // The template folder, with its trailing "/".
    static QString TemplatePath();

    // The name of the template file in use, without folder and extension.
    const QString& GetFileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    // Template folder + FileName + ".xml"; empty when FileName is no plain file name.
    QString GetUsingFile() const;
    // The fallback template of the bill library; FileName becomes its name.
    QString GetDefaultFile(const QString& AListLib);

    // 0 loaded; 1 the template belongs to another bill library (after a warning); -1 the file
    // holds no template. On 1 and -1 the tree stays as it was. Raises EInOutError when the
    // file cannot be read or its work copy cannot be written.
    int LoadFromFile(const QString& AFileName, const QString& AListLib);
    // 0 saved; -1 on any failure, the file then left as it was.
    int SaveToFile(const QString& AFileName, const QString& AListLib);
    // Deciphers the file into the open work copy. Raises EInOutError as LoadFromFile does.
    void BeforeLoadFile(const QString& AFileName, QFile& ACopy);
    // Enciphers the work copy into the file, replacing it; false when that failed.
    bool AfterSaveFile(const QString& AFileName, QFile& ACopy);

    // The last speciality with the code decides.
    TCaQDDEConfigList* FindConditionList(const QString& ASpec, const QString& ACategory, const QString& ASubClass) const;
    // Empties every subclass's configurations; the tree itself stays.
    void ClearConfigList();
    // Appends a node for every speciality, category and subclass; the tree view is not emptied.
    void InitTreeData(ICaQDDETreeNodes* ATree) const;

    // The children of the document element.
    int ReadFromXMLNode(const QDomElement& ANode) override;
    int SaveToXMLNode(QDomElement ANode) override;

    // The plain document of the tree, as the file holds it enciphered.
    QByteArray PlainDocument(const QString& AListLib);

private:
    QString FFileName;
};

// The plain bytes of a template file, or none when its length is no whole number of blocks.
QByteArray DecipherQDDETemplate(const QByteArray& ACipher);
QByteArray EncipherQDDETemplate(const QByteArray& APlain);

// Created empty by start-up, freed at shut-down; empty outside that time.
extern std::unique_ptr<TCaAutoQDDEList> AutoQDDEList;
