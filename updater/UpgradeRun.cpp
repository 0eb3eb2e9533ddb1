// Which end an upgrade had.
#include "UpgradeRun.h"

void UpgradeRun::start(qint64 imageSize)
{
    m_active = true;
    m_blocksFlowed = false;
    m_size = imageSize;
    m_sent = 0;
}

void UpgradeRun::blockAnswered(qint64 offset, int count)
{
    if (!m_active)
        return;
    m_blocksFlowed = true;
    // An answer past the end carries no image byte: it sends nothing up to its offset.
    if (count > 0)
        m_sent = qMax(m_sent, offset + count);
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
