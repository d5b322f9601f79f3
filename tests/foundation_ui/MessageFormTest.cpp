/*
 * Checks the message dialogs from the layout of a single form up to the calls that show one and
 * return its answer. The layout tests compute the expected rectangles again from the font and
 * compare them with the real widgets, while the modal tests register an action with
 * uitest::OnNextModal and then make the blocking call. The widgets are found by object name, such
 * as Image, Message or Yes, so those names are part of what the tests rely on. The last group
 * covers the variants with a check box, which go through hooks of their own that
 * InstallFoundationUi sets.
 */
#include "UiTestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/ui/unFoundationUi.h"
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unMsgDlgNoRemind.h"
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Searches direct children alone, in the order they were added to the form. The layout test relies
// on that order when it reads the buttons by index.
QList<QPushButton*> Buttons(const QWidget* form)
{
    return form->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
}

QPushButton* Button(const QWidget* form, const char* name)
{
    return form->findChild<QPushButton*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// Shows the dialog modally; action runs on it once it is up.
int ShowAndDo(TMessageFormEx& form, std::function<void(TMessageFormEx&)> action)
{
    // Hands the action the form the caller already has, so it can use TMessageFormEx members
    // without a cast.
    uitest::OnNextModal([&form, action](QWidget*) { action(form); });
    return form.ShowModal();
}

// Rounds to the nearest whole number, halves away from zero, where integer division would cut off:
// 7 * 10 / 4 is 17.5 and gives 18, not 17.
int MulDivRound(int a, int b, int c) { return int(std::lround(double(a) * b / c)); }

} // namespace

TEST(MessageFormEx, LayoutFollowsTheFontAndTheText)
{
    const QString text = QStringLiteral("工程文件已被修改，是否保存？");
    // The set is written as Cancel, Yes, No on purpose, so that the order on screen cannot come
    // from the order here.
    const auto form = CreateMessageFormEx(text, mtWarning, MsgDlgButtons({mbCancel, mbYes, mbNo}), mbNo, nullptr);
    EXPECT_EQ(form->windowTitle(), "Warning");

    const QSize avg = GetAverageCharSize(form->font());
    // M and V are the side and top margins, S the gap between icon and text, T the gap between the
    // content and the buttons, BH the button height and BS the gap between buttons. They all
    // derive from the average character size, so a change of font moves the whole layout.
    const int M = MulDivRound(avg.width(), 8, 4), V = MulDivRound(avg.height(), 8, 8);
    const int S = MulDivRound(avg.width(), 10, 4), T = MulDivRound(avg.height(), 10, 8);
    const int BH = MulDivRound(avg.height(), 14, 8), BS = avg.width();
    const QFontMetrics fm(form->font());
    // Measures the text with wrapping at half the screen width. The height of 0 does not limit it,
    // as boundingRect grows downwards as far as the lines need.
    const QRect textRect = fm.boundingRect(QRect(0, 0, QGuiApplication::primaryScreen()->geometry().width() / 2, 0),
                                           Qt::TextWordWrap | Qt::TextExpandTabs, text);
    // The icon takes 32 pixels plus the gap beside the text, and a single line lower than the icon
    // still gets its 32 pixels of height.
    const int IW = textRect.width() + S + 32, IH = std::max(textRect.height(), 32);

    const QList<QPushButton*> buttons = Buttons(form.get());
    ASSERT_EQ(buttons.size(), 3);
    // The order of the kinds, not of the set as written.
    EXPECT_EQ(buttons[0]->objectName(), "Yes");
    EXPECT_EQ(buttons[0]->text(), "&Yes");
    EXPECT_EQ(buttons[1]->objectName(), "No");
    EXPECT_EQ(buttons[2]->objectName(), "Cancel");
    EXPECT_EQ(buttons[2]->text(), "Cancel");
    const int BW = buttons[0]->width();
    EXPECT_GE(BW, MulDivRound(avg.width(), 50, 4));
    const int row = 3 * BW + 2 * BS;
    // The wider of content and button row sets the width. With a content width of 250, a row of
    // 270 and margins of 14, the form is 270 + 28 = 298 wide.
    EXPECT_EQ(form->width(), std::max(IW, row) + 2 * M);
    EXPECT_EQ(form->height(), IH + BH + T + 2 * V);
    for (int i = 0; i < 3; ++i) {
        // The row is centred in the form, and each button starts one button width and one gap
        // after the one before it.
        EXPECT_EQ(buttons[i]->geometry(), QRect((form->width() - row) / 2 + i * (BW + BS), IH + T + V, BW, BH)) << i;
    }
    EXPECT_TRUE(buttons[1]->isDefault());

    const auto* image = form->findChild<QLabel*>("Image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->geometry(), QRect(M, V, 32, 32));
    const auto* message = form->findChild<QLabel*>("Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), text);
    // The text sits at the right end of the content area, which is M + S + 32 from the left edge
    // of the form.
    EXPECT_EQ(message->geometry(), QRect(M + IW - textRect.width(), V, textRect.width(), textRect.height()));

    // Without buttons and icon the dialog is as wide as its text.
    const auto bare = CreateMessageFormEx(text, mtCustom, 0, mbOK, nullptr);
    EXPECT_TRUE(Buttons(bare.get()).isEmpty());
    EXPECT_EQ(bare->findChild<QLabel*>("Image"), nullptr);
    EXPECT_EQ(bare->width(), textRect.width() + 2 * M);
    EXPECT_EQ(bare->windowTitle(), QGuiApplication::applicationDisplayName());

    // A long text wraps within half the screen width.
    const auto wide = CreateMessageFormEx(QString(400, QChar(0x5B57)), mtError, MsgDlgButtons({mbOK}), mbOK, nullptr);
    EXPECT_EQ(wide->windowTitle(), "Error");
    EXPECT_LE(wide->findChild<QLabel*>("Message")->width(), QGuiApplication::primaryScreen()->geometry().width() / 2);
    // 400 wide characters cannot fit on one line of that width, so a height of more than three
    // lines shows that the text was wrapped and not cut off.
    EXPECT_GT(wide->findChild<QLabel*>("Message")->height(), 3 * fm.height());
}

TEST(MessageFormEx, EachButtonAnswersItsModalResult)
{
    struct Case { TMsgDlgBtn kind; const char* name; const char* caption; int result; };
    const Case cases[] = {
        {mbYes, "Yes", "&Yes", mrYes}, {mbNo, "No", "&No", mrNo}, {mbOK, "OK", "OK", mrOk},
        {mbCancel, "Cancel", "Cancel", mrCancel}, {mbAbort, "Abort", "&Abort", mrAbort},
        {mbRetry, "Retry", "&Retry", mrRetry}, {mbIgnore, "Ignore", "&Ignore", mrIgnore},
        {mbAll, "All", "&All", mrAll}, {mbNoToAll, "NoToAll", "N&o to All", mrNoToAll},
        {mbYesToAll, "YesToAll", "Yes to &All", mrYesToAll}, {mbClose, "Close", "&Close", mrClose},
    };
    for (const Case& c : cases) {
        // Each kind together with Help, which answers nothing and leaves the dialog open.
        const auto form = CreateMessageFormEx("?", mtConfirmation, MsgDlgButtons({c.kind, mbHelp}), c.kind, nullptr);
        // Stops the test here if the button is missing, because the lines below use the pointer
        // without a check.
        ASSERT_NE(Button(form.get(), c.name), nullptr) << c.name;
        EXPECT_EQ(Button(form.get(), c.name)->text(), c.caption);
        const int result = ShowAndDo(*form, [&](TMessageFormEx& f) {
            // Pressed first, while the dialog has to stay open; the second click then supplies the
            // result that is compared.
            Button(&f, "Help")->click();
            EXPECT_TRUE(f.isVisible()) << c.name;
            EXPECT_EQ(f.focusWidget(), Button(&f, c.name)) << "the default button has the focus";
            Button(&f, c.name)->click();
        });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_FALSE(form->isVisible());
    }
}

TEST(MessageFormEx, EscapeGoesToCancelElseNoElseOk)
{
    struct Case { TMsgDlgButtons set; int result; };
    const Case cases[] = {
        {MsgDlgButtons({mbOK, mbCancel, mbNo}), mrCancel},
        {MsgDlgButtons({mbYes, mbNo}), mrNo},
        {MsgDlgButtons({mbOK}), mrOk},
    };
    for (const Case& c : cases) {
        // OK is passed as the default even where the set has none, and in the first row OK is
        // present and default while Escape still answers Cancel. So the answer to Escape follows
        // the buttons and not the default.
        const auto form = CreateMessageFormEx("?", mtConfirmation, c.set, mbOK, nullptr);
        EXPECT_EQ(ShowAndDo(*form, [](TMessageFormEx& f) { QTest::keyClick(&f, Qt::Key_Escape); }), c.result);
    }
    // Neither Cancel nor No: Escape belongs to OK, which is not there, and does nothing.
    const auto form = CreateMessageFormEx("?", mtConfirmation, MsgDlgButtons({mbYes, mbRetry}), mbYes, nullptr);
    EXPECT_EQ(ShowAndDo(*form, [](TMessageFormEx& f) {
                  QTest::keyClick(&f, Qt::Key_Escape);
                  EXPECT_TRUE(f.isVisible());
                  QTest::keyClick(&f, Qt::Key_Return); // the default button
              }),
              mrYes);
    // Closing the window answers Cancel.
    EXPECT_EQ(ShowAndDo(*form, [](TMessageFormEx& f) { f.close(); }), mrCancel);
}

TEST(MessageFormEx, CtrlCCopiesTheDialogAsText)
{
    const auto form = CreateMessageFormEx(QStringLiteral("删除所选构件？"), mtConfirmation,
                                          MsgDlgButtons({mbYes, mbNoToAll}), mbYes, nullptr);
    // Empties the clipboard so that text left by an earlier test cannot satisfy the check.
    QGuiApplication::clipboard()->clear();
    ShowAndDo(*form, [](TMessageFormEx& f) {
        QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier);
        // Ends the dialog without pressing a button, since the copy itself does not close it.
        f.done(mrNo);
    });
    // The copied text is title, message and buttons, set off by lines of dashes. The captions
    // appear without their ampersands and each is followed by three blanks, so N&o to All becomes
    // "No to All   ".
    const QString dashes = QStringLiteral("---------------------------\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              dashes + "Confirm\n" + dashes + QStringLiteral("删除所选构件？") + "\n" + dashes + "Yes   No to All   \n" + dashes);
}

TEST(MessageFormEx, ShowModalRefusesAVisibleOrDisabledDialog)
{
    const auto form = CreateMessageFormEx("x", mtInformation, MsgDlgButtons({mbOK}), mbOK, nullptr);
    EXPECT_EQ(form->windowTitle(), "Information");
    // The first refused state: the form is already visible, though not modal. It is hidden again
    // before the disabled state is tried, so that the two reasons are not mixed.
    form->show();
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);
    form->hide();
    form->setEnabled(false);
    // Written as try and catch because the text of the exception is checked too, which
    // EXPECT_THROW cannot do.
    try {
        form->ShowModal();
        ADD_FAILURE() << "no error";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Cannot make a visible window modal");
    }
    // A modal dialog cannot be made modal again.
    form->setEnabled(true);
    ShowAndDo(*form, [](TMessageFormEx& f) {
        // Called from inside the running modal loop. The exception is caught here, so the outer
        // ShowModal goes on and ends with the done() call below.
        EXPECT_THROW(f.ShowModal(), EInvalidOperation);
        f.done(mrOk);
    });
}

TEST(MessageFormEx, OwnerGetsTheDialogAndTheActivationBack)
{
    QWidget owner;
    owner.setWindowTitle("owner");
    owner.resize(300, 200);
    owner.show();
    owner.activateWindow();
    QApplication::processEvents();
    // The owner passed in is a button and not a window. The dialog remembers the button as its
    // owner control but takes the window around it as its parent. The button is deleted with its
    // parent at the end of the test.
    auto* child = new QPushButton("child", &owner);
    const auto form = CreateMessageFormEx("x", mtWarning, MsgDlgButtons({mbOK}), mbOK, child);
    EXPECT_EQ(form->OwnerControl(), child);
    EXPECT_EQ(form->parentWidget(), &owner);
    EXPECT_EQ(ShowAndDo(*form, [](TMessageFormEx& f) {
                  // Moves the activation to the dialog first, since otherwise its return to the
                  // owner window would prove nothing.
                  f.activateWindow();
                  Button(&f, "OK")->click();
              }),
              mrOk);
    // The platform hands the activation over through its event queue, later on a loaded machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }, 5000))
        << "active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
}

TEST(MessageFormEx, MessageDlgShowsTheDialog)
{
    QString seenTitle;
    // MessageDlg creates and destroys its form internally, so the title has to be copied while the
    // dialog is up.
    uitest::OnNextModal([&](QWidget* modal) {
        seenTitle = modal->windowTitle();
        auto* yes = Button(modal, "Yes");
        ASSERT_NE(yes, nullptr);
        EXPECT_TRUE(yes->isDefault()) << "Yes is the default when there is no OK";
        yes->click();
    });
    EXPECT_EQ(MessageDlg(QStringLiteral("确定吗？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})), mrYes);
    EXPECT_EQ(seenTitle, "Confirm");
}

TEST(MessageFormEx, MessageDlgOwnedParentsTheDialogToItsOwner)
{
    QWidget owner;
    owner.show();
    QWidget* seenParent = nullptr;
    uitest::OnNextModal([&](QWidget* modal) {
        // Keeps the pointer just for the comparison after the dialog has closed; the owner it
        // should match is a local that is still alive then.
        seenParent = modal->parentWidget();
        Button(modal, "No")->click();
    });
    EXPECT_EQ(MessageDlgOwned(QStringLiteral("保留吗？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}), &owner), mrNo);
    EXPECT_EQ(seenParent, &owner);
}

TEST(MessageFormEx, MessageDlgOwnedIsPlacedOverItsOwner)
{
    QWidget window;
    window.setGeometry(40, 60, 700, 500);
    auto* owner = new QWidget(&window);
    // The owner sits off the middle of its window: inside the window its centre is near (450, 320)
    // and that of the window near (350, 250). The two are 170 apart in the measure used below, so
    // a dialog centred over the window would fail the limit of 4.
    owner->setGeometry(300, 200, 300, 240);
    window.show();
    QPoint dialogCentre;
    QPoint ownerCentre;
    uitest::OnNextModal([&](QWidget* modal) {
        dialogCentre = modal->frameGeometry().center();
        // mapToGlobal turns the owner's corner into screen coordinates, the system that
        // frameGeometry() of the dialog uses.
        ownerCentre = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()).center();
        Button(modal, "OK")->click();
    });
    EXPECT_EQ(MessageDlgOwned(QStringLiteral("已保存。"), mtInformation, MsgDlgButtons({mbOK}), owner), mrOk);
    EXPECT_LE((dialogCentre - ownerCentre).manhattanLength(), 4) << "centred over the owner control, not the screen: "
                                                                 << dialogCentre.x() << "," << dialogCentre.y() << " vs "
                                                                 << ownerCentre.x() << "," << ownerCentre.y();
}

TEST(MessageFormEx, Screenshot)
{
    QTemporaryDir tmp;
    const auto form = CreateMessageFormEx(QStringLiteral("工程文件已被修改，是否保存？\n选择“否”将放弃所有修改。"),
                                          mtConfirmation, MsgDlgButtons({mbYes, mbNo, mbCancel}), mbYes, nullptr);
    form->show();
    const QImage img = form->grab().toImage();
    ASSERT_TRUE(img.save(uitest::ScreenshotPath(tmp.path(), "message-dialog.png")));
    // The pixel at (1, 1) lies in the margin, where no widget is placed, so it gives the plain
    // background colour.
    const QColor background = img.pixelColor(1, 1);
    // Something is drawn where the icon, the text and the buttons are.
    const auto* image = form->findChild<QLabel*>("Image");
    const auto* message = form->findChild<QLabel*>("Message");
    // A count below the full 32 * 32 means that at least part of the icon differs from the
    // background. The checks stay this loose because fonts and icon drawing vary between
    // platforms.
    EXPECT_LT(uitest::CountNear(img, image->geometry(), background, 10), 32 * 32);
    EXPECT_LT(uitest::CountNear(img, message->geometry(), background, 10), message->width() * message->height());
    EXPECT_GT(uitest::CountNear(img, message->geometry(), QColor(0, 0, 0), 120), 20) << "dark text";
    form->hide();
}

namespace {

// Runs action on the next modal dialog, ticks its remember box as asked, then leaves.
struct TRememberAnswer {
    // The no-reminder box instead of the remember box.
    bool NoRemind = false;
    // The fields down to CloseFromTitleBar are set by the test before the call; the ones after it
    // are filled in while the dialog is open.
    bool Tick = false;
    const char* Button = "OK";
    bool CloseFromTitleBar = false;
    QRect BoxGeometry;
    QRect LowestButton;
    QSize DialogSize;
    QString BoxCaption;
    QString DefaultButton;
    QImage Shot;
};

// Fills the answer from the open dialog and returns what the call returned, while ticked carries
// the state of the check box. The choice between the two dialogs also decides which object name is
// searched for.
qint32 AskRemember(const QString& text, TMsgDlgButtons buttons, TRememberAnswer& answer, bool& ticked)
{
    uitest::OnNextModal([&answer](QWidget* modal) {
        auto* box = modal->findChild<QCheckBox*>(answer.NoRemind ? QStringLiteral("NoRemindBox") : QStringLiteral("RememberBox"));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isChecked()) << "not ticked when it opens";
        answer.BoxGeometry = box->geometry();
        answer.BoxCaption = box->text();
        answer.DialogSize = modal->size();
        for (const QPushButton* b : Buttons(modal)) {
            // An empty QRect has a bottom of -1, so the first button with a real place replaces it
            // and later ones do so only if they reach lower.
            if (b->geometry().bottom() > answer.LowestButton.bottom())
                answer.LowestButton = b->geometry();
            if (b->isDefault())
                answer.DefaultButton = b->objectName();
        }
        // Clicks 6 pixels from the left edge, on the indicator, as the box may be much wider than
        // its caption. The picture is taken after this, so it shows the tick.
        if (answer.Tick)
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
        answer.Shot = modal->grab().toImage();
        if (answer.CloseFromTitleBar)
            modal->close();
        else
            Button(modal, answer.Button)->click();
    });
    // The no-reminder call is given No as its default button. The remember call gets none, and the
    // test below expects Yes there.
    if (answer.NoRemind)
        return MessageDlgNoRemind(text, mtConfirmation, buttons, mbNo, ticked);
    return MessageDlgRemember(text, mtConfirmation, buttons, ticked);
}

TEST(MessageDlgRememberTest, TheBoxIsReadWhicheverWayTheDialogCloses)
{
    // The last two rows close from the title bar, so their Button value is not used: the result is
    // mrCancel, yet the tick must still be reported as it was left.
    struct TCase {
        bool Tick;
        const char* Button;
        bool TitleBar;
        qint32 Result;
    } cases[] = {{true, "No", false, mrNo}, {false, "Yes", false, mrYes}, {true, "Yes", true, mrCancel}, {false, "No", true, mrCancel}};
    for (const bool noRemind : {false, true})
    for (const TCase& c : cases) {
        TRememberAnswer answer;
        answer.NoRemind = noRemind;
        answer.Tick = c.Tick;
        answer.Button = c.Button;
        answer.CloseFromTitleBar = c.TitleBar;
        // Starts as the opposite of the expected value, so the check fails if the call does not
        // write to it.
        bool ticked = !c.Tick;
        EXPECT_EQ(AskRemember(QStringLiteral("是否继续布线？"), MsgDlgButtons({mbYes, mbNo}), answer, ticked), c.Result)
            << c.Button << " " << c.TitleBar << " " << noRemind;
        EXPECT_EQ(ticked, c.Tick);
        EXPECT_EQ(answer.BoxCaption, noRemind ? QStringLiteral("下次不再提醒！") : QStringLiteral("记住本次操作，不再提示！"));
        EXPECT_EQ(answer.DefaultButton, QString::fromLatin1(noRemind ? "No" : "Yes")) << "the given default button";
        // With a one-line message the box sits at a fixed place, 8 from the left and 100 from the
        // top, in a dialog 148 high. A longer message moves it, as the next test shows.
        EXPECT_EQ(answer.BoxGeometry.topLeft(), QPoint(8, 100));
        EXPECT_GE(answer.BoxGeometry.width(), 160);
        EXPECT_EQ(answer.DialogSize.height(), 148);
        EXPECT_GT(answer.BoxGeometry.top(), answer.LowestButton.bottom()) << "below the buttons";
    }
}

TEST(MessageDlgRememberTest, ALongMessageMovesTheBoxBelowTheButtons)
{
    QTemporaryDir tmp;
    QString text;
    // Twelve lines push the buttons down past the fixed place of the check box, which would
    // otherwise lie over the text or the buttons.
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("第%1行：自动布线将沿桥架连接设备。\n").arg(i + 1);
    TRememberAnswer answer;
    answer.Tick = true;
    bool ticked = false;
    EXPECT_EQ(AskRemember(text, MsgDlgButtons({mbOK}), answer, ticked), mrOk);
    EXPECT_TRUE(ticked);
    EXPECT_GT(answer.BoxGeometry.top(), answer.LowestButton.bottom());
    // The dialog has to grow along with the moved box, or the box would be cut off at the lower
    // edge.
    EXPECT_GE(answer.DialogSize.height(), answer.BoxGeometry.bottom());
    ASSERT_TRUE(answer.Shot.save(uitest::ScreenshotPath(tmp.path(), "message-remember.png")));
    const QColor background = answer.Shot.pixelColor(1, 1);
    // A count below the full area of the box means that something other than background was
    // painted there.
    EXPECT_LT(uitest::CountNear(answer.Shot, answer.BoxGeometry, background, 10),
              answer.BoxGeometry.width() * answer.BoxGeometry.height())
        << "the box is drawn";

    TRememberAnswer noRemind;
    noRemind.NoRemind = true;
    noRemind.Tick = true;
    noRemind.Button = "Yes";
    // Reset because the first dialog left it true, which would hide a second call that wrote
    // nothing.
    ticked = false;
    EXPECT_EQ(AskRemember(text, MsgDlgButtons({mbYes, mbNo}), noRemind, ticked), mrYes);
    EXPECT_TRUE(ticked);
    EXPECT_GT(noRemind.BoxGeometry.top(), noRemind.LowestButton.bottom()) << "the no-reminder box moves down too";
    EXPECT_GE(noRemind.DialogSize.height(), noRemind.BoxGeometry.bottom());
    ASSERT_TRUE(noRemind.Shot.save(uitest::ScreenshotPath(tmp.path(), "message-noremind.png")));
}

TEST(MessageDlgRememberTest, WithoutADialogNothingIsAnsweredAndNothingTicked)
{
    // Clears both hooks, so the two calls have no dialog to open and must return at once; no modal
    // action is registered here.
    SetMessageDlgRememberHook(nullptr);
    SetMessageDlgNoRemindHook(nullptr);
    // Starts as true to prove that the call clears it even when nobody was asked. The same is done
    // again before the second call.
    bool ticked = true;
    EXPECT_EQ(MessageDlgRemember(QStringLiteral("继续？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}), ticked), mrNone);
    EXPECT_FALSE(ticked);
    ticked = true;
    EXPECT_EQ(MessageDlgNoRemind(QStringLiteral("继续？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}), mbYes, ticked),
              mrNone);
    EXPECT_FALSE(ticked);
    // The hooks are global, so they are installed again here; otherwise later tests in the same
    // process would get mrNone without a dialog.
    InstallFoundationUi();
}

} // namespace
