// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stage_window.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

class PictureButton;
class PlatformServices;
class StagePicture;
class StagePanel;

// The about box: title, description, links, thanks and version history on a
// strip of five pages that scrolls by itself. At program start it is the
// splash and hides after two seconds; later the menu opens it and it stays
// until its OK is released. It keeps above the main window and leaves it usable.
class AboutBox : public StageWindow
{
    Q_OBJECT

public:
    // The addresses behind the links.
    static const QString MailAddress;
    static const QString WebAddress;
    // The font of the box's lines; it has Cyrillic letters.
    static const QString FontFamily;

    // The box's title line: the game and its version.
    static QString Title();

    explicit AboutBox(PlatformServices &platform, QWidget *parent = nullptr);

    // The scroll phase 1..5, kept for the whole run.
    int phase() const { return m_phase; }

public Q_SLOTS:
    // The first showing: the splash over the window given (the player dialog),
    // which hides itself after two seconds.
    void showSplash(QWidget *over = nullptr);
    // Moves to the next scroll phase (the box's own timer calls it).
    void nextPhase();
    // One step of the strip (the box's own timer makes as many as the time
    // since its last frame holds while the strip moves).
    void scrollStep();
    void hideSplash();

Q_SIGNALS:
    // The player asks for the guide from the box.
    void helpRequested();

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    bool IsFormKey(const QKeyEvent *event) const override;
    void FormShow() override;
    void FormHide() override;

private:
    void addLines();
    void startScroll();
    void scrollFrame();

    PlatformServices &m_platform;
    PictureButton *m_ok = nullptr;
    StagePanel *m_strip = nullptr;
    StagePicture *m_stripPicture = nullptr;
    QTimer m_splash;
    QTimer m_phases;
    QTimer m_scroll;
    QElapsedTimer m_sinceFrame;
    qint64 m_stepTime = 0; // time since the last step not yet stepped, ms
    int m_phase;
    bool m_splashPending = false; // the splash's two seconds start when it is first seen
};
