#pragma once
// The in-memory grading document of teaching mode: a standard answer or a student's answer.
#include "BusiModel/foundation/unObject.h"
#include <QDomDocument>
#include <QDomElement>

class TCaLoadOrSavePrjResultData : public TObject {
public:
    TCaLoadOrSavePrjResultData();

    QDomDocument& xmlDoc() { return FxmlDoc; }
    bool BStandardAnswer() const { return FBStandardAnswer; }
    void SetIsStandardAnswer(bool flag) { FBStandardAnswer = flag; }

    QString StudentID;
    QString ProjectType;
    bool GetGradeBySelf = false;
    bool SaveAllNodes = false;
    QString Degree = QStringLiteral("3%;5%;10%;15%");

    // Takes the header values of an existing file. False when the file is missing, does not
    // parse or nests too deep (nothing changes then), with the reason in AError when given.
    [[nodiscard]] bool LoadFromFile(const QString& FileName, QString* AError = nullptr);
    QDomElement GetChildNodeByNameValues(const QDomElement& StartNode, const QString& NodeName, const QString& AttrName,
                                         const QString& AttrValue, bool SearchDeeply) const;
    QDomElement GetSecondAncestorNode(const QDomElement& Node) const;

private:
    QDomDocument FxmlDoc;
    bool FBStandardAnswer = false;
};
