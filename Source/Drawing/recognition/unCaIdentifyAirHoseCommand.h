#pragma once
// Air duct identification: the user picks the two edges of one duct and its size label, the
// command pairs every line of the drawing at each width the labels of that layer name, keeps
// the pairs with a fitting label, and a second right click lays them out as duct components of
// their sizes in one undo step, extended towards one another.
#include "Drawing/recognition/unCaBaseCADCommand.h"
#include <QPointF>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TCaAddShapeUndoCommand;
class TCaBluePrint;
class TCaDigitizerShape;
class TCaComponentSet;
class TCaProject;

namespace duct_sides {
class TCaDuctEdgeIndex;
}

namespace unCaIdentifyAirHoseCommand {

// One recognised duct.
class TCaAirHoseLine : public TObject {
    CA_CLASS(TCaAirHoseLine, TObject)
public:
    ~TCaAirHoseLine() override = default;
    TsgDXFEntity* FFirstSide = nullptr;
    TsgDXFEntity* FSecondSide = nullptr;
    bool FIsBreak = false;
    double FDuctLen = -1;
    double FDuctHeight = -1;
};

} // namespace unCaIdentifyAirHoseCommand

class TCaIdentifyAirHoseCommand : public TCaBaseCADCommand {
    CA_CLASS(TCaIdentifyAirHoseCommand, TCaBaseCADCommand)
public:
    using TCaAirHoseLine = unCaIdentifyAirHoseCommand::TCaAirHoseLine;
    TCaIdentifyAirHoseCommand();
    ~TCaIdentifyAirHoseCommand() override;

    bool DoStart() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;
    void DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint) override;
    // The box widened by 5% of its width and height on each side.
    bool IsPointInBox(double X, double Y, const TFRect& ABox) const override;
    void ClearList() override;

    // A click on the entity: an edge or the label before the recognition, a duct switched off
    // or on after it.
    virtual void PickEntity(TsgDXFEntity* AEntity);
    void IdentifyAirHose();
    void LayoutAirHoses();

    // 1 rectangular ("x", "X", "×", "*"), 0 round ("\U+2205", APos at its last character; "φ",
    // "Φ"), -1 none; the first mark found decides, at its first occurrence.
    static int GetSpecKind(const QString& AText, int& APos);
    // The width and height texts of a label of the command's kind; true when both are integers.
    bool ParseSpecText(const TsgDXFEntity* AEntity, QString& AWidth, QString& AHeight) const;
    void CollectSpecTexts();
    // The width texts of the collected labels, sorted, each once, taken as they stand.
    QStringList GetSpecWidths() const;
    // Ducts at every labelled width from the candidates, the picked lines left out.
    void PairLinesBySpecWidths(std::vector<TsgDXFEntity*>& ACandidates);
    TCaAirHoseLine* AddAirHoseLine(TsgDXFEntity* AFirst, TsgDXFEntity* ASecond, double AWidth);
    static bool GetSpecTextDistance(const TsgDXFEntity* AText, const TCaAirHoseLine& ALine, double& D);
    // Keeps the ducts with a fitting label and gives them its height.
    void FilterAirHoseLines();
    // The component of one duct; false when the duct is skipped.
    bool CreateAirHoseComponent(TCaAirHoseLine& ALine, TCaAddShapeUndoCommand* AUndo);
    void GetAirHoseCentreLine(const TCaAirHoseLine& ALine, QPointF& AStart, QPointF& AEnd) const;
    TCaComponentSet* GetAirHoseCompSet(const TCaAirHoseLine& ALine);

    const std::vector<TsgDXFEntity*>& OriginalLineList() const { return FOriginalLineList; }
    const std::vector<std::unique_ptr<TCaAirHoseLine>>& AirHoseLineList() const { return FAirHoseLineList; }
    TsgDXFEntity* SpecTextEntity() const { return FSpecTextEntity; }
    TCaAirHoseLine* AirHoseLine() const { return FAirHoseLine; }
    const std::vector<TsgDXFEntity*>& SpecTextEntityList() const { return FSpecTextEntityList; }
    int AirHoseType() const { return FAirHoseType; }
    void SetAirHoseType(int Value) { FAirHoseType = Value; }
    const std::vector<TObject*>& NewDuctList() const { return FNewDuctList; }

protected:
    // Steps of a recognition before any change: project, loop, page, picks, label and set; the
    // measured spacing of the picks.
    bool CheckPicks(double& AWidth);
    // What the right clicks run: the recognition, then the layout.
    virtual void DoRecognise() { IdentifyAirHose(); }
    virtual void DoLayOut() { LayoutAirHoses(); }
    // The recognised ducts of the preview that are on.
    virtual void DrawDucts(TBitmap32& Buffer);
    // A new duct of the command's kind.
    virtual std::unique_ptr<TCaAirHoseLine> NewAirHoseLine() const { return std::make_unique<TCaAirHoseLine>(); }
    // The component of one duct along its centre line in its size's set; none when skipped.
    TCaDigitizerShape* MakeAirHoseComponent(TCaAirHoseLine& ALine, TCaAddShapeUndoCommand* AUndo);
    // AWork behind the busy progress with the project busy; AFinally after it also on an
    // error, still busy; an error is shown once the progress is hidden.
    void RunBusy(const QString& ACaption, int AMax, const std::function<void()>& AWork,
                 const std::function<void()>& AFinally = {});
    // The layout's frame: one undo step, the progress, the new ducts extended, the closing
    // steps, cmsFinish and the closing message, also after an error.
    void RunLayout(int AProgressMax, const QString& AMessage, const std::function<void(TCaAddShapeUndoCommand*)>& ALayout);
    void Repaint();
    // A line by its ends, a polyline segment by segment.
    void DrawEdge(TBitmap32& Buffer, const TsgDXFEntity* AEntity) const;

private:
    void PairLinesByWidth(double AWidth, const duct_sides::TCaDuctEdgeIndex& AIndex,
                          const std::vector<TsgDXFEntity*>& ACandidates);

protected:
    TCaProject* FProject = nullptr;
    TCaBluePrint* FBluePrint = nullptr;
    std::vector<TsgDXFEntity*> FOriginalLineList;
    std::vector<std::unique_ptr<TCaAirHoseLine>> FAirHoseLineList;
    TsgDXFEntity* FSpecTextEntity = nullptr;
    TCaAirHoseLine* FAirHoseLine = nullptr;
    std::vector<TsgDXFEntity*> FSpecTextEntityList;
    int FAirHoseType = 1;
    std::vector<TObject*> FNewDuctList;
};
