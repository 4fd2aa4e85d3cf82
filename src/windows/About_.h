// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Form.h"

#include <QString>

class PlatformServices;
class QTimer;
class TImage;
class TLabel;
class TPanel;
class TThreadedTimer;

// The about box: title, description, links, thanks and version history on a
// strip of five pages that scrolls by itself. At program start it is the
// splash and hides after two seconds; later the main menu opens it and it
// stays until its OK is released. It keeps above the main window and leaves
// it enabled.
class TFormAbout : public TForm
{
    Q_OBJECT

public:
    // The addresses behind the links.
    static const QString MailAddress;
    static const QString WebAddress;
    static const QString AuthorMailAddress; // of the question author on Label4; none yet

    // The font of the box's labels; it has Cyrillic letters.
    static const QString FontFamily;

    explicit TFormAbout(PlatformServices &platform, QWidget *parent = nullptr);
    ~TFormAbout() override;

    TImage *ImageAbout = nullptr;
    TImage *ImageOk = nullptr;
    TLabel *LabelOk = nullptr; // takes the mouse for ImageOk
    TPanel *PanelAbout = nullptr;
    TPanel *PanelAnimate = nullptr;
    TImage *ImageInfo = nullptr;

    TLabel *LabelTitle = nullptr;
    TLabel *LabelInfWin = nullptr;
    TLabel *LabelInfText1 = nullptr;
    TLabel *Label9 = nullptr;
    TLabel *LabelInfMail = nullptr;
    TLabel *LabelMail = nullptr;
    TLabel *LabelInfWeb = nullptr;
    TLabel *LabelWeb = nullptr;
    TLabel *LabelInfDate = nullptr;
    TLabel *LabelInfAutor = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label3 = nullptr;
    TLabel *Label4 = nullptr;
    TLabel *Label5 = nullptr;
    TLabel *Label11 = nullptr;
    TLabel *Label8 = nullptr;
    TLabel *Label10 = nullptr;
    TLabel *Label19 = nullptr;
    TLabel *Label20 = nullptr;
    TLabel *LabelDV4 = nullptr;
    TLabel *LabelIV4 = nullptr;
    TLabel *Label23 = nullptr;
    TLabel *Label24 = nullptr;
    TLabel *Label25 = nullptr;
    TLabel *Label26 = nullptr;
    TLabel *Label16 = nullptr;
    TLabel *Label17 = nullptr;
    TLabel *LabelInfHist1 = nullptr;
    TLabel *Label12 = nullptr;
    TLabel *Label6 = nullptr;
    TLabel *Label14 = nullptr;
    TLabel *Label15 = nullptr;

    QTimer *TimerClose = nullptr;
    QTimer *TimerInterval = nullptr;
    TThreadedTimer *TimerAnimate = nullptr;

    void TimerCloseTimer();
    void TimerIntervalTimer();
    void TimerAnimateTimer();
    void ImageOkMouseDown();
    void ImageOkMouseUp();
    void LabelMailClick();
    void LabelWebClick();
    void Label5Click();

    // The scroll phase 1..5, kept for the whole run.
    int Phase() const { return m_phase; }

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void FormShow() override;
    void FormHide() override;

private:
    TLabel *StripLabel(const QPoint &at, const QString &text, int pixels = 11, bool bold = false,
                       const QColor &colour = Qt::black);
    TLabel *LinkLabel(const QPoint &at, const QString &text, const QString &address, int pixels);

    PlatformServices &m_platform;
    int m_phase = 5;
    bool m_splashPending = true; // the first showing is the splash
};
