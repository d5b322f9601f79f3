#pragma once
// What the subtotal page tests share: waiting for a bind, answering modal dialogs, holding a
// tree build inside the worker, and reading a written workbook back with openpyxl.
#include "BusiModel/quantities/unCaSubTotalTreeView.h"
#include "CommForm/fmThreadedShow.h"
#include "../../commform/CommFormTestSupport.h"
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>

namespace pagetest {

inline QStringList Items(const QComboBox* ACombo)
{
    QStringList items;
    for (int i = 0; i < ACombo->count(); ++i)
        items << ACombo->itemText(i);
    return items;
}

// Runs the event loop until the page's wait panel is gone (at most ten seconds).
inline void WaitForBind(TfrmThreadedShow& APage)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    } while (APage.IsWaiting() && timer.elapsed() < 10000);
    QCoreApplication::processEvents();
    EXPECT_FALSE(APage.IsWaiting()) << "the bind did not end";
}

using ::TModalAnswer;

// Holds the next subtotal build at its first progress report until a cancel request arrives
// (or the hold is released); later reports pass at once.
class TBuildHold {
public:
    ~TBuildHold() { SetSubTotalProgressTarget(nullptr); }
    void Arm(QObject* AReceiver)
    {
        SubTotalProgressRelayed();
        SetSubTotalProgressTarget([this, AReceiver](bool) -> QObject* {
            {
                std::lock_guard guard(FLock);
                if (FUsed)
                    return nullptr;
                FUsed = true;
                FEntered = true;
                FChanged.notify_all();
            }
            while (!SubTotalCancelRequest.load())
                QThread::msleep(1);
            (void)AReceiver;
            return nullptr;
        });
    }
    void WaitEntered()
    {
        std::unique_lock guard(FLock);
        ASSERT_TRUE(FChanged.wait_for(guard, std::chrono::seconds(10), [this] { return FEntered; }));
    }

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    bool FUsed = false;
    bool FEntered = false;
};

// The values of one sheet row (1-based) of the workbook's active sheet, as texts.
inline QStringList XlsxRow(const QString& AFile, int ARow)
{
    static const char* const Script = R"(import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
row = [c.value for c in ws[int(sys.argv[2])]]
print(json.dumps(["" if v is None else str(v) for v in row], ensure_ascii=False))
)";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(Script), AFile, QString::number(ARow)});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    QStringList values;
    for (const QJsonValue& v : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
        values << v.toString();
    while (!values.isEmpty() && values.last().isEmpty())
        values.removeLast();
    return values;
}

} // namespace pagetest
