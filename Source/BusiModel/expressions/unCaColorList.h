#pragma once
// Colour rules: the background and font of grid cells by situation (title row, current
// cell, read-only cell, selected row, kind of row object, calculation error, parameter
// group). Read from "系统数据/ColorDefine.xml" at start-up.
#include "BusiModel/foundation/unCaPersistent.h"
#include <QStringList>
#include <memory>
#include <vector>

class TCaRule;
class TCondSet;
struct IZephraGrid;

// The font of a grid cell as the colour rules set it. Colours are Windows colours (red in
// the lowest byte, then green, then blue).
struct TCaCellFont {
    QString Name;
    qint32 Size = 9;
    qint32 Color = 0;
    bool Bold = false;
    bool Italic = false;
};

// One colour definition: the situation it serves (Code, ASCII case ignored), a display name
// and the rule whose conclusion is the definition text
// ("BGC=..;FGC=..;FtStyle=..;FtName=..;FtSize=..").
class TCaColorItem : public TObject, public ICaPersistent {
    Q_GADGET
    CA_CLASS(TCaColorItem, TObject)
    Q_PROPERTY(QString Code READ GetCode WRITE SetCode)
    Q_PROPERTY(QString Name READ GetName WRITE SetName)

public:
    TCaColorItem();
    ~TCaColorItem() override;
    TCaColorItem(const TCaColorItem&) = delete;
    TCaColorItem& operator=(const TCaColorItem&) = delete;

    TCaRule* GetPreRule() const { return FPreRule.get(); }
    // Empties Val, then asks the rule.
    bool GetConclusion(const TCondSet* ACondSet, QString& Val) const;
    // Whether every conclusion the rule can give defines BGC, FGC and FtSize as integers;
    // otherwise false with the reason.
    bool IsValidDefinition(QString& Reason) const;

    // The rule carries the same code and name (it writes them into the file too).
    QString GetCode() const { return FCode; }
    void SetCode(const QString& Value);
    QString GetName() const { return FName; }
    void SetName(const QString& Value);

    // CODE and NAME of the node, then the rule.
    int ReadFromXMLSysNode(const QDomElement& Node) override;
    int SaveToXMLSysNode(QDomElement Node) override;
    int StartElement(const QString&, const TCaSAXAttributes&, TObject*&) override { return 0; }
    int EndElement(const QString& Name, int& PopAction) override;
    int LoadFromFile(const QString&) { return -1; }
    int SaveToFile(const QString&) { return -1; }

private:
    QString FCode;
    QString FName;
    std::unique_ptr<TCaRule> FPreRule;
};

class TCaColorList : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaColorList, TCaPersistentBaseItem)

public:
    TCaColorList();
    ~TCaColorList() override;

    // "系统数据/ColorDefine.xml" of the program's data folder.
    static QString GetDefaultSysFile();

    int Count() const { return int(FItems.size()); }
    TCaColorItem* GetItem(int Index) const;
    // The first definition whose code equals Code (ASCII case ignored); none when none.
    TCaColorItem* GetItem(const QString& Code) const;
    // Appends the definition; the list owns it.
    TCaColorItem* Add(std::unique_ptr<TCaColorItem> Item);
    void Clear() { FItems.clear(); }

    // Appends the definitions of the file. A definition whose texts lack integer colours or
    // font size is skipped and reported; a file that cannot be read is reported with
    // "读取颜色定义文件出错：" and the definitions read before stay. False on any report.
    [[nodiscard]] bool LoadPreRuleFromFile(const QString& FileName);
    // Writes the definitions; a failure is reported with "保存颜色定义文件出错：" (false).
    [[nodiscard]] bool SavePreRuleToFile(const QString& FileName);

    // Sets the font and background of the grid's cell (ACol, ARow) showing FieldName from the
    // definition chosen for it. Nothing changes without a grid, a definition or a conclusion;
    // a value that is not an integer leaves its part as it was. Never raises.
    void SetColor(IZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, TCaCellFont& AFont,
                  qint32& Background) const;
    // The code of the definition for the cell; "" when no situation applies (the caller then
    // takes "Default").
    static QString ChooseItemCode(IZephraGrid* Sender, int ACol, int ARow, const QString& FieldName);
    // Applies a definition text to the font and background.
    static void ApplyDefinition(const QString& Definition, TCaCellFont& AFont, qint32& Background);

    // Each child element of the node becomes a definition, appended.
    int ReadFromXMLSysNode(const QDomElement& Node) override;
    int SaveToXMLSysNode(QDomElement Node) override;
    QString GetElementName() const override { return ClassName(); }
    // Not read or written as part of another file.
    int LoadFromFile(const QString&) { return -1; }
    int SaveToFile(const QString&) { return 0; }
    void Assign(const TObject*) override { }
    bool Equals(const TObject*) const override { return false; }

private:
    std::vector<std::unique_ptr<TCaColorItem>> FItems;
};

// The process-wide colour rules: created and loaded by start-up, freed at shut-down.
extern std::unique_ptr<TCaColorList> ColorRuleList;
