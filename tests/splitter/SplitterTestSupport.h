#pragma once
// What the tests of the splitter's windows share: a drawing written to a file with the
// splitter's image loaded from it, the history file in a private data folder, recorded message
// boxes answered from a queue, answers to the input box and a progress recorder.
#include "TestSupport.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/cad/unCaSplitPiece.h"
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <optional>

namespace splittest {

// 200 x 100 drawing units: frame corners (handles 0x10, 0x11), a wall (20, 10)-(60, 30) (0x20), a
// lamp at (150, 70) (0x30) and the text "一层平面图" of height 12 at (100, 20) (0x40).
void WritePlan(const QString& AFileName);

// Messages shown through MessageDlg, answered from Answers (mrOk once they run out).
struct TMessages {
    TMessages();
    ~TMessages();
    QStringList Shown;
    std::deque<qint32> Answers;
};

// What the busy routines were asked: the last maximum and position, whether shown.
struct TProgress : IBusyProgressUi {
    TProgress() { SetBusyProgressUi(this); }
    ~TProgress() override { SetBusyProgressUi(nullptr); }
    void ShowMsgWithProgress(const QString&, int, int) override { Visible = true; }
    void ShowMsgText(const QString& T, int, bool) override { Texts << T; Visible = true; }
    void HideMsgForm(bool) override { Visible = false; }
    void ShowBusyProgress(const QString& T, bool, bool) override { Texts << T; Visible = true; Position = 0; }
    void StepBusyProgress(const QString&, int D) override { Position += D; }
    void SetBusyProgressMax(int M) override { Maximum = M; }
    void StepBusyProgressBy(int D) override { Position += D; Positions << Position; }
    bool IsMsgFormVisible() const override { return Visible; }
    bool Visible = false;
    int Maximum = 0, Position = 0;
    QList<int> Positions;
    QStringList Texts;
};

// Answers the next input boxes in turn (an empty optional closes one without OK); the prompt
// each one showed is noted.
class TInputAnswers {
public:
    explicit TInputAnswers(QList<std::optional<QString>> AAnswers);
    ~TInputAnswers();
    QStringList Prompts;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

// The piece framed from drawing point (L, T) to (R, B) in the splitter's pixels.
std::unique_ptr<TCaSplitPiece> RectPiece(TCaCadImage& AImage, double L, double T, double R, double B,
                                         const QString& AName = QString());

class TSplitFixture {
public:
    TSplitFixture();
    ~TSplitFixture();
    QTemporaryDir Dir;
    QString Plan;      // the drawing file
    QString History;   // the history file of the data folder
    TCaCadImage Splitter;
};

} // namespace splittest
