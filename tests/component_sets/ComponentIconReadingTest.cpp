// The icon a placed component draws from its template (which borrows its set's): kept between
// reads, shown anew as soon as a picture changes in the program or a redraw looks at the
// stored files again, and read by several drawing threads at once.
#include "SetsTestSupport.h"
#include "BusiModel/geometry/unCaComponentImageFile.h"
#include <QDir>
#include <QImage>
#include <thread>

namespace {

class ComponentIconReadingTest : public SetsTest {
protected:
    QString IconFolder() const { return Dir.path() + QStringLiteral("/构件分类库/图标/"); }
    QString Png(const QString& AName, QRgb AColour) const
    {
        const QString file = Dir.path() + QLatin1Char('/') + AName;
        QImage picture(24, 24, QImage::Format_ARGB32);
        picture.fill(AColour);
        EXPECT_TRUE(picture.save(file));
        return file;
    }
    static QRgb Shown(TCaComponent* AComp)
    {
        TBitmap32* icon = AComp->GetIconFile();
        return icon && !icon->Empty() ? icon->Pixel(5, 5) : 0u;
    }
};

TEST_F(ComponentIconReadingTest, ShowsTheSetsIconOnceItChangesInTheProgram)
{
    TCaComponentSet* set = NewSet(U("灯"), {cdHorizontal});
    TCaComponent* comp = Place(set->CreateComponent());
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(Shown(comp), 0u);
    EXPECT_EQ(Shown(comp), 0u);

    ASSERT_NE(set->GetComponentImage()->LoadIconFile(Png(QStringLiteral("a.png"), 0xFF2040C0)), nullptr);
    EXPECT_EQ(Shown(comp), 0xFF2040C0u);

    // The template's own icon comes before the set's.
    TCaTemplateComponent* temp = set->GetTemplateComponent(0);
    ASSERT_NE(temp->GetComponentImage()->LoadIconFile(Png(QStringLiteral("b.png"), 0xFF10A010)), nullptr);
    EXPECT_EQ(Shown(comp), 0xFF10A010u);
}

TEST_F(ComponentIconReadingTest, AnIconStoredByAnotherProgramShowsAtTheNextRedraw)
{
    TCaComponentSet* set = NewSet(U("灯"), {cdHorizontal});
    TCaComponent* comp = Place(set->CreateComponent());
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(Shown(comp), 0u);

    ASSERT_TRUE(QDir().mkpath(IconFolder()));
    ASSERT_TRUE(QFile::copy(Png(QStringLiteral("c.png"), 0xFFC02020), IconFolder() + set->GetGUID() + QStringLiteral(".png")));
    // What a redraw does before it draws the shapes.
    BumpPictureGeneration();
    EXPECT_EQ(Shown(comp), 0xFFC02020u);
}

TEST_F(ComponentIconReadingTest, DrawingThreadsReadTheSameIconAtOnce)
{
    TCaComponentSet* lamps = NewSet(U("灯"), {cdHorizontal});
    TCaComponentSet* plugs = NewSet(U("插座"), {cdHorizontal});
    ASSERT_NE(lamps->GetComponentImage()->LoadIconFile(Png(QStringLiteral("l.png"), 0xFF2040C0)), nullptr);
    std::vector<TCaComponent*> comps;
    for (int i = 0; i < 8; ++i)
        comps.push_back(Place((i % 2 ? plugs : lamps)->CreateComponent()));
    BumpPictureGeneration();
    std::vector<QRgb> seen(comps.size() * 200, 1u);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < comps.size(); ++t)
        threads.emplace_back([&, t] {
            for (size_t n = 0; n < 200; ++n)
                seen[t * 200 + n] = Shown(comps[(t + n) % comps.size()]);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < seen.size(); ++i) {
        const size_t comp = (i / 200 + i % 200) % comps.size();
        ASSERT_EQ(seen[i], comp % 2 ? 0u : 0xFF2040C0u) << i;
    }
}

} // namespace
