// The range dialog of the read-data and read-pictures commands.
#include "FormReadDevData.h"

#include "InstrumentPayloads.h"
#include "SerialHandle.h"
#include "ui_FormReadDevData.h"

#include <QDebug>
#include <QKeyEvent>

FormReadDevData::FormReadDevData(QWidget* parent) : QWidget(parent), ui(new Ui::FormReadDevData)
{
    ui->setupUi(this);
    ui->label_range_warning->setText(tr("起始编号不能大于结束编号"));
    ui->label_range_warning->hide();
    // The warning goes as soon as the numbers are in order again.
    for (QSpinBox* box : {ui->spinBox_2, ui->spinBox})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
            // This only hides the warning; it is shown only by a click with an inverted range.
            if (ui->spinBox_2->value() <= ui->spinBox->value())
                showRangeWarning(false);
        });
    ui->label->adjustSize();
    adjustSize();
}

FormReadDevData::~FormReadDevData()
{
    delete ui;
}

void FormReadDevData::setRange(int start, int end)
{
    // A negative bound ignores the whole call, leaving the limits and values as they were.
    if (start < 0 || end < 0)
        return;
    startNumber = start;
    endNumber = end;
    // Both boxes share the same limits. The values are set after the limits, so they land inside
    // the new range.
    for (QSpinBox* box : {ui->spinBox_2, ui->spinBox}) {
        box->setMinimum(start);
        box->setMaximum(end);
    }
    ui->spinBox_2->setValue(start);
    ui->spinBox->setValue(end);
}

void FormReadDevData::setLinkHandler(tesmara::SerialHandle* handle)
{
    linkHandler = handle;
}

void FormReadDevData::setMode(int readMode)
{
    mode = readMode;
}

void FormReadDevData::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter act as a click on the read button, range check included.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ui->pushButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormReadDevData::showRangeWarning(bool shown)
{
    // Skips an unchanged state, so the window is not resized needlessly.
    if (ui->label_range_warning->isVisibleTo(this) == shown)
        return;
    ui->label_range_warning->setVisible(shown);
    // The host window grows or shrinks with the line.
    if (QWidget* host = window(); host != this && host->layout())
        host->adjustSize();
    else
        adjustSize();
}

void FormReadDevData::on_pushButton_clicked()
{
    if (ui->spinBox_2->value() > ui->spinBox->value()) {
        // The instrument would answer an empty range: nothing is asked.
        showRangeWarning(true);
        return;
    }
    startNumber = ui->spinBox_2->value();
    endNumber = ui->spinBox->value();
    // A set readFunction takes precedence over the serial link. With neither set, nothing is sent,
    // yet the form still closes.
    if (readFunction) {
        readFunction(mode, startNumber, endNumber);
    } else if (linkHandler) {
        // Mode 1 asks for the picture range; any other mode asks for the record range.
        const QByteArray payload = mode == 1 ? payloads::readPictureRange(startNumber, endNumber)
                                             : payloads::readRecordRange(startNumber, endNumber);
        qDebug() << "read range" << payload.toHex(' ');
        linkHandler->sendFrame(payload);
    }
    // Reached only after a valid click; an inverted range keeps the form open with its warning.
    closeWithHost();
}

void FormReadDevData::on_pushButton_2_clicked()
{
    closeWithHost();
}

void FormReadDevData::closeWithHost()
{
    close();
    QWidget* host = window();
    // Unlike FormExport, the host is simply closed, whatever its type.
    if (host != this)
        host->close();
}
