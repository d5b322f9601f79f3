#pragma once
// What the dialog tests share: a project with a classification, the messages the dialogs
// show (answered by the test), and screenshots.
#include "ClassificationTestSupport.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <vector>

struct TShownMessage {
    QString Text;
    TMsgDlgButtons Buttons;
};

// Records every message and answers Answer.
class TMessageRecorder {
public:
    TMessageRecorder()
    {
        SetMessageDlgOwnedHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons buttons, QObject*) {
            Shown.push_back({text, buttons});
            return Answer;
        });
    }
    ~TMessageRecorder() { SetMessageDlgOwnedHook(nullptr); }
    QStringList Texts() const
    {
        QStringList texts;
        for (const TShownMessage& m : Shown)
            texts << m.Text;
        return texts;
    }
    std::vector<TShownMessage> Shown;
    qint32 Answer = mrOk;
};

class DialogTest : public ClassificationTest {
protected:
    void SetUp() override
    {
        FPrj = std::make_unique<TTreeProject>();
        TCaCompBusiType* tree = FPrj->Tree;
        tree->AddCompSpec(U("电气"));
        tree->AddCompCategory(U("电气"), U("照明器具"));
        tree->AddCompSubClass(U("电气"), U("照明器具"), U("灯具"));
        tree->AddCompSubClass(U("电气"), U("照明器具"), U("开关"));
        tree->AddCompCategory(U("电气"), U("配管配线"));
        tree->AddCompSpec(U("给排水"));
        tree->AddCompCategory(U("给排水"), U("管道"));
        FPrj->SetDirty(false);
    }
    void TearDown() override { FPrj.reset(); }

    // Shows the widget, lets it lay itself out, saves it as a PNG beside the test binary.
    static QString Screenshot(QWidget& AWidget, const QString& AName)
    {
        AWidget.show();
        QApplication::processEvents();
        const QString dir = qEnvironmentVariableIsSet("CA_SCREENSHOT_DIR") ? qEnvironmentVariable("CA_SCREENSHOT_DIR")
                                                                           : QDir::currentPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        const QString path = dir + QLatin1Char('/') + AName;
        EXPECT_TRUE(AWidget.grab().save(path)) << path.toStdString();
        return path;
    }

    std::unique_ptr<TTreeProject> FPrj;
};
