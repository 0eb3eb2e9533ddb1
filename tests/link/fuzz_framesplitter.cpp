// libFuzzer target for the frame splitter: arbitrary bytes in arbitrary
// chunks must never crash it, every frame it passes must pass the single-frame
// check, and the bytes it holds back stay bounded by one longest frame.
#include "LinkFrame.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const LinkFlavour flavour = data[0] & 1 ? LinkFlavour::Updater : LinkFlavour::Workbench;
    const int chunk = 1 + data[1] * 8;
    const QByteArray stream(reinterpret_cast<const char*>(data + 2), int(size - 2));
    FrameSplitter splitter(flavour);
    for (int pos = 0; pos < stream.size(); pos += chunk) {
        const auto frames = splitter.feed(stream.mid(pos, chunk));
        for (const auto& f : frames) {
            if (f.passed() && !LinkFrame::check(f.frame, flavour).passed())
                std::abort();
        }
        if (splitter.pendingSize() > 65539 + chunk)
            std::abort();
    }
    return 0;
}
