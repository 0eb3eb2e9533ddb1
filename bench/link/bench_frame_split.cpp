// Prints the throughput of cutting and checking received frames (FrameSplitter)
// over a large buffer of valid and damaged frames, in chunks of the reader
// thread's size and larger. Goal: above 100 MB/s.
//
//   bench_frame_split [megabytes, default 32]
#include "FrameFixtures.h"
#include "LinkFrame.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <cstdio>
#include <random>

namespace {

// Mostly valid short and long frames; about one in eight damaged: a flipped
// byte, a cut-off frame, a false header with a large length, or plain noise.
QByteArray makeStream(int bytes)
{
    std::mt19937 rng(77);
    QByteArray out;
    out.reserve(bytes + 70000);
    while (out.size() < bytes) {
        const unsigned kind = rng() % 16;
        QByteArray payload;
        const int size = kind < 10 ? 2 + int(rng() % 60) : 200 + int(rng() % 1800);
        payload.append(char(0x01 + rng() % 0x40));
        for (int i = 1; i < size; ++i)
            payload.append(char(rng()));
        QByteArray frame = size <= 253 ? testFrame(payload) : testLongFrame(payload);
        switch (kind) {
        case 13: frame[int(rng() % unsigned(frame.size()))] = char(rng()); break;
        case 14: frame.truncate(int(rng() % unsigned(frame.size()))); break;
        case 15: {
            frame = QByteArray::fromHex("AA55") + QByteArray(2, char(0xF0));
            for (int i = 0; i < 20; ++i)
                frame.append(char(rng()));
            break;
        }
        default: break;
        }
        out += frame;
    }
    return out;
}

void run(const QByteArray& stream, LinkFlavour flavour, int chunk)
{
    FrameSplitter splitter(flavour);
    long passed = 0;
    long failed = 0;
    QElapsedTimer timer;
    timer.start();
    for (int pos = 0; pos < stream.size(); pos += chunk) {
        const auto frames = splitter.feed(stream.mid(pos, chunk));
        for (const auto& f : frames)
            f.passed() ? ++passed : ++failed;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double mbps = stream.size() / seconds / 1e6;
    std::printf("%-9s chunks of %6d B: %8.1f MB/s   (%ld passed, %ld failed)   %s\n",
                flavour == LinkFlavour::Workbench ? "workbench" : "updater", chunk, mbps, passed, failed,
                mbps > 100 ? "ok (> 100 MB/s)" : "UNDER GOAL");
}

}  // namespace

int main(int argc, char** argv)
{
    const int megabytes = argc > 1 ? QByteArray(argv[1]).toInt() : 32;
    const QByteArray stream = makeStream(megabytes * 1000 * 1000);
    std::printf("Frame splitting and checking over %.1f MB of mixed valid and damaged frames\n", stream.size() / 1e6);
    for (LinkFlavour flavour : {LinkFlavour::Workbench, LinkFlavour::Updater})
        for (int chunk : {1024, 4096, 65536})
            run(stream, flavour, chunk);
    return 0;
}
