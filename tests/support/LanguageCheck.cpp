/*
 * Collects the texts a run shows and judges each one with foreignPart. LanguageWalk::add is the
 * single entry point: every trimmed plain text goes to m_seen, and the foreign ones also go to
 * m_foreign. tsEntries flattens .ts XML into entries, tsProblems filters the unfinished ones, and
 * promptSources matches the tr() strings passed to prompt calls against those entries. notVisited
 * then turns translated entries into patterns and searches m_seen, so it is meaningful only after
 * the walks and prompts have been added.
 */
#include "LanguageCheck.h"

#include "ScriptedPrompts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Tests one UTF-16 unit against three Unicode blocks: CJK symbols and punctuation, Extension A
// through the unified ideographs, and halfwidth and fullwidth forms. Characters stored as
// surrogate pairs are not caught.
bool isCjk(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x3000 && u <= 0x303f) || (u >= 0x3400 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef);
}

// Names written the same in both languages: units and hardness scales, the
// instrument and its impact devices, file types, the statistics' standard
// abbreviations and tests, the standards' names, the maker's name, the
// language's own name in its list.
const QSet<QString>& sharedNames()
{
    // Matched case-sensitively against whole words, so "Hrc" would still count as foreign. A
    // dotted word such as "S.Dev" arrives as one word and matches here.
    static const QSet<QString> names{
        "HL",   "HLD",   "HRC",   "HRB",      "HRA", "HB",     "HV",  "HS",   "MPa",     "QH",     "QH77",
        "USB",  "ID",    "UUID",  "CRC",      "PDF", "Excel",  "CSV", "BMP",  "PNG",     "JPG",    "HEX",
        "COM",  "IO",    "Cp",    "Cpk",      "Cpu", "Cpl",    "DC",  "DL",   "English", "Grubbs", "Sturges",
        "udev", "rules", "S.Dev", "Consolas", "PC",  "Nolvar", "ISO", "ASTM", "GB"};
    return names;
}

// Whitespace-free pieces that name files, folders and numbers rather than say
// something: file patterns, paths, file names, hexadecimal and numbered codes.
const QRegularExpression& notWords()
{
    // The alternatives are: a parenthesised pattern holding '*' as in "(*.csv)"; a bare "*.ext"; a
    // slash or backslash path with an optional drive letter; a file name with a listed extension;
    // a hex number; and any word holding a digit, so "QH77" or "20HRC" is removed whole.
    static const QRegularExpression re(QStringLiteral(
        R"re(\([^)]*\*[^)]*\)|\*\.\w+|(?:[A-Za-z]:)?(?:[/\\][^\s/\\“”"]+)+|[\w\-]+\.(?:dat|qm|rules|pdf|xlsx|csv|bmp|png|jpg|qss|cfg|ini|bin|hex)\b|0x[0-9A-Fa-f]+|\b\w*\d\w*\b)re"));
    return re;
}

// Turns \n and \t into control characters and makes any other escaped character stand for itself,
// so \" gives a quote. A backslash at the very end is kept.
QString unescapeLiteral(const QString& body)
{
    QString out;
    for (int i = 0; i < body.size(); ++i) {
        if (body.at(i) != QLatin1Char('\\') || i + 1 == body.size()) {
            out += body.at(i);
            continue;
        }
        const QChar next = body.at(++i);
        if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else
            out += next;
    }
    return out;
}

// The text between the '(' at `open` and its matching ')', skipping string
// and character literals.
QString arguments(const QString& code, int open)
{
    // The '(' at open raises depth to 1, and its matching ')' brings it back to 0. Literals are
    // skipped with their escapes, so from the '(' of inform(this, tr("a)")) the result is this,
    // tr("a)"). Unbalanced code yields an empty string.
    int depth = 0;
    for (int i = open; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            for (++i; i < code.size() && code.at(i) != c; ++i)
                if (code.at(i) == QLatin1Char('\\'))
                    ++i;
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0)
            return code.mid(open + 1, i - open - 1);
    }
    return QString();
}

// Rich text is reduced to what the user reads, so tags are not taken for words: "<b>HL</b>" gives
// "HL".
QString plain(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

}  // namespace

QString foreignPart(const QString& text, int language)
{
    // English check: every occurrence of the language's own name is dropped, and the first CJK
    // character left is the whole result.
    if (language == 1) {
        // The Chinese language's own name in the language list.
        QString rest = text;
        rest.remove(QStringLiteral("中文"));
        for (QChar c : rest)
            if (isCjk(c))
                return QString(c);
        return QString();
    }
    // Any other language value runs the Chinese check. For "保存 Report.pdf 到 HRC", the file name is
    // blanked and "HRC" is shared, so the result is empty. "打开 Open" gives "Open". One-letter
    // words always pass.
    QString rest = text;
    rest.replace(notWords(), QStringLiteral(" "));
    static const QRegularExpression word(QStringLiteral(R"re([A-Za-z]+(?:\.[A-Za-z]+)*)re"));
    auto it = word.globalMatch(rest);
    while (it.hasNext()) {
        const QString w = it.next().captured(0);
        if (w.size() >= 2 && !sharedNames().contains(w))
            return w;
    }
    return QString();
}

QList<TsEntry> tsEntries(const QString& path)
{
    // An unopenable file yields nothing. A context's <name> holds for later messages, and each
    // <message> resets the entry. The entry is appended only at its <translation>.
    QList<TsEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context;
    TsEntry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            entry = TsEntry();
            entry.context = context;
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            // Numerus translations hold <numerusform> children, and their texts are read together.
            entry.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            entries.append(entry);
        }
    }
    return entries;
}

QStringList tsProblems(const QString& path)
{
    // Only a missing file gets the single line; an unreadable one gives an empty list. An entry
    // counts when it has any type or no text, e.g. "app.ts Main: Save (unfinished)".
    if (!QFile::exists(path))
        return {path + QStringLiteral(": does not read")};
    QStringList problems;
    for (const TsEntry& e : tsEntries(path))
        if (!e.type.isEmpty() || e.translation.isEmpty())
            problems << QStringLiteral("%1 %2: %3 (%4)").arg(path, e.context, e.source, e.type);
    return problems;
}

QList<TsEntry> promptSources(const QStringList& sourceFiles, const QList<TsEntry>& translations)
{
    // The \b lets member calls such as prompts.inform( match as well. capturedEnd() - 1 below is
    // the call's '('.
    static const QRegularExpression call(QStringLiteral(
        R"re(\b(?:inform|message|note|askYesNo|askYesNoCancel|openFileName|saveFileName|existingDirectory)\s*\()re"));
    // Captures the adjacent literals right after tr(, so tr("Save " "file") is read as one source.
    static const QRegularExpression trCall(QStringLiteral(R"re(\btr\s*\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+))re"));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QList<TsEntry> found;
    QSet<QString> keys;
    for (const QString& path : sourceFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString code = QString::fromUtf8(file.readAll());
        auto calls = call.globalMatch(code);
        while (calls.hasNext()) {
            const QRegularExpressionMatch c = calls.next();
            const QString args = arguments(code, c.capturedEnd() - 1);
            auto trs = trCall.globalMatch(args);
            while (trs.hasNext()) {
                QString source;
                auto parts = literal.globalMatch(trs.next().captured(1));
                while (parts.hasNext())
                    source += unescapeLiteral(parts.next().captured(1));
                // A separator ("、") joins texts; it says nothing of its own.
                if (std::none_of(source.begin(), source.end(), [](QChar ch) { return ch.isLetter(); }))
                    continue;
                // Each .ts entry with this exact source is added once, keyed by context and
                // source, so "Save" in two contexts gives two entries. A source found in no .ts
                // file is added once, keyed by the source alone.
                bool inTs = false;
                for (const TsEntry& t : translations) {
                    if (t.source != source)
                        continue;
                    inTs = true;
                    const QString key = t.context + QLatin1Char('\n') + source;
                    if (!keys.contains(key)) {
                        keys.insert(key);
                        found.append(t);
                    }
                }
                if (!inTs && !keys.contains(source)) {
                    keys.insert(source);
                    found.append({QString(), source, QString(), QStringLiteral("not in any .ts file")});
                }
            }
        }
    }
    return found;
}

void LanguageWalk::add(const QString& where, const QString& text)
{
    // Every non-empty text goes to m_seen, foreign or not, because notVisited searches it.
    const QString shown = plain(text).trimmed();
    if (shown.isEmpty())
        return;
    m_seen.append(shown);
    const QString part = foreignPart(shown, m_language);
    if (!part.isEmpty())
        m_foreign.append(QStringLiteral("%1: %2 [%3]").arg(where, shown, part));
}

void LanguageWalk::walkWindows()
{
    // findChildren is recursive but leaves out the window itself, hence the prepend. Hidden
    // widgets count too. A place reads like "QPushButton saveButton tool tip".
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        widgets.prepend(top);
        for (QWidget* w : widgets) {
            const QString where =
                QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName());
            if (w->isWindow())
                add(where + QStringLiteral(" title"), w->windowTitle());
            add(where + QStringLiteral(" tool tip"), w->toolTip());
            if (auto* label = qobject_cast<QLabel*>(w))
                add(where, label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                add(where, button->text());
            if (auto* box = qobject_cast<QGroupBox*>(w))
                add(where, box->title());
            // What a line edit holds is the user's; only its hint is the program's.
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                add(where + QStringLiteral(" placeholder"), edit->placeholderText());
            if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
                add(where + QStringLiteral(" placeholder"), edit->placeholderText());
            if (auto* combo = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < combo->count(); ++i)
                    add(where + QStringLiteral(" item"), combo->itemText(i));
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    add(where + QStringLiteral(" tab"), tabs->tabText(i));
            // Reads one horizontal header text per root column, in the display role.
            if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
                const QAbstractItemModel* model = view->model();
                for (int c = 0; c < model->columnCount(); ++c)
                    add(where + QStringLiteral(" header"), model->headerData(c, Qt::Horizontal).toString());
            }
            // Only column 0 of top-level items and their direct children is read.
            if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
                for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                    QTreeWidgetItem* item = tree->topLevelItem(i);
                    add(where + QStringLiteral(" item"), item->text(0));
                    for (int k = 0; k < item->childCount(); ++k)
                        add(where + QStringLiteral(" item"), item->child(k)->text(0));
                }
            }
            for (QAction* action : w->actions())
                add(where + QStringLiteral(" action"), action->text());
        }
    }
}

void LanguageWalk::addPrompts(const ScriptedPrompts& prompts)
{
    for (const ScriptedPrompts::Shown& shown : prompts.messages) {
        add(QStringLiteral("box title"), shown.title);
        add(QStringLiteral("box"), shown.text);
        add(QStringLiteral("box button"), shown.button);
    }
    for (const QString& q : prompts.questions)
        add(QStringLiteral("question"), q);
    for (const QString& t : prompts.questionTitles)
        add(QStringLiteral("question title"), t);
    for (const QString& c : prompts.dialogCaptions)
        add(QStringLiteral("file dialog"), c);
    for (const QString& f : prompts.dialogFilters)
        add(QStringLiteral("file types"), f);
}

QStringList LanguageWalk::notVisited(const QList<TsEntry>& entries) const
{
    // The text is translated in the entry's context and then split at %1, %L2 and the like. The
    // pieces are escaped and joined by a lazy .*? that also crosses newlines. "Saved %1 files"
    // thus matches a seen "Saved 3 files", and a seen text only has to contain it. A bare "%1"
    // matches any seen text.
    static const QRegularExpression placeholder(QStringLiteral("%L?\\d+"));
    QStringList missing;
    for (const TsEntry& e : entries) {
        const QString shown =
            QCoreApplication::translate(e.context.toUtf8().constData(), e.source.toUtf8().constData()).trimmed();
        if (shown.isEmpty())
            continue;
        QStringList pieces;
        for (const QString& piece : shown.split(placeholder))
            pieces << QRegularExpression::escape(piece);
        const QRegularExpression pattern(pieces.join(QStringLiteral(".*?")),
                                         QRegularExpression::DotMatchesEverythingOption);
        bool found = false;
        for (const QString& s : m_seen)
            if (s.contains(pattern)) {
                found = true;
                break;
            }
        if (!found)
            missing << QStringLiteral("%1: %2").arg(e.context, e.source);
    }
    return missing;
}
