/*
 * Checks how a loader class is chosen for an image class and how the tactics that make this choice
 * are registered and created by name. A tactic holds an ordered list of image and loader class
 * pairs; the factory keeps tactic classes sorted, and the image class registry maps names to
 * classes. Class references made on the spot stand for classes in the lookup tests, while the
 * later tests go from a name to a tactic, an image and its loader. Those use shared instances, so
 * a changed entry has to be put back.
 */
#include "TestSupport.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaPlaceholderImages.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include <gtest/gtest.h>

namespace {

// A tactic filled by the test.
class TPairTactic : public TCaImageLoadTactic {
public:
    // Adding no pairs here makes the tactic start empty, unlike the standard tactics, which bring
    // their own.
    void InitHandleClass() override { }
};

QStringList PairNames(const TCaImageLoadTactic& t)
{
    QStringList names;
    for (int i = 0; i < t.Count(); ++i) {
        const TCaImageLoadPair* p = t.GetItem(i);
        // The names are listed in index order, so comparing two lists checks the order of the
        // pairs too.
        names << p->ImageClass->ClassName() + QStringLiteral("->") + p->LoadClass->ClassName();
    }
    return names;
}

QStringList FactoryNames(const TCaImageLoadTacticFactory& f)
{
    QStringList names;
    for (int i = 0; i < f.Count(); ++i)
        names << f.GetClassByIndex(i)->ClassName();
    return names;
}

const QStringList StandardPairs{"TCaBmpImage->TCaBitmapLoad", "TCaJpegImage->TCaBitmapLoad",
                                "TCaCadImage->TCaCadLoad"};

} // namespace

TEST(ImageLoadTactic, FindLoadClassMatchesImageClassesByNameLastPairFirst)
{
    // The arguments are the name, the parent class and the function that constructs an instance.
    // With a null function the class can be looked up and compared but not created.
    const TClassRef imageA("TImageA", TCaBaseImage::StaticClass(), nullptr);
    const TClassRef sameName("TImageA", TCaBaseImage::StaticClass(), nullptr);
    const TClassRef derived("TImageDerived", &imageA, nullptr);
    const TClassRef imageB("TImageB", TCaBaseImage::StaticClass(), nullptr);
    const TClassRef loadX("TLoadX", TCaBaseImageLoad::StaticClass(), nullptr);
    const TClassRef loadY("TLoadY", TCaBaseImageLoad::StaticClass(), nullptr);

    TPairTactic t;
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.FindLoadClass(&imageA), nullptr);
    t.AddHandleClass(&imageA, &loadX);
    t.AddHandleClass(&imageB, &loadX);
    t.AddHandleClass(&imageA, &loadY);

    EXPECT_EQ(t.FindLoadClass(nullptr), nullptr);
    EXPECT_EQ(t.FindLoadClass(&imageA), &loadY);     // registered twice: the last pair wins
    EXPECT_EQ(t.FindLoadClass(&sameName), &loadY);   // by name, not by identity
    EXPECT_EQ(t.FindLoadClass(&derived), nullptr);   // a derived class of another name
    EXPECT_EQ(t.FindLoadClass(&imageB), &loadX);

    // Only loader classes are searched, and with exact letter case: "tloadx" and the image class
    // "TImageA" both give null.
    EXPECT_EQ(t.FindClassName(QStringLiteral("TLoadX")), &loadX);
    EXPECT_EQ(t.FindClassName(QStringLiteral("tloadx")), nullptr);
    EXPECT_EQ(t.FindClassName(QStringLiteral("TImageA")), nullptr);
    // Three pairs were added, so 2 is the last valid index; outside the range the answer is null.
    EXPECT_EQ(t.GetItem(3), nullptr);
    EXPECT_EQ(t.GetItem(-1), nullptr);
}

TEST(ImageLoadTactic, RemoveTakesTheLoaderClassAndItsDescendants)
{
    const TClassRef image("TImage", TCaBaseImage::StaticClass(), nullptr);
    const TClassRef loadX("TLoadX", TCaBaseImageLoad::StaticClass(), nullptr);
    const TClassRef loadXX("TLoadXX", &loadX, nullptr);
    const TClassRef loadY("TLoadY", TCaBaseImageLoad::StaticClass(), nullptr);
    TPairTactic t;
    t.AddHandleClass(&image, &loadX);
    t.AddHandleClass(&image, &loadY);
    t.AddHandleClass(&image, &loadXX);
    // TLoadXX descends from TLoadX and stands behind TLoadY, so the removal has to go through the
    // whole list. Of three pairs, the one for TLoadY is left.
    t.Remove(&loadX);
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(t.GetItem(0)->LoadClass, &loadY);
    t.Remove(nullptr);
    EXPECT_EQ(t.Count(), 1);

    // The standard tactic: the base loader class empties it, the CAD loader takes its pair only.
    TCaSimpleImageLoadTactic all;
    all.Remove(TCaBaseImageLoad::StaticClass());
    EXPECT_EQ(all.Count(), 0);
    TCaSimpleImageLoadTactic cad;
    cad.Remove(cad.FindClassName(QStringLiteral("TCaCadLoad")));
    EXPECT_EQ(PairNames(cad), QStringList({"TCaBmpImage->TCaBitmapLoad", "TCaJpegImage->TCaBitmapLoad"}));
}

TEST(ImageLoadTacticFactory, KeepsClassesSortedByUpperCaseName)
{
    const TClassRef* base = TCaImageLoadTactic::StaticClass();
    const TClassRef b("B", base, nullptr), a("A", base, nullptr), c("C", base, nullptr);
    const TClassRef lowerB("b", base, nullptr);
    const TClassRef notATactic("D", TCaBaseImage::StaticClass(), nullptr);

    TCaImageLoadTacticFactory f;
    EXPECT_EQ(f.IndexOf(QStringLiteral("A")), -1);
    // Registering returns the position the class takes in the sorted list: B gets 0, A then goes
    // before it at 0, and C lands at 2.
    EXPECT_EQ(f.RegisterClass(&b), 0);
    EXPECT_EQ(f.RegisterClass(&a), 0);
    EXPECT_EQ(f.RegisterClass(&c), 2);
    EXPECT_EQ(FactoryNames(f), QStringList({"A", "B", "C"}));
    // The expected index comes from the upper-case letter: "b" becomes 'B', and 'B' - 'A' is 1.
    for (const char* name : {"a", "A", "b", "B", "c", "C"})
        EXPECT_EQ(f.IndexOf(QString::fromLatin1(name)), QByteArray(name).toUpper()[0] - 'A') << name;
    EXPECT_EQ(f.IndexOf(QStringLiteral("D")), -1);

    // A name that differs only in letter case is taken already.
    EXPECT_EQ(f.RegisterClass(&lowerB), -1);
    // A duplicate, a null and a class that is no tactic all give the same -1, so the caller cannot
    // tell them apart.
    EXPECT_EQ(f.RegisterClass(&b), -1);
    EXPECT_EQ(f.RegisterClass(nullptr), -1);
    EXPECT_EQ(f.RegisterClass(&notATactic), -1);
    EXPECT_EQ(FactoryNames(f), QStringList({"A", "B", "C"}));
    EXPECT_EQ(f.GetClassByName(QStringLiteral("b")), &b);
    EXPECT_EQ(f.GetClassByIndex(3), nullptr);
    EXPECT_EQ(f.GetClassByIndex(-1), nullptr);
    EXPECT_EQ(f.GetClassKey(QStringLiteral("TCaSimple")), "TCASIMPLE");

    // Removal goes by the upper-case name, not by the reference, so passing the class "b" takes
    // out "B". The second call below then finds nothing to remove.
    f.UnregisterClass(&lowerB);   // the same key
    EXPECT_EQ(FactoryNames(f), QStringList({"A", "C"}));
    f.UnregisterClass(&b);
    EXPECT_EQ(f.Count(), 2);

    // Abstract classes and unknown names make nothing.
    EXPECT_EQ(f.CreateShapeInstanceByName(QStringLiteral("A")), nullptr);
    EXPECT_EQ(f.CreateShapeInstanceByName(QStringLiteral("Nope")), nullptr);
}

TEST(ImageLoadTacticFactory, CreatesTheRegisteredTacticsByNameInAnyLetterCase)
{
    // Later tests repeat this call on the same shared factory, and the list must still hold
    // exactly these two names.
    RegisterGeometryClasses();
    auto& f = TCaImageLoadTacticFactory::GetInstance();
    EXPECT_EQ(FactoryNames(f), QStringList({"TCaAdvancedImageLoadTactic", "TCaSimpleImageLoadTactic"}));
    EXPECT_EQ(f.CreateShapeInstanceByName(QStringLiteral("TCaUnknownTactic")), nullptr);

    for (const char* name : {"tcasimpleimageloadtactic", "TCaSimpleImageLoadTactic", "TCAADVANCEDIMAGELOADTACTIC"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<TCaImageLoadTactic> t = f.CreateShapeInstanceByName(QString::fromLatin1(name));
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->ClassNameIs(QString::fromLatin1(name)));
        EXPECT_EQ(t->ClassType()->ClassName(), t->ClassName());
        EXPECT_EQ(PairNames(*t), StandardPairs);
    }
}

TEST(ImageLoadTacticFactory, LoaderOfAnImageIsCreatedThroughTheTactic)
{
    RegisterGeometryClasses();
    std::unique_ptr<TCaImageLoadTactic> t =
        TCaImageLoadTacticFactory::GetInstance().CreateShapeInstanceByName(QStringLiteral("TCaSimpleImageLoadTactic"));
    ASSERT_NE(t, nullptr);
    const auto& reg = TCaImageClassRegistry::GetInstance();
    struct Case {
        const char* image;
        const char* loader;
    };
    for (const Case& c : {Case{"TCaBmpImage", "TCaBitmapLoad"}, Case{"TCaJpegImage", "TCaBitmapLoad"},
                          Case{"TCaCadImage", "TCaCadLoad"}}) {
        SCOPED_TRACE(c.image);
        std::unique_ptr<TCaBaseImage> image = NewInstanceAs<TCaBaseImage>(reg.GetClassByName(c.image));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->ClassName(), c.image);
        // The loader is found from the class the image itself reports, which is the route from a
        // picture to its loader.
        std::unique_ptr<TCaBaseImageLoad> load = NewInstanceAs<TCaBaseImageLoad>(t->FindLoadClass(image->ClassType()));
        ASSERT_NE(load, nullptr);
        EXPECT_EQ(load->ClassName(), c.loader);
        EXPECT_TRUE(load->ClassType()->InheritsFrom(TCaBaseImageLoad::StaticClass()));
        // A loader is never made where an image is wanted.
        EXPECT_EQ(NewInstanceAs<TCaBaseImage>(load->ClassType()), nullptr);
    }
    EXPECT_EQ(NewInstanceAs<TCaBaseImage>(TCaBaseImage::StaticClass()), nullptr);   // abstract
}

TEST(ImageLoadTacticFactory, RealClassesRegisterOverTheStandIns)
{
    RegisterGeometryClasses();
    auto& reg = TCaImageClassRegistry::GetInstance();
    // Kept so that the entry can be restored at the end of the test.
    const TClassRef* standIn = reg.GetClassByName(QStringLiteral("TCaCadLoad"));
    ASSERT_NE(standIn, nullptr);

    struct TCadLoad : TCaBaseImageLoad { };
    // The registry hands back this very pointer, so the reference is static to outlive the test
    // body.
    static const TClassRef real(QStringLiteral("TCaCadLoad"), TCaBaseImageLoad::StaticClass(),
                                &ConstructInstance<TCadLoad>);
    // Here a later class replaces the one of the same name, whereas the tactic factory refuses a
    // taken name.
    reg.RegisterClass(&real);
    RegisterPlaceholderImageClasses();   // does not take the name back
    EXPECT_EQ(reg.GetClassByName(QStringLiteral("TCaCadLoad")), &real);

    TCaAdvancedImageLoadTactic t;
    EXPECT_EQ(PairNames(t), StandardPairs);
    EXPECT_EQ(t.FindClassName(QStringLiteral("TCaCadLoad")), &real);
    EXPECT_EQ(t.FindLoadClass(reg.GetClassByName(QStringLiteral("TCaCadImage"))), &real);

    // The registry is shared by the whole process, so without this the other tests would get the
    // local class.
    reg.RegisterClass(standIn);
    EXPECT_EQ(reg.GetClassByName(QStringLiteral("TCaCadLoad")), standIn);
}
