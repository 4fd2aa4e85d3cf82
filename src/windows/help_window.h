// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stage_window.h"

class PictureButton;
class QTextBrowser;

// The player's guide: how a game goes, the ladder, the lifelines, the menu,
// every key, the screen modes and where the files are, in the stage's look.
// F1 opens it from the main window and the about box; it stays above the main
// window, leaves it usable, and closes with its Ok, Return, Escape or F1.
class HelpWindow : public StageWindow
{
    Q_OBJECT

public:
    // The guide's text (Markdown), the one the README shows too.
    static QString GuideText();

    explicit HelpWindow(QWidget *parent = nullptr);

    // The text the window shows, with its non-breaking spaces.
    QString shownText() const;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *event) override;
    bool IsFormKey(const QKeyEvent *event) const override;

private:
    void fillText();

    QTextBrowser *m_text = nullptr;
    PictureButton *m_ok = nullptr;
};
