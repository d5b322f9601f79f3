#pragma once
// The grading document of a teaching project (root "GradeContent"): what a candidate's
// project is graded on, with scores, built from the open project. The same builder gives
// the grading settings "评分内容.xml" (every element with its tick) and the standard answer
// (the ticked elements only).
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <functional>

class QDomDocument;
class TCaLoadOrSavePrjResultData;
class TCaComponent;
class TCaLoop;
class TCaProject;

// The loaded grading settings that a rebuild takes ticks and scores from: the result data of
// the standard-answer window, which the main window holds. Without a source, or when it
// answers none, nothing matches.
using TGradeSettingsSource = std::function<TCaLoadOrSavePrjResultData*()>;
void SetGradeSettingsSource(TGradeSettingsSource ASource);

// Rebuilds the data's document from the open project (GetDocProject). False, nothing done,
// without data; true otherwise (also without a project, which leaves the document as it is).
// (true, true): first settings with default scores; (true, false): settings rebuilt with the
// loaded settings' ticks and scores; (false, false): the standard answer.
bool BuildGradeContent(TCaLoadOrSavePrjResultData* AData, bool ASaveAll, bool ABySelf);

// The element of the loaded settings that stands for an element being built; null when none.
QDomElement FindGradeSettingNode(const QDomElement& AElement);
// Decides whether the just-made element stays, and writes its "Point" and "NDC".
bool MarkGradeNode(TCaLoadOrSavePrjResultData* AData, QDomElement AElement);

void WriteGradeRootAttributes(TCaLoadOrSavePrjResultData* AData, QDomElement ARoot, TCaProject* AProject);
void BuildFloorSetting(TCaLoadOrSavePrjResultData* AData, QDomElement AParent, TCaProject* AProject);
void BuildLoopInfo(TCaLoadOrSavePrjResultData* AData, QDomElement AParent, TCaProject* AProject);
void BuildSubLoops(TCaLoadOrSavePrjResultData* AData, QDomElement AParent, TCaLoop* ALoop);
void BuildCompTotalList(TCaLoadOrSavePrjResultData* AData, QDomElement AParent, TCaProject* AProject);
void AddCompToSubtotal(TCaLoadOrSavePrjResultData* AData, QDomElement AParent, TCaComponent* AComp);
void BuildCompSumList(TCaLoadOrSavePrjResultData* AData, QDomElement AParent, TCaProject* AProject);

// The storeys of a floor code: "-" becomes "B", "层" is added unless present, "0层" is
// "基础层"; a code that does not expand is its own storey; no code is "其它层".
QStringList GradeStoreys(const QString& AFloorCode);
// The order key of a storey name: "基础层" -1000, "其它层" 1000, else the number before "层"
// with "B" read as "-", 0 when there is none.
int StoreyOrder(const QString& AStorey);

// The attribute order of the written document.
const QStringList& GradeAttrOrder();
// Writes the document as UTF-8, one blank per level, through a temporary file and a rename.
// False with the reason in AError when it cannot be written.
bool SaveGradeDocument(const QDomDocument& ADoc, const QString& AFileName, QString* AError = nullptr);
// The document's bytes exactly as SaveGradeDocument writes them.
QByteArray GradeDocumentBytes(const QDomDocument& ADoc);
