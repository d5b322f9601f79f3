// The keyboard of the drawing view as the user presses keys on the image: the fixed keys, the
// short keys of the drawing settings and the keys the current command receives; and the table
// that turns Qt's keys into the stored key codes.
#include "ViewCommandDoubles.h"
#include "ViewDrawingSupport.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Platform/unShortCut.h"
#include <QAction>
#include <QSignalSpy>

using namespace viewtest;

TEST(ShortCutTable, QtKeysBecomeTheStoredKeyCodes)
{
    // The modifiers are bits above the key code: 0x2000 for Shift, 0x4000 for Ctrl, 0x8000 for
    // Alt. Ctrl+Shift+C is thus 0x6000 | 0x43 = 0x6043. Keypad keys have codes of their own, 0x65
    // for the 5 there against 0x35 for the 5 in the top row.
    const struct {
        int Key;
        Qt::KeyboardModifiers Mods;
        quint16 Code;
    } cases[] = {
        {Qt::Key_M, Qt::NoModifier, 77},
        {Qt::Key_F7, Qt::NoModifier, 118},
        {Qt::Key_F10, Qt::NoModifier, 121},
        {Qt::Key_C, Qt::ControlModifier, 0x4000 | 'C'},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, 0x6000 | 'C'},
        {Qt::Key_Z, Qt::AltModifier, 0x8000 | 'Z'},
        {Qt::Key_Escape, Qt::NoModifier, 0x1B},
        {Qt::Key_Delete, Qt::NoModifier, 0x2E},
        {Qt::Key_Left, Qt::NoModifier, 0x25},
        {Qt::Key_Down, Qt::ShiftModifier, 0x2000 | 0x28},
        {Qt::Key_5, Qt::NoModifier, '5'},
        // Shift with "1" arrives as "!": the key is still "1".
        {Qt::Key_Exclam, Qt::ShiftModifier, 0x2000 | '1'},
        {Qt::Key_5, Qt::KeypadModifier, 0x65},
        {Qt::Key_Plus, Qt::KeypadModifier, 0x6B},
        {Qt::Key_Semicolon, Qt::NoModifier, 0xBA},
        {Qt::Key_F1, Qt::ControlModifier, 0x4000 | 0x70},
    };
    for (const auto& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.Key, c.Mods);
        const quint16 code = platform::ShortCut(platform::VirtualKeyOf(event), platform::KeyShiftStateOf(event));
        EXPECT_EQ(code, c.Code) << std::hex << c.Key;
    }
    // A key without a code gives 0, which the reverse table below reads as no key at all.
    EXPECT_EQ(platform::VirtualKeyOf(Qt::Key_unknown), 0);
}

TEST(ShortCutTable, StoredKeyCodesBecomeTheActionsKeySequences)
{
    // The way back from code to sequence. The last three rows have no usable key: nothing at all,
    // a modifier alone, and a code without a Qt key. Each must give an empty sequence, not one
    // made of the modifiers.
    const struct {
        quint16 Code;
        QKeySequence Keys;
    } cases[] = {
        {118, QKeySequence(Qt::Key_F7)},
        {0x4000 | 'Z', QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {0x6000 | 'C', QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        {0x8000 | '5', QKeySequence(Qt::ALT | Qt::Key_5)},
        {0x2E, QKeySequence(Qt::Key_Delete)},
        {0x4000 | 0xBD, QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {0, QKeySequence()},
        {0x4000, QKeySequence()},
        {0x07, QKeySequence()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::KeySequenceOf(c.Code), c.Keys) << std::hex << c.Code;
}

namespace {

// Presses keys on the image of the view. The short keys and the snap setting belong to
// process-wide settings, so the ones the tests change are saved before and written back after.
class KeysTest : public DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        FKeys = TCaDrawSetting::GetInstance().GetShortKey();
        // The order matters: TearDown restores by index, from 0 for zoom in to 6 for
        // continue-with. A key added here needs its line there at the same position.
        FSavedKeys = {FKeys->GetZoomIn(), FKeys->GetZoomOut(), FKeys->GetLongPressDigitizerSnap(),
                      FKeys->GetDigitizerSnap(), FKeys->GetDirection(), FKeys->GetScrollUp(), FKeys->GetContinueWith()};
        FSnap = TCaDrawSetting::GetInstance().GetSnapPoint();
    }
    void TearDown() override
    {
        // The command and the copied object belong to the fixture and die with it, so the
        // controller and the clipboard let go of them here first.
        Mediator().SetCommand(nullptr);
        FView->CaClipBoard()->CopyItemList().Clear();
        FKeys->SetZoomIn(FSavedKeys[0]);
        FKeys->SetZoomOut(FSavedKeys[1]);
        FKeys->SetLongPressDigitizerSnap(FSavedKeys[2]);
        FKeys->SetDigitizerSnap(FSavedKeys[3]);
        FKeys->SetDirection(FSavedKeys[4]);
        FKeys->SetScrollUp(FSavedKeys[5]);
        FKeys->SetContinueWith(FSavedKeys[6]);
        TCaDrawSetting::GetInstance().SetSnapPoint(FSnap);
        // The held key is kept outside the view, so a test that failed between press and release
        // would pass it on to the next one.
        SetHeldSnapKey(0);
        DrawingViewTest::TearDown();
    }
    // Press and Release are separate for keys that act while held; Click does both in a row.
    void Press(int AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier) { QTest::keyPress(FView->Image, Qt::Key(AKey), AMods); }
    void Release(int AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        QTest::keyRelease(FView->Image, Qt::Key(AKey), AMods);
    }
    void Click(int AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier) { QTest::keyClick(FView->Image, Qt::Key(AKey), AMods); }
    TCountingCommand* UseCommand(const QString& AClassName)
    {
        // The fixture owns the command and the controller only gets the pointer. The class name is
        // chosen by the test because the view treats some commands differently by their class.
        FCommand = std::make_unique<TCountingCommand>(CommandClassNamed(AClassName));
        Mediator().SetCommand(FCommand.get());
        return FCommand.get();
    }
    // One selected line of a set on the page.
    TCaDigitizerShape* SelectedLine()
    {
        TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
        TCaDigitizerShape* shape = Draw(Place(set), TCaShapeLine::StaticClass(), {{10, 10}, {200, 10}, {200, 100}});
        shape->SetSelected(true);
        return shape;
    }
    QAction* Act(const char* AName) const { return FView->Action(QString::fromLatin1(AName)); }

    TShortKey* FKeys = nullptr;
    std::vector<quint16> FSavedKeys;
    bool FSnap = true;
    std::unique_ptr<TCountingCommand> FCommand;
    // Only its address goes into the clipboard, where any entry is enough to make it count as
    // filled.
    TObject FCopied;
};

} // namespace

TEST_F(KeysTest, CtrlCCopiesACopyableSelectionElseStartsTheTextPick)
{
    // The spy counts how often the action was triggered, whatever its handler then does. Its count
    // and that of the text pick both add up over the whole test.
    QSignalSpy copies(Act("actCopy"), &QAction::triggered);
    TCaImageCADOper* cad = FView->CaImageCADOper();
    // Nothing selected: the text pick, asked for from the keyboard.
    Click(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies.count(), 0);
    EXPECT_EQ(cad->PickCADWordRequests(), 1);
    EXPECT_TRUE(cad->LastPickCADWordFromShortCut());
    SelectedLine();
    Click(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies.count(), 1);
    EXPECT_EQ(cad->PickCADWordRequests(), 1);
    // During a batch copy always the pick.
    Mediator().SetOpFunc(opPatchCopy);
    // The line is still selected, so it is the operation that turns the same key from copy to
    // pick.
    Click(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies.count(), 1);
    EXPECT_EQ(cad->PickCADWordRequests(), 2);
    Mediator().SetOpFunc(opNone);
    // Ctrl+Shift+C is no copy and no pick.
    Click(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(copies.count(), 1);
    EXPECT_EQ(cad->PickCADWordRequests(), 2);
}

TEST_F(KeysTest, CtrlVPastesOnlyWithAReadyClipboardOutsideDrawingAndBatchCopy)
{
    QSignalSpy pastes(Act("actPaste"), &QAction::triggered);
    // An empty clipboard outside a mirror copy.
    Click(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pastes.count(), 0);
    // A mirror copy counts as a ready clipboard.
    Mediator().SetOpFunc(opFlipCopy);
    Click(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pastes.count(), 1);
    // A filled clipboard, but a batch copy or a drawing runs.
    FView->CaClipBoard()->CopyItemList().Add(&FCopied); // the view's clipboard owns nothing
    // Both keys below are refused although the clipboard is filled, so the count stays at the 1 of
    // the mirror copy. Once no operation runs, the same clipboard is pasted and the count becomes
    // 2.
    Mediator().SetOpFunc(opPatchCopy);
    Click(Qt::Key_V, Qt::ControlModifier);
    Mediator().SetOpFunc(opDraw);
    Click(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pastes.count(), 1);
    Mediator().SetOpFunc(opNone);
    Click(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pastes.count(), 2);
}

TEST_F(KeysTest, EscStopsADrawingAndEndsThePickOtherwiseClearsTheController)
{
    TCaDigitizerShape* line = SelectedLine();
    FPage->SetCurBaseShape(line);
    Mediator().SetOpFunc(opDraw);
    Mediator().SetOperationState(opsDoing);
    // The drawing also has a text pick running with one point collected, so that a single Esc has
    // to end both.
    Mediator().SetPickupMetafileState(pmLookupText);
    FView->LookupList().push_back(std::make_unique<QPointF>(1, 2));
    View().Stops = 0;
    Click(Qt::Key_Escape);
    EXPECT_EQ(View().Stops, 1);
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    EXPECT_TRUE(FView->LookupList().empty());
    // Outside drawing: selection, current shape and command are cleared.
    Mediator().SetOpFunc(opNone);
    // Everything is set again, so that the second Esc has something to clear whatever the first
    // one removed.
    line->SetSelected(true);
    FPage->SetCurBaseShape(line);
    UseCommand(QStringLiteral("TCaSomeCommand"));
    View().Stops = 0;
    Click(Qt::Key_Escape);
    // Clearing the controller is not the same as stopping a drawing: outside one the stop is not
    // called.
    EXPECT_EQ(View().Stops, 0);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_EQ(Mediator().GetCurBaseShape(), nullptr);
    EXPECT_TRUE(FPage->CurSelectedShapeList().empty());
}

TEST_F(KeysTest, DeleteKeepsTheLocateCommandAndDropsAnyOther)
{
    // Two commands that differ for the view only by their class name; the flag says whether the
    // command is still current after Delete.
    for (const auto& [name, kept] : {std::pair{"TCaLocateShapeCommand", true}, std::pair{"TCaOtherCommand", false}}) {
        // The deletion takes the line, so each round selects a new one.
        SelectedLine();
        TCountingCommand* command = UseCommand(QString::fromLatin1(name));
        Click(Qt::Key_Delete);
        EXPECT_EQ(Mediator().GetCommand() == command, kept) << name;
        // The key is used up by the deletion and does not reach the command, not even the one that
        // stays.
        EXPECT_TRUE(command->Downs.empty()) << name;
        // The next round replaces the fixture's command and destroys this one, so the controller
        // must not hold it any longer.
        Mediator().SetCommand(nullptr);
    }
}

TEST_F(KeysTest, TheSlantedComponentCommandTakesEveryKey)
{
    SelectedLine();
    QSignalSpy selects(Act("actSelectAll"), &QAction::triggered);
    TCountingCommand* command = UseCommand(QStringLiteral("TCaDisposeSlantComponentCommand"));
    // Each of these keys has a meaning of its own in the view: clear, delete, select all and fit.
    for (auto [key, mods] : {std::pair{Qt::Key_Escape, Qt::NoModifier}, std::pair{Qt::Key_Delete, Qt::NoModifier},
                             std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_F7, Qt::NoModifier}})
        Click(key, mods);
    // Ctrl itself arrives first, as the keyboard sends it.
    EXPECT_EQ(command->Downs, (std::vector<quint16>{0x1B, 0x2E, 0x11, 'A', 0x76}));
    // None of the usual effects took place: Esc did not drop the command, Ctrl+A did not select
    // and Delete left the line selected.
    EXPECT_EQ(Mediator().GetCommand(), command);
    EXPECT_EQ(selects.count(), 0);
    EXPECT_EQ(FPage->CurSelectedShapeList().size(), 1u);
    // A finished command is dropped after its key.
    command->FinishOnKey = true;
    Click(Qt::Key_X);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
}

TEST_F(KeysTest, OtherKeysReachTheCommandUnlessAShortKeyTakesThem)
{
    TCountingCommand* command = UseCommand(QStringLiteral("TCaOtherCommand"));
    // This key matches a short key that has no effect of its own here, so the only visible result
    // is that the command misses the press.
    FKeys->SetContinueWith(platform::ShortCut('K', 0));
    Click(Qt::Key_Q);
    Click(Qt::Key_K); // the continue-with key: matched, nothing done
    EXPECT_EQ(command->Downs, (std::vector<quint16>{'Q'}));
    // Only the press is taken away by the short key. The release of K and its character still
    // arrive, so a command can see a release without the press before it.
    EXPECT_EQ(command->Ups, (std::vector<quint16>{'Q', 'K'}));
    EXPECT_EQ(command->Presses, (std::vector<QChar>{QChar('q'), QChar('k')}));
}

TEST_F(KeysTest, MagnifierShowsWhileTheKeyIsHeldAndAnyReleaseEndsIt)
{
    Press(Qt::Key_M);
    EXPECT_TRUE(FView->HasMagGlass());
    // Shift had no part in opening the magnifier, yet its release closes it.
    Release(Qt::Key_Shift);
    EXPECT_FALSE(FView->HasMagGlass());
    Press(Qt::Key_M);
    EXPECT_TRUE(FView->HasMagGlass());
    Release(Qt::Key_M);
    EXPECT_FALSE(FView->HasMagGlass());
    QApplication::processEvents();
}

TEST_F(KeysTest, F7FitsF10StartsAZoomWindowAndTheFirstRowOfATwiceSetKeyRuns)
{
    const double fit = FView->GetScale();
    // Moves the scale away from the fitted one, so that F7 has something to bring back.
    FView->ZoomIn();
    ASSERT_NE(FView->GetScale(), fit);
    Click(Qt::Key_F7);
    EXPECT_DOUBLE_EQ(FView->GetScale(), fit);
    Click(Qt::Key_F10);
    EXPECT_EQ(Mediator().GetOpFunc(), opMouseZoom);
    EXPECT_EQ(Mediator().GetOperationState(), opsPrepare);
    Mediator().SetOpFunc(opNone);
    // "I" both zooms in and out: zoom in comes first in the table.
    FKeys->SetZoomIn('I');
    FKeys->SetZoomOut('I');
    Click(Qt::Key_I);
    // If the zoom-out row ran, or both did, the scale would not end up above the fitted one.
    EXPECT_GT(FView->GetScale(), fit);
}

TEST_F(KeysTest, ScrollKeysMoveThePageTenPixels)
{
    FKeys->SetScrollUp(platform::vkUp);
    const double before = FView->GetOffsetVert();
    Click(Qt::Key_Up);
    EXPECT_NE(FView->GetOffsetVert(), before);
    // The distance is checked without its sign, so the test holds for either direction of the
    // vertical axis.
    EXPECT_NEAR(std::abs(FView->GetOffsetVert() - before), 10.0, 1e-9);
}

TEST_F(KeysTest, HoldingTheLongPressKeyInvertsSnappingUntilItIsReleased)
{
    FKeys->SetLongPressDigitizerSnap(platform::vkSpace);
    Press(Qt::Key_Space);
    // The press only notes which key is held; the stored snap setting is a separate matter and is
    // switched by the other key.
    EXPECT_EQ(GetHeldSnapKey(), platform::vkSpace);
    Release(Qt::Key_Space);
    EXPECT_EQ(GetHeldSnapKey(), 0);
    // The snap switch key toggles the setting.
    FKeys->SetDigitizerSnap(platform::ShortCut('S', 0));
    // The value is read before the key is pressed, so the test works with either stored setting.
    const bool snap = TCaDrawSetting::GetInstance().GetSnapPoint();
    Click(Qt::Key_S);
    EXPECT_EQ(TCaDrawSetting::GetInstance().GetSnapPoint(), !snap);
}

TEST_F(KeysTest, TheDirectionKeySwitchesOnlySetsWithTwoDirections)
{
    FKeys->SetDirection(platform::ShortCut('D', 0));
    TCaComponentSet* one = AddSet(QStringLiteral("单向"), tdtLines);
    Mediator().SetCurComponentSet(one);
    Mediator().SetOpFunc(opDraw);
    // This set has one template and so one direction, and the key must leave its directions as
    // they were although a drawing runs.
    const TCaCompDirectionSet before = one->GetCompDirectionSet();
    Click(Qt::Key_D);
    EXPECT_EQ(one->GetCompDirectionSet(), before);
    EXPECT_EQ(one->GetDirection(), cdHorizontal);
    // A second template standing upright: the key switches to it.
    auto upright = std::make_unique<TCaTemplateComponent>();
    upright->SetName(QStringLiteral("单向"));
    upright->SetCompDirect(cdVertical);
    one->AddTemplateComponent(std::move(upright));
    // A copy of the set builds its direction set from its templates.
    TCaComponentSet* two = AddSet(QStringLiteral("双向"), tdtLines);
    two->Assign(one);
    one = two;
    Mediator().SetCurComponentSet(one);
    // Makes sure the copy really has two directions before the key is tried on it.
    ASSERT_TRUE(one->CanSwitchDirect());
    Mediator().SetOpFunc(opDraw);
    Click(Qt::Key_D);
    EXPECT_EQ(one->GetDirection(), cdVertical);
    // Outside a drawing it does nothing.
    Mediator().SetOpFunc(opNone);
    Click(Qt::Key_D);
    // A switch would have gone back to horizontal, so staying vertical shows that the key was
    // ignored.
    EXPECT_EQ(one->GetDirection(), cdVertical);
}

TEST_F(KeysTest, KeysAreIgnoredWithoutAPageOrWhenComponentsCannotBeOperated)
{
    TCountingCommand* command = UseCommand(QStringLiteral("TCaOtherCommand"));
    // Turns off the press and the release on their way to the command; the character takes another
    // way and is not held back.
    FView->SetCanOperComp(false);
    Click(Qt::Key_Q);
    EXPECT_TRUE(command->Downs.empty());
    EXPECT_TRUE(command->Ups.empty());
    // The character still reaches the command.
    EXPECT_EQ(command->Presses.size(), 1u);
    FView->SetCanOperComp(true);
}

TEST_F(KeysTest, ToggledSwitchesAreSavedToTheSettingsTableAtOnce)
{
    // The program's settings table with the three switches, read from its file.
    const QString path = FDir.filePath(QStringLiteral("KOVAST2009.stb"));
    {
        TCaStbFile file;
        file.SetCaption(QStringLiteral("KOVAST2009"));
        auto table = std::make_unique<TCaStbRecordSet>();
        table->SetName(CaConsts::SysDefCode);
        // Each record stands for one setting, with its name, caption and value as fields, which is
        // why a value can be read by its name through GetProp further down.
        table->SetInverted(true);
        table->AddField(QStringLiteral("PropName"), true, false);
        table->AddField(QStringLiteral("Caption"), false, true);
        table->AddField(QStringLiteral("Value"), false, true);
        for (const char* name : {"SnapPoint", "OrthoLine", "VerifyPoint"}) {
            TCaStbRecord* rec = table->Append();
            rec->SetValue(0, QString::fromLatin1(name));
            rec->SetValue(1, QStringLiteral("说明"));
            // All three start as "no", so a switch turned on has to show up as a changed value.
            rec->SetValue(2, QStringLiteral("否"));
        }
        file.Append(std::move(table));
        ASSERT_EQ(file.SaveToXMLFile(path), 0);
    }
    TCaStbFile shared;
    ASSERT_EQ(shared.ReadFromXMLFile(path), 0);
    // The settings write through this source, which refers to a local object. The previous source
    // is kept and must be back in place before that object goes out of scope.
    const TSysStbFileSource before = SetSysStbFileSource([&shared] { return &shared; });
    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    const bool ortho = settings.GetOrthoLine();
    FKeys->SetDigitizerSnap(platform::ShortCut('S', 0));
    FKeys->SetAngleSnap(platform::ShortCut('O', platform::ksShift));
    // Starts from a known value, so that one press of S has to give true and "yes". The ortho
    // switch starts from whatever is set and is compared with its opposite.
    settings.SetSnapPoint(false);
    Click(Qt::Key_S);
    Click(Qt::Key_O, Qt::ShiftModifier);
    // Reads the file anew at each call, so the value comes from the disk and not from the table in
    // memory: a switch that was changed but not saved would fail. It uses EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    const auto stored = [&path](const char* AName) {
        TCaStbFile file;
        EXPECT_EQ(file.ReadFromXMLFile(path), 0);
        QVariant v;
        EXPECT_EQ(file.TableByName(CaConsts::SysDefCode)->GetProp(QString::fromLatin1(AName), v), 0);
        return v.toString();
    };
    EXPECT_TRUE(settings.GetSnapPoint());
    EXPECT_EQ(stored("SnapPoint"), QStringLiteral("是"));
    EXPECT_EQ(settings.GetOrthoLine(), !ortho);
    EXPECT_EQ(stored("OrthoLine"), ortho ? QStringLiteral("否") : QStringLiteral("是"));
    // The ortho switch, its key and the table source are not among the things TearDown puts back,
    // so the test does it itself.
    settings.SetOrthoLine(ortho);
    FKeys->SetAngleSnap(0);
    SetSysStbFileSource(before);
}
