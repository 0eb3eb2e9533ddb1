// The one seam through which the windows talk to the user in modal boxes and
// file dialogs. The programs use DialogPrompts (real Qt dialogs); tests answer
// from a script, so every command of a window can run offscreen.
#pragma once

#include <QString>

class QWidget;

class UserPrompts
{
public:
    enum class Severity { Information, Warning };

    virtual ~UserPrompts() = default;

    // A box without a parent and with a single acknowledging button.
    virtual void message(Severity severity, const QString& title, const QString& text) = 0;
    void inform(const QString& text) { message(Severity::Information, QString(), text); }
    // An information box whose text is in another language than the
    // interface (the note that the language changes at the next start): its
    // one button reads buttonText, in the text's language. The base class
    // shows an ordinary message.
    virtual void note(const QString& title, const QString& text, const QString& buttonText);
    // A Yes/No question without a parent; defaultYes picks the default button.
    virtual bool askYesNo(const QString& title, const QString& text, bool defaultYes) = 0;
    // A Yes/No/Cancel question without a parent, `preset` the default button.
    // A seam that cannot ask answers Cancel: nothing is written or thrown
    // away on its behalf.
    enum class Choice { Yes, No, Cancel };
    virtual Choice askYesNoCancel(const QString& title, const QString& text, Choice preset);
    // File dialogs; an empty string means the user cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) = 0;
};

// The real dialogs.
class DialogPrompts : public UserPrompts
{
public:
    void message(Severity severity, const QString& title, const QString& text) override;
    void note(const QString& title, const QString& text, const QString& buttonText) override;
    bool askYesNo(const QString& title, const QString& text, bool defaultYes) override;
    Choice askYesNoCancel(const QString& title, const QString& text, Choice preset) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) override;
};
