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
    };

    QList<Shown> messages;       // every message box, in order
    QStringList questions;       // every yes/no question text, in order
    QQueue<bool> answers;        // answers to questions; empty queue answers the default
    QQueue<Choice> choices;      // answers to Yes/No/Cancel questions; empty answers the preset
    QQueue<QString> fileNames;   // answers to open/save/folder dialogs; empty means cancel
    QStringList dialogCaptions;  // captions of the file dialogs asked

    void message(Severity severity, const QString& title, const QString& text) override
    {
        messages.append({severity, title, text});
    }
    bool askYesNo(const QString& title, const QString& text, bool defaultYes) override
    {
        Q_UNUSED(title);
        questions.append(text);
        return answers.isEmpty() ? defaultYes : answers.dequeue();
    }
    Choice askYesNoCancel(const QString& title, const QString& text, Choice preset) override
    {
        Q_UNUSED(title);
        questions.append(text);
        return choices.isEmpty() ? preset : choices.dequeue();
    }
    QString openFileName(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        return next(caption);
    }
    QString saveFileName(QWidget*, const QString& caption, const QString&, const QString&) override
    {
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
