// The window's shell: how its widgets look and start, page switching, the
// connection status and message lines, dragging and the maximise toggle.
#include "MainWindow.h"

#include "AnalysisPanel.h"
#include "ChartsPanel.h"
#include "HiDpiPictures.h"
#include "NavButton.h"
#include "PicturesPanel.h"
#include "TextBreaks.h"
#include "ui_MainWindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>

namespace {

const QString kPictures = QStringLiteral(":/resource/QH77/");

QPixmap picture(const char* name)
{
    return resourcePicture(kPictures + QLatin1String(name));
}

void setIcons(NavButton* button, const QPixmap& normal, const QPixmap& hoverAndCheck)
{
    button->setShowIcon(true);
    button->setIconSize(logicalSize(normal));
    button->setIconNormal(normal);
    button->setIconHover(hoverAndCheck);
    button->setIconCheck(hoverAndCheck);
}

}  // namespace

void MainWindow::setupWidgets()
{
    // The window keeps the platform's frame, so its own title row stays hidden.
    for (QWidget* w : {static_cast<QWidget*>(ui->label_logo), static_cast<QWidget*>(ui->label_title),
                       static_cast<QWidget*>(ui->pushButton_minwindow), static_cast<QWidget*>(ui->pushButton_maxwindow),
                       static_cast<QWidget*>(ui->pushButton_closewindow)})
        w->hide();
    ui->pushButton_new->hide();
    ui->statusBar->hide();
    // Pages are chosen by the page buttons and the picture commands only.
    ui->tabWidget_data->tabBar()->hide();

    if (config.language == 1) {
        // The English texts are longer than the Chinese ones.
        ui->pushButton_download->setMinimumWidth(150);
        ui->pushButton_read_data->setMinimumWidth(150);
        ui->pushButton_read_pic->setMinimumWidth(150);
        ui->pushButton_connect->setMinimumWidth(120);
    }

    setupNavButtons();
    setupMessageLine();
    selectDataView(0);
}

void MainWindow::setupNavButtons()
{
    const QColor white(255, 255, 255);

    const struct {
        NavButton* button;
        const char* icon;
    } tiles[] = {{ui->pushButton_max, "im_zdz.png"},
                 {ui->pushButton_min, "im_zxz.png"},
                 {ui->pushButton_avg, "im_pjz.png"},
                 {ui->pushButton_dev, "im_dev.png"}};
    for (int i = 0; i < 4; ++i) {
        NavButton* b = tiles[i].button;
        const QPixmap tile = picture(tiles[i].icon);
        setIcons(b, tile, tile);
        b->setIconSize(QSize(250, 150));
        b->setTextOffsetLeft(30);
        b->setTextOffsetTop(10);
        b->setTextAlign(NavButton::TextAlign_Center_Left_up);
        b->setNormalBgColor(white);
        b->setHoverBgColor(white);
        b->setNormalTextColor(white);
        b->setHoverTextColor(QColor(172, 172, 172));
        b->setText(b->text() + QLatin1Char('\n') + statisticLabels.at(i));
    }

    const struct {
        NavButton* button;
        const char* icon;
    } commands[] = {{ui->pushButton_insert, "ic_xj.png"},       {ui->pushButton_mov_up, "ic_cmm.png"},
                    {ui->pushButton_rename, "ic_yd.png"},       {ui->pushButton_delete, "ic_sc_01.png"},
                    {ui->pushButton_import_pic, "ic_crzp.png"}, {ui->pushButton_del_pic, "ic_sc_02.png"}};
    for (const auto& c : commands) {
        const QPixmap icon = picture(c.icon);
        setIcons(c.button, icon, icon);
        c.button->setIconAlign(NavButton::IconPosition_Top);
        c.button->setTextOffsetBottom(10);
        c.button->setTextAlign(NavButton::TextAlign_Center_down);
        c.button->setNormalBgColor(white);
        c.button->setHoverTextColor(QColor(0xfb, 0x7f, 0x1e));
    }

    const struct {
        NavButton* button;
        const char* normal;
        const char* active;
    } pages[] = {{ui->pushButton_data, "ic_sj_01.png", "ic_sj_02.png"},
                 {ui->pushButton_histogram, "ic_zft_01.png", "ic_zft_02.png"},
                 {ui->pushButton_linechart, "ic_zxt_01.png", "ic_zxt_02.png"},
                 {ui->pushButton_analysis, "ic_fx_01.png", "ic_fx_02.png"}};
    for (const auto& p : pages) {
        p.button->setCheckable(true);
        setIcons(p.button, picture(p.normal), picture(p.active));
        p.button->setIconAlign(NavButton::IconPosition_mid);
        p.button->setIconSpace(70);
        p.button->setNormalBgColor(white);
        p.button->setHoverBgColor(white);
        p.button->setCheckBgColor(white);
        p.button->setHoverTextColor(QColor(255, 106, 20));
        p.button->setCheckTextColor(QColor(255, 106, 20));
    }

    const QPixmap dropDown = picture("ic_xyb.png");
    for (NavButton* b : {ui->pushButton_hardrank_type, ui->pushButton_material_type, ui->pushButton_hardrank_unit,
                         ui->pushButton_impact_dev, ui->pushButton_impact_direction}) {
        b->setCheckable(false);
        setIcons(b, dropDown, dropDown);
        b->setIconAlign(NavButton::IconPosition_Right);
        b->setIconSpace(20);
        b->setPaddingRight(30);
        b->setTextAlign(NavButton::TextAlign_Right);
        b->setNormalBgColor(QColor(0xf5, 0xf5, 0xf5));
        b->setText(placeholderText);
    }

    const struct {
        NavButton* button;
        const char* icon;
    } frame[] = {{ui->pushButton_minwindow, "ic_sx.png"},
                 {ui->pushButton_maxwindow, "ic_fd.png"},
                 {ui->pushButton_closewindow, "ic_gb.png"}};
    for (const auto& f : frame) {
        const QPixmap icon = picture(f.icon);
        setIcons(f.button, icon, icon);
        f.button->setNormalBgColor(white);
        f.button->setHoverBgColor(QColor(230, 230, 230));
    }
    ui->pushButton_closewindow->setHoverBgColor(QColor(255, 0, 0));
}

void MainWindow::selectDataView(int index)
{
    // The page each button stands for: the pictures page (3) has none.
    const struct {
        NavButton* button;
        int page;
    } buttons[] = {{ui->pushButton_data, 0},
                   {ui->pushButton_histogram, ChartsPanel::kHistogramPage},
                   {ui->pushButton_linechart, ChartsPanel::kLineChartPage},
                   {ui->pushButton_analysis, AnalysisPanel::kAnalysisPage}};
    for (const auto& b : buttons) {
        b.button->setChecked(b.page == index);
        if (b.page == index)
            ui->tabWidget_data->setCurrentIndex(index);
    }
}

void MainWindow::on_pushButton_data_clicked()
{
    selectDataView(0);
}

// The chart panel brings a chart page up to date as it comes into view.
void MainWindow::on_pushButton_histogram_clicked()
{
    selectDataView(1);
}

void MainWindow::on_pushButton_linechart_clicked()
{
    selectDataView(2);
}

void MainWindow::on_pushButton_analysis_clicked()
{
    selectDataView(AnalysisPanel::kAnalysisPage);
}

void MainWindow::showPicturesPage()
{
    selectDataView(-1);  // no page button stands for the pictures page
    ui->tabWidget_data->setCurrentIndex(PicturesPanel::kPicturesPage);
}

void MainWindow::setupMessageLine()
{
    // The column is at most 200 px wide: its two lines of text take the width
    // the column gives and grow in height for what they have to say. Their
    // own width (a long port path is one word) must not push the column's
    // buttons aside.
    for (QLabel* line : {ui->label_COMinfo, ui->label}) {
        line->setWordWrap(true);
        line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Minimum);
        policy.setHeightForWidth(true);
        line->setSizePolicy(policy);
    }
    // Room for a two-line message at all times, so that the tree does not
    // jump for each short progress text.
    ui->label->setMinimumHeight(2 * ui->label->fontMetrics().lineSpacing());
    // The pictures page's label shows transfer texts as well as pictures: a
    // long text wraps inside it and never widens the data area.
    QSizePolicy picturePolicy = ui->label_screen_print->sizePolicy();
    picturePolicy.setHorizontalPolicy(QSizePolicy::Ignored);
    ui->label_screen_print->setSizePolicy(picturePolicy);
    ui->label_screen_print->setWordWrap(true);
}

void MainWindow::showMessage(const QString& text)
{
    // A run that the line breaker cannot break (a long port path) is broken
    // where the column ends instead of being cut off; the tooltip keeps the
    // text as it is, to read it in one piece.
    const QMargins margins = ui->gridLayout_2->contentsMargins();
    const int width = ui->widget_2->maximumWidth() - margins.left() - margins.right();
    ui->label->setText(withBreaksInLongRuns(text, ui->label->fontMetrics(), width));
    ui->label->setToolTip(text);
}

void MainWindow::handlePrintMsg(QString s)
{
    // The instrument's texts go to the message line only: the pictures
    // page's label shows a picture or its own hints.
    showMessage(s);
}

void MainWindow::on_pushButton_maxwindow_clicked()
{
    if (maximised)
        showNormal();
    else
        showMaximized();
    maximised = !maximised;
}

// A press that no child consumed (the toolbar's background, labels, the
// window's margins) reaches the window and starts dragging it.
void MainWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressPoint = event->globalPos();
        frameOrigin = frameGeometry().topLeft();
        dragging = true;
    }
    QMainWindow::mousePressEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging = false;
    QMainWindow::mouseReleaseEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging)
        move(frameOrigin + (event->globalPos() - pressPoint));
    QMainWindow::mouseMoveEvent(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped);
    QMainWindow::showEvent(event);
}
