/*
 * Implements the prompt seam with Qt's modal boxes and file dialogs, and gives the base class its
 * defaults for note and askYesNoCancel. DialogPrompts' boxes have no parent, and every call blocks
 * until the user answers.
 */
#include "UserPrompts.h"

#include <QFileDialog>
#include <QMessageBox>

void DialogPrompts::message(Severity severity, const QString& title, const QString& text)
{
    if (severity == Severity::Warning)
        QMessageBox::warning(nullptr, title, text);
    else
        QMessageBox::information(nullptr, title, text);
}

void UserPrompts::note(const QString& title, const QString& text, const QString&)
{
    // The base ignores buttonText and goes through message, so a seam that implements only message
    // still shows the note, with that box's standard button.
    message(Severity::Information, title, text);
}

void DialogPrompts::note(const QString& title, const QString& text, const QString& buttonText)
{
    // NoButton leaves out the standard buttons, so the AcceptRole button labelled buttonText is
    // the box's only button.
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton);
    box.addButton(buttonText, QMessageBox::AcceptRole);
    box.exec();
}

bool DialogPrompts::askYesNo(const QString& title, const QString& text, bool defaultYes)
{
    auto answer = QMessageBox::question(nullptr, title, text, QMessageBox::Yes | QMessageBox::No,
                                        defaultYes ? QMessageBox::Yes : QMessageBox::No);
    return answer == QMessageBox::Yes;
}

UserPrompts::Choice UserPrompts::askYesNoCancel(const QString&, const QString&, Choice)
{
    return Choice::Cancel;
}

UserPrompts::Choice DialogPrompts::askYesNoCancel(const QString& title, const QString& text, Choice preset)
{
    // The preset becomes the default button: Choice::No, for example, makes No the default.
    const QMessageBox::StandardButton button = preset == Choice::Yes  ? QMessageBox::Yes
                                               : preset == Choice::No ? QMessageBox::No
                                                                      : QMessageBox::Cancel;
    switch (
        QMessageBox::question(nullptr, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, button)) {
    case QMessageBox::Yes: return Choice::Yes;
    case QMessageBox::No: return Choice::No;
    // Cancel, and any other result the box gives, answers Cancel.
    default: return Choice::Cancel;
    }
}

QString DialogPrompts::openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString DialogPrompts::saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString DialogPrompts::existingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
}
