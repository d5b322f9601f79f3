#pragma once
// The report-variable dictionary: categories of variables that report templates name as
// category + "_" + variable, each with the English name of the row property that supplies its
// value and its type. Kept in the binary file "Print.dict" of the template library folder.
#include "BusiModel/foundation/unCaExceptions.h"
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

enum TVarType : quint8 { vtString = 0, vtFloat = 1 };

// A dictionary file that cannot be opened or is not a dictionary.
class EDictionaryError : public ECaException { using ECaException::ECaException; };

class TVariable {
public:
    TVariable() = default;
    TVariable(const QString& chn, const QString& eng, TVarType AType) : chnName(chn), engName(eng), varType(AType) {}
    // "文本型", "数字型"; empty for a type read from a file that is neither.
    QString TypeName() const;
    void Assign(const TVariable& Source);

    QString chnName;
    QString engName;
    TVarType varType = vtString;
};

class TCategory {
public:
    TCategory() = default;
    explicit TCategory(const QString& chn) : FName(chn) {}

    QString Name() const { return FName; }
    // Gives every variable the new name in front of the part after its first "_".
    void Rename(const QString& ANewName);

    // The variable becomes Name + "_" + its chnName and is taken over. False when that full name
    // is taken: AVar stays with the caller, unchanged.
    bool Add(std::unique_ptr<TVariable>& AVar);
    bool Add(const QString& chn, const QString& eng, TVarType AType);
    // Appends as it is, without naming or checks (the reader).
    void Append(std::unique_ptr<TVariable> AVar) { FList.push_back(std::move(AVar)); }
    void Delete(const QString& AFullName);
    TVariable* FindVar(const QString& AFullName) const;

    // Indices outside the list raise EListError.
    TVariable* GetItem(int Index) const;
    void SetItem(int Index, std::unique_ptr<TVariable> AVar);
    int ItemCount() const { return int(FList.size()); }
    int IndexOf(const TVariable* AVar) const;
    void Move(int CurIndex, int NewIndex);

private:
    std::vector<std::unique_ptr<TVariable>> FList;
    QString FName;
};

class TDictionary {
public:
    // False when a category of that name exists (ACategory stays with the caller).
    bool Add(std::unique_ptr<TCategory>& ACategory);
    bool Add(const QString& AName);
    void Delete(const QString& AName);
    void Clear() { FList.clear(); }
    TCategory* FindCategory(const QString& AName) const;
    // The category is the text before the first "_"; none without one or with "_" first.
    TVariable* FindVar(const QString& AFullName) const;

    TCategory* GetItem(int Index) const;
    void SetItem(int Index, std::unique_ptr<TCategory> ACategory);
    int ItemCount() const { return int(FList.size()); }
    int IndexOf(const TCategory* ACategory) const;
    void Move(int CurIndex, int NewIndex);

    // Appends the file's categories to those held. False when a variable cannot be read (the
    // categories before it stay); raises EDictionaryError for a file that cannot be opened, a
    // wrong start or end byte, an unknown tag or an unreadable category.
    bool LoadFromFile(const QString& AFileName);
    // Replaces the file through a temporary file; false when it cannot be written.
    bool SaveToFile(const QString& AFileName);
    // The same on bytes; ASource names the data in error messages.
    bool LoadFromBytes(const QByteArray& ABytes, const QString& ASource = QString());
    QByteArray SaveToBytes() const;

    QString Filename;

private:
    std::vector<std::unique_ptr<TCategory>> FList;
};
