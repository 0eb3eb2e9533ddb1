// libFuzzer target: feeds arbitrary frames (command code and data) to the
// update protocol, as a hostile loader could after the link's checks, and
// checks that every block answer stays inside the image.
// Input layout, repeated: one length byte n, one command byte, n data bytes.
#include "UpdateProtocol.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_updateprotocol";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    UpdateProtocol protocol;
    const QByteArray image(1000, 'x');
    protocol.setImageData(image);
    QObject::connect(&protocol, &UpdateProtocol::sendPayload, [](const QByteArray& payload) {
        if (payload.size() < 4 || payload.size() > 4 + 65535)
            std::abort();
    });
    QObject::connect(&protocol, &UpdateProtocol::blockAnswered, [&image](qint64 offset, int count) {
        if (count < 0 || (count > 0 && offset + count > image.size()))
            std::abort();
    });
    size_t pos = 0;
    while (pos + 2 <= size) {
        const size_t n = bytes[pos];
        const quint8 command = bytes[pos + 1];
        pos += 2;
        const size_t take = n < size - pos ? n : size - pos;
        protocol.handleCommand(command, QByteArray(reinterpret_cast<const char*>(bytes + pos), int(take)));
        pos += take;
    }
    return 0;
}
