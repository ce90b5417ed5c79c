#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Texts that depend on the locale are pinned per test; the default is C.
    QLocale::setDefault(QLocale::c());
    // Qt SQL loads its driver plugins through the application object.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
