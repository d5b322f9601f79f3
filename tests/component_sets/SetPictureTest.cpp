// Pictures of sets and templates as real files in the project's set picture folder: a
// template without a picture shows its set's, each is saved under its own GUID, and an old
// project's icon named by the template GUID is carried over to the template's own GUID.
#include "SetsTestSupport.h"
#include <QDir>
#include <QImage>

namespace {

class SetPictureTest : public SetsTest {
protected:
    QString IconFolder() const { return Dir.path() + QStringLiteral("/构件分类库/图标/"); }
    QStringList IconsNamed(const QString& AName) const
    {
        return QDir(IconFolder()).entryList(QStringList{AName + QStringLiteral(".*")}, QDir::Files);
    }
};

TEST_F(SetPictureTest, TemplateWithoutIconShowsItsSetsAndEachSavesItsOwnUnderItsGuid)
{
    TCaComponentSet* set = NewSet(U("灯"), {cdHorizontal});
    EXPECT_EQ(set->GetLoadSavePath(), Dir.path() + QStringLiteral("/构件分类库/"));
    const QString setPng = Dir.path() + QStringLiteral("/set.png");
    const QString ownPng = Dir.path() + QStringLiteral("/own.png");
    QImage picture(24, 24, QImage::Format_ARGB32);
    picture.fill(0xFF2040C0);
    ASSERT_TRUE(picture.save(setPng));
    picture.fill(0xFF10A010);
    ASSERT_TRUE(picture.save(ownPng));
    ASSERT_NE(set->GetComponentImage()->LoadIconFile(setPng), nullptr);

    TCaTemplateComponent* temp = set->GetTemplateComponent(0);
    TBitmap32* shown = temp->GetIconFile();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Width(), 24);
    EXPECT_EQ(shown->Pixel(5, 5), 0xFF2040C0u);

    (void)Written(set);
    EXPECT_EQ(IconsNamed(set->GetGUID()), QStringList{set->GetGUID() + QStringLiteral(".png")});
    // What a template shows of its set is not a picture of its own.
    EXPECT_EQ(IconsNamed(temp->GetGUID()), QStringList());

    TCaComponentSet* second = NewSet(U("灯2"), {cdHorizontal});
    TCaTemplateComponent* other = second->GetTemplateComponent(0);
    ASSERT_NE(other->GetComponentImage()->LoadIconFile(ownPng), nullptr);
    const QByteArray xml = Written(second);
    EXPECT_EQ(IconsNamed(other->GetGUID()), QStringList{other->GetGUID() + QStringLiteral(".png")});

    // Read back, the template's icon comes from its own file.
    TCaComponentSet* read = ReadSet(xml);
    TBitmap32* again = read->GetTemplateComponent(0)->GetIconFile();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Pixel(5, 5), 0xFF10A010u);
}

TEST_F(SetPictureTest, OldProjectIconIsCopiedToTheTemplatesGuid)
{
    TCaComponentSet* set = NewSet(U("灯"), {cdHorizontal});
    TCaTemplateComponent* temp = set->GetTemplateComponent(0);
    ASSERT_TRUE(QDir().mkpath(IconFolder()));
    QImage old(24, 24, QImage::Format_ARGB32);
    old.fill(0xFF00FF00);
    ASSERT_TRUE(old.save(IconFolder() + temp->GetTemplateGUID() + QStringLiteral(".png")));
    Project->FIsOldPrjFile = true;

    (void)Written(set);
    EXPECT_EQ(IconsNamed(temp->GetGUID()), QStringList{temp->GetGUID() + QStringLiteral(".png")});
    EXPECT_EQ(QImage(IconFolder() + temp->GetGUID() + QStringLiteral(".png")).pixel(3, 3), 0xFF00FF00u);
}

} // namespace
