// The range dialog of the read-data and read-pictures commands.
#include "FormReadDevData.h"

#include "InstrumentPayloads.h"
#include "SerialHandle.h"
#include "ui_FormReadDevData.h"

#include <QDebug>

FormReadDevData::FormReadDevData(QWidget* parent) : QWidget(parent), ui(new Ui::FormReadDevData)
{
    ui->setupUi(this);
    ui->label->adjustSize();
    adjustSize();
}

FormReadDevData::~FormReadDevData()
{
    delete ui;
}

void FormReadDevData::setRange(int start, int end)
{
    if (start < 0 || end < 0)
        return;
    startNumber = start;
    endNumber = end;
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

void FormReadDevData::on_pushButton_clicked()
{
    startNumber = ui->spinBox_2->value();
    endNumber = ui->spinBox->value();
    if (readFunction) {
        readFunction(mode, startNumber, endNumber);
    } else if (linkHandler) {
        const QByteArray payload = mode == 1 ? payloads::readPictureRange(startNumber, endNumber)
                                             : payloads::readRecordRange(startNumber, endNumber);
        qDebug() << "read range" << payload.toHex(' ');
        linkHandler->sendFrame(payload);
    }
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
    if (host != this)
        host->close();
}
