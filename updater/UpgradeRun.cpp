// Which end an upgrade had.
#include "UpgradeRun.h"

#include <iterator>

void UpgradeRun::start(qint64 imageSize)
{
    m_active = true;
    m_blocksFlowed = false;
    m_size = imageSize;
    m_end = 0;
    m_sent = 0;
    m_ranges.clear();
}

void UpgradeRun::blockAnswered(qint64 offset, int count)
{
    if (!m_active)
        return;
    m_blocksFlowed = true;
    // An answer past the end carries no image byte: it sends nothing up to its offset.
    if (count > 0) {
        m_end = qMax(m_end, offset + count);
        addSent(offset, offset + count);
    }
}

// A loader may ask for a block again (after a bad frame) or change its block
// size; bytes sent twice count once.
void UpgradeRun::addSent(qint64 from, qint64 to)
{
    auto it = m_ranges.upperBound(from);
    if (it != m_ranges.begin() && std::prev(it).value() >= from)
        --it;
    while (it != m_ranges.end() && it.key() <= to) {
        from = qMin(from, it.key());
        to = qMax(to, it.value());
        m_sent -= it.value() - it.key();
        it = m_ranges.erase(it);
    }
    m_ranges.insert(from, to);
    m_sent += to - from;
}

UpgradeRun::End UpgradeRun::linkClosed()
{
    if (!m_active)
        return End::None;
    m_active = false;
    return lastBlockSent() ? End::Complete : End::Interrupted;
}

UpgradeRun::End UpgradeRun::resultZero()
{
    if (!m_active || !lastBlockSent())
        return End::None;
    m_active = false;
    return End::Complete;
}
