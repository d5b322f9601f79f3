#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Answers the next modal window while it lives: action runs once on the window.
class TModalAnswer {
public:
    explicit TModalAnswer(std::function<void(QWidget*)> AAction) : FAction(std::move(AAction))
    {
        QObject::connect(&FPoll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            FPoll.stop();
            ++Count;
            FAction(modal);
        });
        FPoll.start(10);
    }
    int Count = 0;

private:
    std::function<void(QWidget*)> FAction;
    QTimer FPoll;
};
