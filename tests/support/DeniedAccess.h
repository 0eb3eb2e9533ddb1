// Makes opening one device file fail with "permission denied" (EACCES) for
// this process while the object lives, as it does for a user outside the
// device's group. File modes do not stop root, so as root the process's
// effective user becomes nobody for that time; otherwise the file's mode is
// cleared and put back afterwards.
#pragma once

#include <QString>

#include <sys/types.h>

class DeniedAccess
{
public:
    explicit DeniedAccess(const QString& path);
    ~DeniedAccess();
    DeniedAccess(const DeniedAccess&) = delete;
    DeniedAccess& operator=(const DeniedAccess&) = delete;

    // True when an open of the file now fails with EACCES.
    bool isActive() const { return m_active; }
    // Why it could not be arranged, when it is not active.
    QString problem() const { return m_problem; }

private:
    void restore();

    QString m_path;
    bool m_active = false;
    bool m_userDropped = false;
    bool m_modeCleared = false;
    mode_t m_mode = 0;
    QString m_problem;
};
