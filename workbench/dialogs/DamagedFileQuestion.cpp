// The damaged-file question of the Open command.
#include "DamagedFileQuestion.h"

#include "UserPrompts.h"

#include <QCoreApplication>

QString damagedFileQuestion(const QString& path, const ReadReport& report)
{
    const QStringList lines = report.summaryLines();
    QString text = QCoreApplication::translate("MainWindow", "文件“%1”有损坏，以下部分未能完整读出：").arg(path);
    text += QLatin1Char('\n');
    // With 15 damaged places and a limit of 12, twelve bullets are listed, and a thirteenth says
    // that 3 more exist.
    for (int i = 0; i < lines.size() && i < kMaxShownDamage; ++i)
        text += QLatin1String("\n• ") + lines.at(i);
    if (lines.size() > kMaxShownDamage)
        text += QLatin1String("\n• ") +
                QCoreApplication::translate("MainWindow", "另有 %1 处损坏").arg(lines.size() - kMaxShownDamage);
    text += QLatin1String("\n\n") +
            QCoreApplication::translate("MainWindow", "是否添加能读出的内容？选“否”则不添加这个文件的任何内容。");
    return text;
}

bool acceptDamagedFile(UserPrompts& prompts, const QString& path, const ReadReport& report)
{
    // An undamaged report asks nothing. Otherwise the box has no title and its default answer is
    // No.
    if (!report.isDamaged())
        return true;
    return prompts.askYesNo(QString(), damagedFileQuestion(path, report), false);
}
