// The laboratory's test blocks: listed with what each is certified for, its
// expiry date, the tolerances a run uses (and whether they are the
// defaults) and whether it is retired; added, edited, retired and taken back
// into use. Every change is written to testblocks.json at once; a file that
// does not read is never written over (the dialog only shows), and every
// failure is said through the prompts with nothing typed lost.
#pragma once

#include "Verification.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTableWidget;
class UserPrompts;

class TestBlocksDialog : public QDialog
{
    Q_OBJECT

public:
    TestBlocksDialog(const QString& blocksPath, UserPrompts& prompts, QWidget* parent = nullptr);

    const QList<verification::TestBlock>& blocks() const { return m_blocks; }
    // The text of the table's certified column: "760 HLD".
    static QString certifiedText(const verification::TestBlock& block);
    // "±6 / 6 HL (默认)" or the block's own.
    static QString toleranceText(const verification::TestBlock& block);

signals:
    // The blocks file was written.
    void blocksChanged();

private:
    // Reads the file; false when it does not read (said once).
    bool load();
    void fill();
    void addBlock();
    void editBlock();
    void toggleRetired();
    void updateButtons();
    // Writes `blocks` as the file; the dialog's list follows only when written.
    bool write(const QList<verification::TestBlock>& blocks);

    QString m_path;
    UserPrompts& m_prompts;
    QList<verification::TestBlock> m_blocks;
    bool m_readable = false;
    QTableWidget* m_table = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_retire = nullptr;
};
