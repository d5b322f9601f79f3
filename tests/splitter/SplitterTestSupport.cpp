#include "SplitterTestSupport.h"
#include "App/unCaAppGlobals.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace splittest {

void WritePlan(const QString& AFileName)
{
    TsgCADImage image;
    TsgDXFConverter* conv = image.Converter();
    TsgDXFLayer* layer = conv->LayerByName(QStringLiteral("0"));
    // Layer and handle are set before Loads, and the converter takes ownership last, so the entity
    // must not be used after the call.
    auto add = [&](std::unique_ptr<TsgDXFEntity> e, quint64 handle) {
        e->SetLayer(layer);
        e->SetHandle(handle);
        e->Loads(conv);
        conv->AddEntity(std::move(e));
    };
    for (auto [x, y, h] : {std::tuple{0.0, 0.0, 0x10}, std::tuple{200.0, 100.0, 0x11}}) {
        auto p = std::make_unique<TsgDXFPoint>();
        p->Point = {x, y, 0};
        add(std::move(p), quint64(h));
    }
    auto wall = std::make_unique<TsgDXFLine>();
    wall->Point = {20, 10, 0};
    wall->Point1 = {60, 30, 0};
    add(std::move(wall), 0x20);
    auto lamp = std::make_unique<TsgDXFCircle>();
    lamp->Point = {150, 70, 0};
    lamp->Radius = 5;
    add(std::move(lamp), 0x30);
    auto text = std::make_unique<TsgDXFText>();
    text->Point = {100, 20, 0};
    text->Height = 12;
    text->Text = QStringLiteral("一层平面图");
    add(std::move(text), 0x40);
    TsgCADtoDXF(&image).SaveToFile(AFileName);
}

TMessages::TMessages()
{
    // The hook keeps a pointer to this object, so the destructor has to take it out again. It sets
    // none instead of restoring an earlier one.
    SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
        Shown << text;
        if (Answers.empty())
            return qint32(mrOk);
        const qint32 a = Answers.front();
        Answers.pop_front();
        return a;
    });
}

TMessages::~TMessages() { SetMessageDlgHook(nullptr); }

struct TInputAnswers::TImpl {
    QList<std::optional<QString>> Answers;
    QTimer Timer;
};

TInputAnswers::TInputAnswers(QList<std::optional<QString>> AAnswers) : FImpl(std::make_unique<TImpl>())
{
    FImpl->Answers = std::move(AAnswers);
    QObject::connect(&FImpl->Timer, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QDialog*>(modal);
        QLineEdit* edit = box ? box->findChild<QLineEdit*>() : nullptr;
        if (!edit || FImpl->Answers.isEmpty())
            return;
        for (QLabel* label : box->findChildren<QLabel*>())
            Prompts << label->text();
        // Taken from the queue before the box is closed, so the next tick uses the next answer.
        const std::optional<QString> answer = FImpl->Answers.takeFirst();
        if (!answer) {
            box->reject();
            return;
        }
        edit->setText(*answer);
        // The box's only button, OK, is its default one.
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->isDefault())
                b->click();
    });
    FImpl->Timer.start(10);
}

// Defined here because TImpl is incomplete in the header, where unique_ptr could not delete it.
TInputAnswers::~TInputAnswers() = default;

std::unique_ptr<TCaSplitPiece> RectPiece(TCaCadImage& AImage, double L, double T, double R, double B,
                                         const QString& AName)
{
    auto piece = std::make_unique<TCaSplitPiece>();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    AImage.CADToCanvasCoords(L, T, x1, y1);
    AImage.CADToCanvasCoords(R, B, x2, y2);
    // Cuts towards zero to whole pixels: 12.7 becomes 12 and -3.2 becomes -3. The corners may come
    // in any order, as NormalizeRect sorts them afterwards.
    piece->FStartX = std::trunc(x1);
    piece->FStartY = std::trunc(y1);
    piece->FEndX = std::trunc(x2);
    piece->FEndY = std::trunc(y2);
    piece->NormalizeRect();
    piece->FName = AName;
    return piece;
}

TSplitFixture::TSplitFixture()
{
    // The static makes the registration run once per process, however many fixtures are built.
    static const bool registered = [] {
        RegisterAllClasses();
        return true;
    }();
    (void)registered;
    // Must come before SysDataPath() is asked for, so that the history file lands in the temporary
    // folder.
    SetAppPath(Dir.path());
    QDir(Dir.path()).mkpath(QStringLiteral("系统数据"));
    History = SysDataPath() + QStringLiteral("History.xml");
    testsupport::WriteFileBytes(History, "<?xml version='1.0' encoding='UTF-8'?>\n<History>\n <HISPRJLIST/>\n"
                                         " <SplitSaveDir/>\n <Lib/>\n</History>\n");
    Plan = Dir.filePath(QStringLiteral("合并图.dxf"));
    WritePlan(Plan);
    auto image = std::make_unique<TsgCADdxfImage>();
    image->LoadFromFile(Plan);
    Splitter.LoadFromCadImage(std::move(image));
}

TSplitFixture::~TSplitFixture() = default;

} // namespace splittest
