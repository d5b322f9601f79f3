#pragma once
// The reserved-length rules of the five specialities, kept in one rule file (root Spec, one
// ResvLenRuleList per speciality with its CODE). A project holds its own copy of the file,
// "工程预留长度规则.rul", with a backup beside it.
#include "BusiModel/expressions/unCaResvLenRule.h"
#include <array>

class TCaSpecResvLenRuleList : public TObject, public ICaPersistent {
public:
    TCaSpecResvLenRuleList();
    ~TCaSpecResvLenRuleList() override;
    TCaSpecResvLenRuleList(const TCaSpecResvLenRuleList&) = delete;
    TCaSpecResvLenRuleList& operator=(const TCaSpecResvLenRuleList&) = delete;

    CA_CLASS(TCaSpecResvLenRuleList, TObject)

    // The speciality codes in the order of the file: "电气", "弱电", "消防", "给排水", "通风空调".
    static const QStringList& SpecCodes();
    // The list of the speciality whose code is ACode exactly; none for any other text.
    TCaResvLenRuleList* GetResvRuleListByCode(const QString& ACode) const;

    // Reads a rule file into the lists (not emptied first): 0, or -1 for a missing file. The
    // file becomes the current file unless it is the project's backup. A damaged file
    // raises the reader's failure after what came before the fault was read.
    int LoadFromFile(const QString& FileName);
    // Writes all five lists as a rule file: 0, or -1 on any failure.
    int SaveToFile(const QString& FileName);
    // Gives the open project its own rule file and backup from the system file when it has
    // no rule file.
    void CheckDefaultFile();
    // Opening a project: its own rule file (made from the system file when it is missing);
    // when that file is damaged, the backup, and when that is damaged too, the system file.
    // The project file stays the current file, so that saving the project repairs it. 0 when
    // one of them was read; -1 when none could be; the user is told of a damaged file.
    int LoadProjectRules();

    QString GetBakFile() const;
    QString GetDefaultFile() const;
    QString GetDefaultSysFile() const;
    QString GetCurrentFile() const { return FCurrentFile; }
    // The file the list counts as its own, whatever was loaded last.
    void SetCurrentFile(const QString& Value) { FCurrentFile = Value; }

    void Clear();
    void ClearResvlenRuleHashTableStr();
    // From another object of this kind: each speciality's list from the other's.
    void Assign(const TObject* Src);

    // The process-wide object, loaded from the system file on the first call.
    static TCaSpecResvLenRuleList* GetInstance();
    static void FreeAndNilInstance();

    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    // The object is read and written only as a whole file: these raise ENotImplemented.
    int WriteToStream(QIODevice* Stream) override;
    int ReadFromStream(QIODevice* Stream) override;
    int ReadFromXMLNode(const QDomElement& Node) override;
    int SaveToXMLNode(QDomElement Node) override;
    int ReadFromXMLSysNode(const QDomElement& Node) override;
    // Adds one ResvLenRuleList per speciality, in the order of the file, to the element.
    int SaveToXMLSysNode(QDomElement Node) override;

private:
    QString FCurrentFile;
    std::unique_ptr<TCaResvLenRuleList> FElectricRuleList;
    std::unique_ptr<TCaResvLenRuleList> FWeakElectricRuleList;
    std::unique_ptr<TCaResvLenRuleList> FFireControlRuleList;
    std::unique_ptr<TCaResvLenRuleList> FWaterRuleList;
    std::unique_ptr<TCaResvLenRuleList> FAirConditionRuleList;
    std::unique_ptr<TCaStorageOper> FStorageOper;

    // The lists in the order of SpecCodes().
    std::array<TCaResvLenRuleList*, 5> Lists() const;
};
