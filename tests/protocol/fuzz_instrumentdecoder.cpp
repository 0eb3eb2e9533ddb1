// libFuzzer target: feeds arbitrary frames (command code and data) to the
// decoder, as a hostile instrument could after the link's checks.
// Input layout, repeated: one length byte n, one command byte, n data bytes.
#include "InstrumentDecoder.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_instrumentdecoder";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    InstrumentDecoder decoder;
    decoder.setInform([](const QString&) {});
    size_t pos = 0;
    while (pos + 2 <= size) {
        const size_t n = bytes[pos];
        const quint8 command = bytes[pos + 1];
        pos += 2;
        const size_t take = n < size - pos ? n : size - pos;
        decoder.handleFrame(command, QByteArray(reinterpret_cast<const char*>(bytes + pos), int(take)));
        pos += take;
    }
    return 0;
}
