// A main window in a scratch working directory, with its boxes and dialogs
// answered by ScriptedPrompts, and the helpers the data-view tests share: a
// store loaded through a real data file, the tree's texts, and modal dialogs
// driven like a user would.
#pragma once

#include "ArchiveFile.h"
#include "MainWindow.h"
#include "ScriptedPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

struct WindowFixture {
    std::unique_ptr<QTemporaryDir> workDir;
    QString previousDir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;

    void start()
    {
        workDir = std::make_unique<QTemporaryDir>();
        previousDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workDir->path()));
        prompts = ScriptedPrompts();
        window = std::make_unique<MainWindow>(prompts);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void stop()
    {
        window.reset();
        QDir::setCurrent(previousDir);
        workDir.reset();
    }

    template<typename T>
    T* child(const char* name) const
    {
        return window->findChild<T*>(QLatin1String(name));
    }
    QTreeWidget* tree() const { return child<QTreeWidget>("treeWidget"); }

    // The store goes through a data file, the way a user gets it in.
    void load(const QList<Archive>& archives)
    {
        const QString path = workDir->filePath(QStringLiteral("fixture.dat"));
        QVERIFY(saveArchiveFile(path, archives));
        window->openDataFileAtStart(path);
        QVERIFY(prompts.messages.isEmpty());
    }

    // Each Archive's name followed by its Measurements' names, indented.
    QStringList treeTexts() const
    {
        QStringList texts;
        for (int a = 0; a < tree()->topLevelItemCount(); ++a) {
            QTreeWidgetItem* top = tree()->topLevelItem(a);
            texts << top->text(0);
            for (int m = 0; m < top->childCount(); ++m)
                texts << QStringLiteral("  ") + top->child(m)->text(0);
        }
        return texts;
    }
    // "a" or "a/m" of the tree's current item; "" for none.
    QString currentTreeItem() const
    {
        QTreeWidgetItem* item = tree()->currentItem();
        if (!item)
            return {};
        if (QTreeWidgetItem* parent = item->parent())
            return QStringLiteral("%1/%2").arg(tree()->indexOfTopLevelItem(parent)).arg(parent->indexOfChild(item));
        return QString::number(tree()->indexOfTopLevelItem(item));
    }
    void select(int archive, int measurement = -1)
    {
        QTreeWidgetItem* item = tree()->topLevelItem(archive);
        if (item && measurement >= 0)
            item = item->child(measurement);
        QVERIFY(item);
        tree()->setCurrentItem(item);
    }
    // The current Measurement of the window, as "a/m", or "" for none.
    QString currentMeasurement() const
    {
        if (window->currentArchiveIndex() < 0 || window->currentMeasurementIndex() < 0)
            return {};
        return QStringLiteral("%1/%2").arg(window->currentArchiveIndex()).arg(window->currentMeasurementIndex());
    }

    // Runs `action` on the modal dialog that `trigger` opens, as soon as it
    // is shown. Returns false when no dialog came up.
    static bool withModalDialog(const std::function<void()>& trigger, const std::function<void(QWidget*)>& action)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            seen = true;
            action(dialog);
        });
        trigger();
        return seen;
    }
    // Fills the dialog's line edit and presses its button of that name
    // ("pushButton" confirms, "pushButton_2" cancels); "close" closes it
    // from the window frame instead.
    static void answerNameDialog(QWidget* dialog, const QString& text, const char* button)
    {
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit")))
            edit->setText(text);
        if (qstrcmp(button, "close") == 0) {
            dialog->close();
            return;
        }
        auto* b = dialog->findChild<QPushButton*>(QLatin1String(button));
        QVERIFY(b);
        b->click();
    }
};

inline MeasureData_T numberReading(float value, quint8 unit = 1)
{
    MeasureData_T r;
    r.value = value;
    r.unit = unit;
    r.time = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    return r;
}

inline MeasureData_T textReading(const QString& text, quint8 unit = 1)
{
    MeasureData_T r = numberReading(0, unit);
    r.isNumber = false;
    r.isDashed = true;
    r.text = text;
    return r;
}

inline Measurement measurementWith(const QString& name, const QList<MeasureData_T>& readings)
{
    Measurement m;
    m.name = name;
    m.time = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    for (const MeasureData_T& r : readings)
        m.readings.append(r);
    return m;
}

inline Archive archiveWith(const QString& name, const QList<Measurement>& measurements)
{
    Archive a;
    a.name = name;
    a.createTime = QDateTime(QDate(2026, 1, 1), QTime(8, 0, 0));
    a.measurements = measurements;
    return a;
}
