// A scripted stand-in for UserPrompts: records every message and question the
// window raises and answers dialogs from queues the test fills beforehand.
#pragma once

#include "UserPrompts.h"

#include <QQueue>
#include <QStringList>

class ScriptedPrompts : public UserPrompts
{
public:
    struct Shown {
        Severity severity;
        QString title;
        QString text;
        QString button;  // the button's own text of a note; empty: the standard button
    };

    QList<Shown> messages;       // every message box, in order
    QStringList questions;       // every yes/no question text, in order
    QStringList questionTitles;  // their titles
    QQueue<bool> answers;        // answers to questions; empty queue answers the default
    QQueue<Choice> choices;      // answers to Yes/No/Cancel questions; empty answers the preset
    QQueue<QString> fileNames;   // answers to open/save/folder dialogs; empty means cancel
    QStringList dialogCaptions;  // captions of the file dialogs asked
    QStringList dialogFilters;   // their file type filters (folder dialogs have none)

    void message(Severity severity, const QString& title, const QString& text) override
    {
        messages.append({severity, title, text, QString()});
    }
    void note(const QString& title, const QString& text, const QString& buttonText) override
    {
        messages.append({Severity::Information, title, text, buttonText});
    }
    bool askYesNo(const QString& title, const QString& text, bool defaultYes) override
    {
        questionTitles.append(title);
        questions.append(text);
        return answers.isEmpty() ? defaultYes : answers.dequeue();
    }
    Choice askYesNoCancel(const QString& title, const QString& text, Choice preset) override
    {
        questionTitles.append(title);
        questions.append(text);
        return choices.isEmpty() ? preset : choices.dequeue();
    }
    QString openFileName(QWidget*, const QString& caption, const QString&, const QString& filter) override
    {
        dialogFilters.append(filter);
        return next(caption);
    }
    QString saveFileName(QWidget*, const QString& caption, const QString&, const QString& filter) override
    {
        dialogFilters.append(filter);
        return next(caption);
    }
    QString existingDirectory(QWidget*, const QString& caption, const QString&) override { return next(caption); }

    QString lastMessageText() const { return messages.isEmpty() ? QString() : messages.last().text; }

private:
    QString next(const QString& caption)
    {
        dialogCaptions.append(caption);
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }
};
