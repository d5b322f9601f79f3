#pragma once
// The program started as main() starts it, and the hands of a user on its window: ribbon
// buttons, menus, trees, the drawing view, and the modal windows that come up, answered by
// their own buttons. Every step can leave a screenshot under screenshots/road/.
#include "Shell/unCaRibbon.h"
#include "Shell/unCaStartUp.h"
#include "Shell/unMainForm.h"
#include <algorithm>
#include <vector>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDeadlineTimer>
#include <QDockWidget>
#include <QFileDialog>
#include <QLineEdit>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace road {

inline QString U(const char* AUtf8) { return QString::fromUtf8(AUtf8); }

// The texts a modal window shows (its labels), joined.
inline QString WindowText(const QWidget* AWindow)
{
    QStringList texts;
    for (const QLabel* label : AWindow->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    return texts.join(QLatin1Char(' '));
}

// The visible button of the window whose text, without its accelerator marks, starts with
// AText; none when none.
// Chooses the file in a file dialog as a user does, by typing its path: a selection made in a
// folder the dialog is still reading is not kept, and the accept would be refused.
inline void TypeFilePath(QFileDialog* AFiles, const QString& APath)
{
    for (QAbstractItemView* view : AFiles->findChildren<QAbstractItemView*>())
        view->clearSelection();
    if (auto* name = AFiles->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(APath);
    else
        AFiles->selectFile(APath);
}

inline QAbstractButton* FindButton(const QWidget* AWindow, const QString& AText)
{
    for (QAbstractButton* button : AWindow->findChildren<QAbstractButton*>()) {
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        if (button->isVisible() && text.startsWith(AText))
            return button;
    }
    return nullptr;
}

// Answers the modal windows that come up, in order, each with the next answer given; a window
// no answer waits for is written down and closed, so a test never hangs on a box.
class TModalAnswers {
public:
    using TAnswer = std::function<void(QWidget* AWindow)>;
    TModalAnswers()
    {
        QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] { Poll(); });
        FTimer.start(25);
    }
    // The next modal window is answered by AAnswer.
    void Then(TAnswer AAnswer) { FAnswers.push_back(std::move(AAnswer)); }
    // The next modal window is answered by a click on its button starting with AText.
    void ThenClick(const QString& AText)
    {
        Then([AText](QWidget* AWindow) {
            QAbstractButton* button = FindButton(AWindow, AText);
            ASSERT_NE(button, nullptr) << AText.toStdString() << " in " << WindowText(AWindow).toStdString();
            QTest::mouseClick(button, Qt::LeftButton);
        });
    }
    // The next modal window is a message box of that text, answered with its OK button.
    void ThenMessage(const QString& AText)
    {
        Then([AText](QWidget* AWindow) {
            EXPECT_TRUE(WindowText(AWindow).contains(AText)) << WindowText(AWindow).toStdString();
            QAbstractButton* ok = FindButton(AWindow, U("确定")) ? FindButton(AWindow, U("确定")) : FindButton(AWindow, U("OK"));
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
    }
    int Pending() const { return int(FAnswers.size()); }
    // Drops the answers no window came for.
    void Clear() { FAnswers.clear(); }
    // The texts of every modal window seen, answered or not.
    QStringList Seen;
    // The texts of the windows no answer waited for.
    QStringList Unexpected;

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A window whose answer is still running (this poll runs inside it) is no new one.
        if (!modal || modal == FLast || std::find(FRunning.begin(), FRunning.end(), modal) != FRunning.end())
            return;
        // The window answered before this one, still open below it when this one goes.
        const QPointer<QWidget> below = FLast;
        FLast = modal;
        const QString text = WindowText(modal);
        Seen << text;
        if (FAnswers.empty()) {
            Unexpected << text;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            return;
        }
        TAnswer answer = std::move(FAnswers.front());
        FAnswers.pop_front();
        QPointer<QWidget> guard(modal);
        // A window the answer opens (a question after a cancel) is answered too: this timer
        // does not fire while its own slot runs, a second one does.
        QTimer nested;
        QObject::connect(&nested, &QTimer::timeout, &nested, [this] { Poll(); });
        nested.start(25);
        FRunning.push_back(guard);
        answer(modal);
        FRunning.pop_back();
        // The same window may come up again later (a reused dialog); the window below, still
        // open, has had its answer.
        if (!guard || !guard->isVisible())
            FLast = below && below->isVisible() ? below : nullptr;
    }

    QTimer FTimer;
    std::deque<TAnswer> FAnswers;
    QPointer<QWidget> FLast;
    std::vector<QPointer<QWidget>> FRunning;
};

// Lets the event loop run until ADone holds or ATimeoutMs pass; true when it held.
// The loop is let block between events, as the program's own loop does: the window sets its
// actions' states only then, and QTest::qWaitFor never blocks.
inline bool WaitUntil(const std::function<bool()>& ADone, int ATimeoutMs = 20000)
{
    const QDeadlineTimer deadline(ATimeoutMs);
    while (!ADone()) {
        if (deadline.hasExpired())
            return ADone();
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

class TRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartProgram(FState);
        ASSERT_TRUE(FState.MainForm);
        QApplication::setActiveWindow(Main());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main()));
        QTest::qWait(50);
    }
    void TearDown() override
    {
        // The window closes as a user closes it; a question about saving is answered "否".
        if (FState.MainForm) {
            Answers.ThenClick(U("否"));
            FState.MainForm->close();
            QTest::qWait(50);
            Answers.Clear();
        }
        EndProgram(FState);
    }

    // The window closed as a user closes it (a save question answered "否") and the program
    // started again, as a user starts it the next time.
    void Restart()
    {
        Answers.ThenClick(U("否"));
        FState.MainForm->close();
        QTest::qWait(50);
        // The question did not come: its answer must not wait for a later window.
        if (Answers.Pending() > 0)
            Answers.Clear();
        EndProgram(FState);
        StartProgram(FState);
        ASSERT_TRUE(FState.MainForm);
        QApplication::setActiveWindow(Main());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main()));
        QTest::qWait(50);
    }

    TfrmMain* Main() const { return FState.MainForm.get(); }
    QAction* Action(const char* AName) const { return Main()->FindAction(QString::fromLatin1(AName)); }

    // The ribbon button of the action, its tab brought to the front by a click on the tab.
    TCaRibbonButton* RibbonButton(const char* AName)
    {
        TCaRibbon* ribbon = Main()->rbnMain;
        QTabBar* tabs = ribbon->findChild<QTabBar*>();
        for (TCaRibbonButton* button : ribbon->findChildren<TCaRibbonButton*>()) {
            if (!button->Action() || button->Action()->objectName() != QLatin1String(AName))
                continue;
            for (int tab = 0; tab < ribbon->TabCount(); ++tab)
                for (TCaRibbonGroup* group : ribbon->Groups(tab))
                    if (group->Items().contains(button) && ribbon->ActiveTab() != tab && tabs)
                        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
            return button;
        }
        return nullptr;
    }
    // A click on the action's ribbon button; false when no enabled, visible button shows it.
    [[nodiscard]] bool ClickRibbon(const char* AName)
    {
        TCaRibbonButton* button = RibbonButton(AName);
        // The window sets its buttons' states once its event loop is idle; a user waits for that.
        if (!button || !road::WaitUntil([button] { return button->isVisible() && button->isEnabled(); }, 5000))
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    // Every answer given has found its window, none is left open, and no window came unasked.
    void WaitAnswered()
    {
        ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
        Answers.Unexpected.clear();
    }

    // A key pressed on the widget that has the focus in the main window.
    void Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = Main();
        QTest::keyClick(target, AKey, AModifiers);
    }

    // The window as a picture under screenshots/road/, named by the test and the step.
    void Shot(const QString& AStep, QWidget* AWidget = nullptr) { (AWidget ? AWidget : Main())->grab().save(ShotName(AStep)); }
    // The main window with a window over it (a message box) where the user sees it.
    void ShotWith(const QString& AStep, QWidget* AOver)
    {
        QPixmap shot = Main()->grab();
        QPainter painter(&shot);
        painter.drawPixmap(AOver->mapToGlobal(QPoint()) - Main()->mapToGlobal(QPoint()), AOver->grab());
        painter.end();
        shot.save(ShotName(AStep));
    }
    static QString ShotName(const QString& AStep)
    {
        const QString folder = QStringLiteral(CA_ROAD_SHOTS);
        QDir().mkpath(folder);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return QStringLiteral("%1/%2-%3.png").arg(folder, QString::fromLatin1(info ? info->name() : "road"), AStep);
    }

    // A message box of the text, answered with its OK button.
    void ThenMessage(const QString& AText) { Answers.ThenMessage(AText); }

    TModalAnswers Answers;

private:
    TCaProgramState FState;
};

} // namespace road
