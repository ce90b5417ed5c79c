#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Texts that depend on the locale are pinned per test; the default is C.
    QLocale::setDefault(QLocale::c());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
