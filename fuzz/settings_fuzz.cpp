// Feeds arbitrary bytes to the settings file's reader and writer.
#include <settings/settings.h>
#include <base/textfile.h>

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     static_cast<qsizetype>(size));
    const QString text = tovo::decodeFileText(bytes);

    tovo::Options options;
    tovo::Layout layout;
    (void)tovo::loadSettings(text, options, layout);
    const QString saved = tovo::saveSettings(text, options, layout);
    (void)tovo::encodeGb2312(saved);

    // Whatever the program writes, it reads again without an error.
    tovo::Options again;
    tovo::Layout againLayout;
    if (tovo::loadSettings(saved, again, againLayout))
        std::abort();
    if (again.cubeKinds != options.cubeKinds || again.fontColor != options.fontColor
        || again.maxPop != options.maxPop || againLayout.timerHeight != layout.timerHeight)
        std::abort();
    return 0;
}
