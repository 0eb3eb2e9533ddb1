// Keeps both programs in one language at a time: collects every text a
// scripted run shows (the widgets of every top-level window, and the boxes,
// questions and file dialogs that went through ScriptedPrompts), finds those
// of the other language, and finds the translation sources the run never
// showed. Also checks .ts files for entries left unfinished or vanished.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ScriptedPrompts;

// 0: the Chinese interface, 1: the English one.
//
// The part of `text` that does not belong in that language, or an empty
// string: in English any CJK character (but "中文", the language's own name
// in the list of languages); in Chinese any ASCII word that is not one of the
// names every language writes alike (units such as "HL", "HRC", device names,
// "QH77", "USB", file types and patterns, numbers).
QString foreignPart(const QString& text, int language);

// One message of a .ts file.
struct TsEntry {
    QString context;
    QString source;
    QString translation;
    QString type;  // "", "unfinished", "vanished", "obsolete"
};
QList<TsEntry> tsEntries(const QString& path);
// "context: source" of each entry that is not finished (unfinished, vanished,
// obsolete), or one line saying the file does not read.
QStringList tsProblems(const QString& path);

// The source texts of tr() calls written inside the arguments of a prompt
// call (inform, message, note, askYesNo, askYesNoCancel, openFileName,
// saveFileName, existingDirectory) in the given source files, each with the
// contexts the .ts entries give it; separators without a letter are left out.
QList<TsEntry> promptSources(const QStringList& sourceFiles, const QList<TsEntry>& translations);

class LanguageWalk
{
public:
    explicit LanguageWalk(int language) : m_language(language) {}

    // Every text of every widget under QApplication::topLevelWidgets():
    // window titles, tool tips, labels, buttons, group boxes, line edits,
    // combo box items, tab titles, item view headers and tree items, menu
    // actions.
    void walkWindows();
    // Every title, text, question, caption and file type filter the scripted
    // prompts received so far.
    void addPrompts(const ScriptedPrompts& prompts);
    void add(const QString& where, const QString& text);

    // "where: text [part]" of each text of the other language.
    QStringList foreign() const { return m_foreign; }
    // The entries whose text in this language (translated in the context the
    // entry names, %1 and the like standing for anything) was never seen.
    QStringList notVisited(const QList<TsEntry>& entries) const;
    const QStringList& seen() const { return m_seen; }

private:
    int m_language;
    QStringList m_seen;
    QStringList m_foreign;
};
