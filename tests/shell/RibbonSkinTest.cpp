// The ribbon's orange colour scheme: its colours by part and state, the few-colours fallback,
// the registration by name, and a rendered ribbon checked pixel by pixel.
#include "Shell/unCaRibbon.h"
#include "Shell/unCaRibbonSkin.h"
#include <QAction>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

// Compares an orange scheme with a plain base scheme. The listed part/state pairs must give their
// fixed colours and the unlisted ones the base's answer. With LowColors set, the listed pairs must
// fall back to the base as well.
TEST(RibbonSkin, OrangeColoursByPartAndState)
{
    TdxOrangeRibbonSkin orange;
    const TCaRibbonColorScheme base;
    struct TCase {
        qint32 Part, State;
        QRgb Colour;
    };
    // The key is part and state together: part 10130 gives 0x3E6AAA in state 0 but 0xA0A0A0 in
    // state 1, while states 1 and 8 of part 12 share one colour.
    const TCase cases[] = {
        {9, 0, 0xEAF2FB},    {9, 1, 0xEFEFEF},    {9, 8, 0xFFFFFF},     {10, 5, 0xB3C7E1},    {12, 1, 0xB1BBC6},
        {12, 8, 0xB1BBC6},   {12, 2, 0xDBCE99},   {12, 4, 0x7B6645},    {12, 5, 0xA5996B},    {19, 7, 0xD2D5DA},
        {51, 3, 0xECF3FB},   {51, 0, 0xD4E6F8},   {66, 2, 0x0066FF},    {362, 0, 0x00156E},   {425, 8, 0xCDCDCD},
        {10018, 4, 0xA4C3EB}, {10065, 0, 0xFFD6A3}, {10066, 9, 0xD5E2F3}, {10130, 0, 0x3E6AAA}, {10130, 1, 0xA0A0A0},
        {10133, 3, 0x15428B}, {10138, 2, 0x15428B}, {10138, 1, 0x8D8D8D},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Part << "/" << c.State);
        // rgb() carries the alpha in its top byte, so an opaque 0xFFEAF2FB has to be masked before
        // it can equal the table's 0xEAF2FB.
        EXPECT_EQ(orange.GetPartColor(c.Part, c.State).rgb() & 0xFFFFFF, c.Colour);
    }
    // States the table leaves out keep the base colour.
    for (const auto& [part, state] : {std::pair{66, 1}, {362, 1}, {362, 8}, {425, 0}, {12, 6}, {9, 6}, {77, 0}})
        EXPECT_EQ(orange.GetPartColor(part, state), base.GetPartColor(part, state)) << part << "/" << state;

    const auto set = orange.GetColorSet();
    EXPECT_EQ(set[0], QColor(0xFF, 0xD6, 0xA3));
    EXPECT_EQ(set[1], QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(set[2], QColor(0xFF, 0xD6, 0xA3));

    // The flag is set on the same object, after the full-colour checks, and must act from the next
    // call on.
    orange.LowColors = true;
    for (const TCase& c : cases)
        EXPECT_EQ(orange.GetPartColor(c.Part, c.State), base.GetPartColor(c.Part, c.State)) << c.Part << "/" << c.State;
    EXPECT_EQ(orange.GetColorSet(), base.GetColorSet());
}

TEST(RibbonSkin, SchemesAndLooksRegisterByName)
{
    RegisterRibbonSkins();
    // A repeated registration must leave the lookups below working.
    RegisterRibbonSkins();
    // The lookup ignores case: "orange" finds the scheme that calls itself "Orange".
    const TCaRibbonColorScheme* scheme = RibbonSkins().FindColorScheme(QStringLiteral("orange"));
    ASSERT_NE(scheme, nullptr);
    EXPECT_EQ(scheme->GetName(), QStringLiteral("Orange"));
    EXPECT_EQ(scheme->Dpi(), 96);
    const TCaLookAndFeelPainter* painter = RibbonSkins().FindPainter(QStringLiteral("SkinOrange"));
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->LookAndFeelName(), QStringLiteral("dxSkinOrange"));
    EXPECT_EQ(RibbonSkins().SchemeOfSkin(ProgramSkinName), scheme);
    EXPECT_EQ(RibbonSkins().SchemeOfSkin(QStringLiteral("NoSuchSkin")), nullptr);

    // The registry outlives a test, so what is removed here has to be registered again before the
    // test ends. The removal ignores case too.
    RibbonSkins().RemovePainter(QStringLiteral("skinorange"));
    EXPECT_EQ(RibbonSkins().FindPainter(QStringLiteral("SkinOrange")), nullptr);
    RegisterRibbonSkins();
    EXPECT_NE(RibbonSkins().FindPainter(QStringLiteral("SkinOrange")), nullptr);
}

TEST(RibbonSkin, RenderedSeparatorHasItsTwoColours)
{
    RegisterRibbonSkins();
    TCaRibbon ribbon;
    QAction open(QStringLiteral("打开"), &ribbon);
    QAction save(QStringLiteral("保存"), &ribbon);
    save.setEnabled(false);
    const int tab = ribbon.AddTab(QStringLiteral("首页"));
    ribbon.AddTab(QStringLiteral("视图"));
    TCaRibbonGroup* group = ribbon.AddGroup(tab, QStringLiteral("工程"));
    group->AddItem(&open);
    group->AddItem(&save);
    ribbon.SetDocumentName(QStringLiteral("示例工程"));
    ribbon.SetColorScheme(RibbonSkins().SchemeOfSkin(ProgramSkinName));
    ribbon.resize(640, 160);
    ribbon.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ribbon));

    QWidget* separator = ribbon.FrameSeparator();
    ASSERT_NE(separator, nullptr);
    // Row 0 has one colour and the rows from 1 down the other. With a height of 1 the inner loop
    // below would check nothing.
    ASSERT_GE(separator->height(), 2);
    const QImage image = separator->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Left edge, middle and right edge: for a width of 640 these are columns 0, 320 and 639.
    for (int x : {0, image.width() / 2, image.width() - 1}) {
        EXPECT_EQ(image.pixel(x, 0) & 0xFFFFFF, 0xA4C3EBu) << x;
        for (int y = 1; y < image.height(); ++y)
            EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, 0xD5E2F3u) << x << "," << y;
    }
    // The top frame area carries the scheme's orange.
    const QImage whole = ribbon.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The expected value is the colour the scheme gives for part 10065 in state 0.
    EXPECT_EQ(whole.pixel(whole.width() - 2, 1) & 0xFFFFFF, 0xFFD6A3u);

    const QString shots = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    EXPECT_TRUE(whole.save(shots + QStringLiteral("/ribbon_orange.png")));

    // Without a scheme the separator is drawn in the desktop's colours.
    ribbon.SetColorScheme(nullptr);
    // grab() paints the widget anew, so the changed scheme shows without waiting for a paint
    // event.
    const QImage plain = separator->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The desktop's palette differs between machines, so the test can state just which colour must
    // be gone.
    EXPECT_NE(plain.pixel(0, 0) & 0xFFFFFF, 0xA4C3EBu);
}
