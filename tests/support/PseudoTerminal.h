// A pseudo-terminal pair for tests: the code under test opens the slave device
// by its path, the test plays the instrument on the master side.
#pragma once

#include <QByteArray>
#include <QString>

class PseudoTerminal
{
public:
    PseudoTerminal();   // opens the master; the slave keeps the cooked defaults
    ~PseudoTerminal();  // closes the master (the far side hangs up)
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isValid() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    int masterFd() const { return m_master; }

    // Writes everything to the master side (what the instrument sends).
    bool write(const QByteArray& bytes);
    // Reads what the program sent, waiting at most timeoutMs for at least
    // `atLeast` bytes; returns what arrived (possibly less).
    QByteArray read(int atLeast, int timeoutMs);
    // Everything the program sent until it has been quiet for quietMs.
    QByteArray readUntilQuiet(int quietMs, int maxMs);
    // Closes the master: the slave side sees a hang-up.
    void closeMaster();

private:
    int m_master = -1;
    QString m_slavePath;
};
